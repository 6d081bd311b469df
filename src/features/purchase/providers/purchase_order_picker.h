#pragma once

#include "core/db/query_watch.h"
#include "core/providers/qml_scope.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppDatabase;

// The purchase orders an invoice can start from, following the orders and contacts tables
// while the picker is open: every order but the cancelled and received ones, approved
// first, then drafts, then any other status, newest order date first within each.
class PurchaseOrderPicker : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY rowsChanged)
    // {"id", "poNumber", "status", "approved", "supplierName" ("—" when the contact is gone),
    // "supplierNameAr",
    // "totalText", "route" (where a tap leads: the invoice or the order's detail)}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

public:
    // One order as the picker reads it.
    struct Order
    {
        QString id;
        QString poNumber;
        QString status;
        QString invoiceStatus = QStringLiteral("no");
        std::optional<QString> supplierName;
        std::optional<QString> supplierNameAr;
        double totalAmount = 0;
    };

    explicit PurchaseOrderPicker(QObject *parent = nullptr);
    // Follows the orders of `database`.
    PurchaseOrderPicker(AppDatabase &database, QObject *parent);
    ~PurchaseOrderPicker() override;

    bool loaded() const { return m_watch && m_watch->hasResult(); }
    const QVariantList &rows() const { return m_rows; }

    // The orders offered, ranked: the picker's rows in their order.
    static QList<Order> offered(QList<Order> orders);

Q_SIGNALS:
    void rowsChanged();

private:
    void begin() override;
    void follow(AppDatabase &database);

    std::unique_ptr<db::Watch<QList<Order>>> m_watch;
    QVariantList m_rows;
};
