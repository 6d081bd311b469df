#pragma once

#include "core/db/tables/products_table.h"
#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/providers/qml_scope.h"
#include "core/providers/searched_list.h"
#include "features/purchase/data/purchase_order_repository.h"

#include <QHash>
#include <QVariantList>

class TextController;

// One unit a line can be bought in: `factor` base units make one of it (1 for the base).
struct PoUnitOption
{
    QString unitId;
    QString name;
    double factor = 1;
    bool base = false;

    bool operator==(const PoUnitOption &) const = default;
};

namespace polines {

// The units a product of base unit `base` is bought in, each named in the screen's language
// (`unitNames` already are, the base by `rightToLeft`): the base first, then one per
// conversion in the order given: read from its from-side the conversion's factor, from its
// to-side 1 / factor (1 when the factor is not above 0). A conversion whose other unit has
// no name in `unitNames` is skipped; a unit reached twice is offered twice.
QList<PoUnitOption> unitOptions(const Unit &base, const QList<UnitConversion> &conversions,
                                const QHash<QString, QString> &unitNames, bool rightToLeft);
// "x12" for a whole factor, else with 2 decimals ("x0.25").
QString factorText(double factor);

} // namespace polines

// The products the line sheet offers: active ones whose name, code or Arabic name holds the
// search, by name, at most `shown` of them, following the products table.
class PoProductSearch : public SearchedList
{
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int shown = 100;
    explicit PoProductSearch(QObject *parent = nullptr);
    PoProductSearch(ScopeOf scope, QObject *parent);

private:
    ScopeOf m_scope;
};

// The line sheet of the purchase order form: the chosen product, its unit options (read
// from its conversions when it has several units), the quantity, price, tax and discount
// texts, and the line they make once confirmed. The tax follows price × quantity × the
// product's rate until it is typed over. The price is of one unit of the chosen unit: a unit
// change reprices it at the piece price × its factor (a box of 24 at 24 pieces' price).
class PoLineDraft : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasProduct READ hasProduct NOTIFY productChanged)
    Q_PROPERTY(QString productId READ productId NOTIFY productChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY productChanged)
    Q_PROPERTY(TextController *quantity READ quantity CONSTANT)
    Q_PROPERTY(TextController *price READ price CONSTANT)
    Q_PROPERTY(TextController *tax READ tax CONSTANT)
    Q_PROPERTY(TextController *discount READ discount CONSTANT)
    // {"unitId", "name", "factorText" ("" for the base)}, the base first.
    Q_PROPERTY(QVariantList unitOptions READ unitOptionViews NOTIFY unitsChanged)
    Q_PROPERTY(int unitIndex READ unitIndex WRITE setUnitIndex NOTIFY unitsChanged)
    Q_PROPERTY(bool unitsLoading READ unitsLoading NOTIFY unitsChanged)
    // More than one option: the unit can be chosen.
    Q_PROPERTY(bool showsUnits READ showsUnits NOTIFY unitsChanged)
    // Why Confirm was refused, under each field, until that field is edited.
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY errorsChanged)
    Q_PROPERTY(QString priceError READ priceError NOTIFY errorsChanged)
    Q_PROPERTY(QString taxError READ taxError NOTIFY errorsChanged)
    Q_PROPERTY(QString discountError READ discountError NOTIFY errorsChanged)

public:
    explicit PoLineDraft(QObject *parent = nullptr);
    PoLineDraft(AppScope &scope, QObject *parent);
    ~PoLineDraft() override;

    bool hasProduct() const { return m_product.has_value(); }
    QString productId() const { return m_product ? m_product->id : QString(); }
    // In the screen's language.
    QString productName() const;
    TextController *quantity() const { return m_quantity; }
    TextController *price() const { return m_price; }
    TextController *tax() const { return m_tax; }
    TextController *discount() const { return m_discount; }
    const QList<PoUnitOption> &options() const { return m_options; }
    QVariantList unitOptionViews() const;
    int unitIndex() const { return m_unitIndex; }
    void setUnitIndex(int index);
    bool unitsLoading() const { return m_unitsLoading; }
    bool showsUnits() const { return m_options.size() > 1; }

    // Chooses the product with this local id (a scanned one, a tapped row).
    Q_INVOKABLE void select(const QString &productId);
    QCoro::Task<> selectTask(QString productId);
    void selectProduct(const Product &product);
    // Back to the search; the texts stay as they are.
    Q_INVOKABLE void clearProduct();
    // The line, when a product is chosen, the quantity at least 1, the price not below 0 and
    // every text a number (an empty tax or discount counts 0); else none.
    std::optional<PurchaseOrderItemInput> line() const;
    // Shows under each field what keeps it from making the line; true when nothing does.
    bool check();
    QString quantityError() const { return m_errors[Quantity]; }
    QString priceError() const { return m_errors[Price]; }
    QString taxError() const { return m_errors[Tax]; }
    QString discountError() const { return m_errors[Discount]; }

    // A product row's stock: the quantity as a plain number (5 shows as 5.0).
    Q_INVOKABLE static QString stockText(double quantity);

Q_SIGNALS:
    void productChanged();
    void unitsChanged();
    void errorsChanged();

private:
    enum Field { Quantity, Price, Tax, Discount, fieldCount };
    PoLineDraft(AppScope *scope, QObject *parent);
    TextController *text(Field field) const;
    QString problem(Field field) const;

    QCoro::Task<> loadUnits(Product product, quint64 generation);
    void followTax();
    double factorAt(int index) const;

    std::optional<Product> m_product;
    TextController *m_quantity;
    TextController *m_price;
    TextController *m_tax;
    TextController *m_discount;
    QList<PoUnitOption> m_options;
    int m_unitIndex = -1;
    bool m_unitsLoading = false;
    quint64 m_generation = 0;
    // The tax was typed over: it no longer follows price and quantity.
    bool m_taxTyped = false;
    bool m_settingTax = false;
    // The price of one piece (the product's own unit), unrounded: what a unit change
    // multiplies; kept from the product's cost and from each typed price.
    double m_piecePrice = 0;
    bool m_settingPrice = false;
    QString m_errors[fieldCount];
};
