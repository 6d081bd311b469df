#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class PosModule;

// The sales screen's own logic over the run-long cart and catalogue: the product grid's
// columns, the search bar's rule, a tap on a product with the message that tells its
// outcome, and the cart button's badge.
class PosScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Empty while the cart holds nothing (see cartBadgeText).
    Q_PROPERTY(QString cartBadge READ cartBadge NOTIFY cartChanged)
    // One plain text per cart line, in cart order, for the cart side until the panel lands.
    Q_PROPERTY(QStringList cartLines READ cartLines NOTIFY cartChanged)

public:
    explicit PosScreenController(QObject *parent = nullptr);
    PosScreenController(PosModule &module, QObject *parent);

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

Q_SIGNALS:
    void cartChanged();
    void added(const QString &message);
    void refused(const QString &message);

private:
    PosModule &m_module;
};
