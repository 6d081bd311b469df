#pragma once

#include "core/db/tables/products_table.h"
#include "core/providers/qml_scope.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class PosModule;
struct ScannedCode;

// The sales screen's own logic over the run-long cart and catalogue: the product grid's
// columns, the search bar's rule, a tap on a product with the message that tells its
// outcome, the cart button's badge, and a scanned code: typed into the search field and
// ended with Enter, typed by a scanner while no field has the focus, or read by the
// scanner page's camera, a product's code puts one of it in the cart, and a scale label a
// line of its own of the weight it prints (or that its price buys).
class PosScreenController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // Empty while the cart holds nothing (see cartBadgeText).
    Q_PROPERTY(QString cartBadge READ cartBadge NOTIFY cartChanged)
    // One plain text per cart line, in cart order, for the cart side until the panel lands.
    Q_PROPERTY(QStringList cartLines READ cartLines NOTIFY cartChanged)
    // What became of the last scanned code when it put nothing in the cart, for under the
    // search field ("No product with code 999999999", a refusal with its reason); empty
    // after a code that was added and once the user edits the search (clearCodeMessage).
    Q_PROPERTY(QString codeMessage READ codeMessage NOTIFY codeMessageChanged)

public:
    explicit PosScreenController(QObject *parent = nullptr);
    PosScreenController(AppScope &scope, QObject *parent);

    // The grid's columns for the width it has: 4 from 900, 3 from 600, else 2.
    Q_INVOKABLE static int columnsFor(double width);
    // The cart's item count cut to a whole number, "99+" from 100 on; empty when not above 0.
    static QString cartBadgeText(double itemCount);

    QString cartBadge() const;
    QStringList cartLines() const;

    // The search bar's text after its debounce; a search runs over the whole catalogue, so
    // a text that is not empty clears the category and subcategory.
    Q_INVOKABLE void search(const QString &text);
    // A tap on the shown product with this id: added to the cart (added(message)) or refused
    // (refused(message)). An id the grid no longer shows does nothing.
    Q_INVOKABLE void addProduct(const QString &productId);
    // The search field's text when Enter ends it, read as a scanned code (surrounding spaces
    // ignored, Arabic-Indic digits as digits; the screen empties the field): a product's code
    // adds one of it (added), a scale label a line of what it sells; an unknown code or a product that cannot be sold
    // sets codeMessage and leaves the cart as it was. Codes are taken in the order they came.
    Q_INVOKABLE void enterCode(const QString &text);
    Q_INVOKABLE void clearCodeMessage();
    // Opens the scanner page and takes the code it hands back, if any.
    Q_INVOKABLE void scan();
    QString codeMessage() const { return m_codeMessage; }

Q_SIGNALS:
    void cartChanged();
    void added(const QString &message);
    void refused(const QString &message);
    void codeMessageChanged();

private:
    // Puts one of `product` in the cart, or, for a scale label's `weighed` code, a line of its
    // own of the quantity the label sells (added(message)); else the refusal's text.
    QString put(const Product &product, const ScannedCode *weighed = nullptr);
    QCoro::Task<> takeCode(QString code);
    QCoro::Task<> scanTask();
    void setCodeMessage(const QString &message);

    void begin() override;
    PosModule &pos() const;
    QString m_codeMessage;
};
