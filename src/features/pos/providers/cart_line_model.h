#pragma once

#include "features/pos/data/cart.h"

#include <QAbstractListModel>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class CartNotifier;
class PosModule;
class ProductUnits;

// The cart panel's lines and their actions: one row per cart line, in the cart's order,
// with what its tile shows computed here (quantity text, line total, unit list with its
// badges and mark), and each tile action wired to the one cart. A cart change updates the
// rows it touched in place; a unit list arrives in its line's row once computed.
class CartLineModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The sum of the quantities with its fractional part dropped (1.5 and 1 give 2).
    Q_PROPERTY(int itemCount READ itemCount NOTIFY cartChanged)
    // True while any line takes a discount off: the summary shows its Discount row.
    Q_PROPERTY(bool hasDiscount READ hasDiscount NOTIFY cartChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY cartChanged)

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        // What the tile's actions name the line by (CartItem::key).
        LineKeyRole,
        NameRole,
        // The Arabic names, null for none: the tile shows them in the Arabic layout.
        NameArRole,
        ImageRole,
        PriceRole,
        QuantityRole,
        QuantityTextRole,
        // The most the line may hold in its unit; 0 while the stock is not known.
        QuantityLimitRole,
        // At 0.01 or less: the stepper's minus takes the error colour.
        AtMinimumRole,
        DiscountRole,
        // The discount as the discount dialog starts with it: two decimals ("1.00").
        DiscountTextRole,
        HasDiscountRole,
        LineTotalRole,
        // The line's unit name, "" for none (the tile shows "Base Unit").
        UnitNameRole,
        UnitNameArRole,
        // The product's units: {unitId, unitName, unitNameAr, factor, badge ("" for the base
        // unit), chosen}; empty while they load, or when the product has none.
        UnitsRole,
        // More than one unit to choose from: the tile shows its unit chip.
        SeveralUnitsRole,
    };
    Q_ENUM(Role)

    explicit CartLineModel(QObject *parent = nullptr);
    CartLineModel(CartNotifier &cart, ProductUnits &units, QObject *parent = nullptr);

    // Made by QML: the cart of the container handed to its engine.
    void classBegin() override;
    void componentComplete() override { }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int itemCount() const;
    bool hasDiscount() const;
    bool isEmpty() const { return m_lines.isEmpty(); }

    // The tile's actions, each on the line of `lineKey` as the cart holds it now. One
    // that asks for more than the stock holds the line to it and says so (heldToStock).
    Q_INVOKABLE void setQuantity(const QString &lineKey, double quantity);
    // One more, or one less (removing the line at 1 or below).
    Q_INVOKABLE void stepQuantity(const QString &lineKey, int step);
    Q_INVOKABLE void remove(const QString &lineKey);
    // One of the product's units, by its id and factor; it sells at the piece price × factor.
    Q_INVOKABLE void chooseUnit(const QString &lineKey, const QString &unitId, const QString &unitName, double factor);
    // The discount dialog's text: unreadable text is 0, held within 0 and the unit price.
    Q_INVOKABLE void saveDiscount(const QString &lineKey, const QString &text);
    Q_INVOKABLE void clear();

    // "Only 6.16 in stock": what a line held to its stock tells, in the line's unit.
    static QString heldText(double limit);

Q_SIGNALS:
    void cartChanged();
    // An action asked for more than the stock: the line holds what there is.
    void heldToStock(const QString &message);

private:
    // Runs `change` on the cart and tells when the line asked for more than it got.
    template <typename Change> void changeLine(const QString &lineKey, double asked, Change change);
    void follow(const CartState &cart);
    void unitsLoaded(const QString &productId);
    QVariantList unitsOf(const CartItem &line) const;

    void show(CartNotifier &cart, ProductUnits &units);

    CartNotifier *m_cart = nullptr;
    ProductUnits *m_units = nullptr;
    QList<CartItem> m_lines;
};
