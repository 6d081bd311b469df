#pragma once

#include "core/db/tables/products_table.h"
#include "core/providers/qml_scope.h"
#include "features/returns/data/return_repository.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

Q_MOC_INCLUDE("features/returns/providers/return_items_list.h")
Q_MOC_INCLUDE("features/returns/providers/return_product_picker.h")
Q_MOC_INCLUDE("shared/widgets/text_controller.h")

class ReturnItemsList;
class ReturnProductPicker;
class TextController;

// The quantity dialog of the create return screens: the chosen product, its quantity
// (starts "1") and price texts (the flavour's price with two decimals) and the line they
// make. A text that is no number ("1,5", letters) is refused under its field, never read as
// 0; a quantity or price of 0 or less adds nothing. A sales line carries the tax amount
// price × quantity × the product's rate / 100, a purchase line none.
class ReturnLineDraft : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sales READ sales WRITE setSales NOTIFY salesChanged)
    Q_PROPERTY(QString productName READ productName NOTIFY productChanged)
    Q_PROPERTY(TextController *quantity READ quantity CONSTANT)
    Q_PROPERTY(TextController *price READ price CONSTANT)
    // Why the text cannot be read, in the active language; "" while it can (or is empty).
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY errorsChanged)
    Q_PROPERTY(QString priceError READ priceError NOTIFY errorsChanged)

public:
    explicit ReturnLineDraft(QObject *parent = nullptr);
    ~ReturnLineDraft() override;

    bool sales() const { return m_sales; }
    void setSales(bool sales);
    // In the screen's language.
    QString productName() const;
    TextController *quantity() const { return m_quantity; }
    TextController *price() const { return m_price; }
    QString quantityError() const;
    QString priceError() const;

    void choose(const Product &product);
    // The product on row `row` of the picker.
    Q_INVOKABLE void chooseFrom(ReturnProductPicker *picker, int row);
    // The product of a code typed into the product sheet's search and ended with Enter, or
    // typed by a scanner while the form shows: chosen (codeChosen), or codeRefused with
    // "No product with code 999999999" or an inactive product's reason.
    Q_INVOKABLE void chooseCode(const QString &code);
    // The line, when a product is chosen and both texts are numbers above 0; else none.
    std::optional<ReturnItemInput> line() const;
    // Appends the line to `lines`; false (nothing added) when there is none.
    Q_INVOKABLE bool addTo(ReturnItemsList *lines) const;

Q_SIGNALS:
    void salesChanged();
    void productChanged();
    void errorsChanged();
    void codeChosen();
    void codeRefused(const QString &message);

private:
    void begin() override;
    void startPrice();
    QCoro::Task<> chooseCodeTask(QString code);

    bool m_sales = true;
    std::optional<Product> m_product;
    TextController *m_quantity;
    TextController *m_price;
};
