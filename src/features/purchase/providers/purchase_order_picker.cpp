/*
 * Watches the orders and contacts tables and turns each result into the rows the picker shows. The
 * watch's callback reads the orders and passes them through offered(), which drops and ranks them;
 * the updated handler then rebuilds m_rows and signals. Both constructors lead to follow(): the
 * one given a database calls it at once, the other leaves it to begin(), which takes the database
 * from the scope.
 */
#include "features/purchase/providers/purchase_order_picker.h"

#include "core/db/database.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/providers/purchase_ledger_facts.h"

#include <algorithm>

PurchaseOrderPicker::PurchaseOrderPicker(QObject *parent) : QmlScoped(parent) { }

PurchaseOrderPicker::PurchaseOrderPicker(AppDatabase &database, QObject *parent) : QmlScoped(parent)
{
    follow(database);
}

void PurchaseOrderPicker::begin()
{
    follow(scope().appDatabase());
}

void PurchaseOrderPicker::follow(AppDatabase &database)
{
    // Contacts are followed too because the supplier names come from the join, so a renamed
    // supplier refreshes the rows. The callback captures nothing: it works only on the connection
    // it is given and never touches the picker.
    m_watch =
        database.watch({QStringLiteral("purchase_orders"), QStringLiteral("contacts")}, [](db::Connection &connection) {
            QList<Order> orders;
            // The left join keeps an order whose contact is gone, with null names. On equal dates
            // the higher rowid comes first, and offered() relies on this order within each rank.
            for (const db::QueryRow &row : connection.rawSelect(
                     QStringLiteral("SELECT o.id AS id, o.po_number AS number, o.status AS status, "
                                    "o.invoice_status AS invoiced, c.name AS supplier, c.name_ar AS supplier_ar, "
                                    "o.total_amount AS total "
                                    "FROM purchase_orders o LEFT JOIN contacts c ON c.id = o.supplier_id "
                                    "WHERE o.status <> ? ORDER BY o.date DESC, o.rowid DESC"),
                     db::sqlValues(purchaseorders::cancelled))) {
                orders.append({.id = row.read<QString>(QStringLiteral("id")),
                               .poNumber = row.readNullable<QString>(QStringLiteral("number")).value_or(QString()),
                               .status = row.read<QString>(QStringLiteral("status")),
                               .invoiceStatus = row.read<QString>(QStringLiteral("invoiced")),
                               .supplierName = row.readNullable<QString>(QStringLiteral("supplier")),
                               .supplierNameAr = row.readNullable<QString>(QStringLiteral("supplier_ar")),
                               .totalAmount = row.readNullable<double>(QStringLiteral("total")).value_or(0.0)});
            }
            return offered(std::move(orders));
        });
    db::Watch<QList<Order>> *watch = m_watch.get();
    // The picker is the connection's context, so the handler, which uses `this`, is dropped with
    // it.
    connect(watch, &db::QueryWatch::updated, this, [this, watch] {
        m_rows.clear();
        for (const Order &order : watch->value()) {
            m_rows.append(QVariantMap{
                {QStringLiteral("id"), order.id},
                {QStringLiteral("poNumber"), order.poNumber},
                {QStringLiteral("status"), order.status},
                {QStringLiteral("approved"), PurchaseLedgerFacts::opensInvoice(order.status, order.invoiceStatus)},
                {QStringLiteral("supplierName"), order.supplierName.value_or(QStringLiteral("\u2014"))},
                {QStringLiteral("supplierNameAr"), order.supplierNameAr.value_or(QString())},
                {QStringLiteral("totalText"), Formatters::amount(order.totalAmount)},
                {QStringLiteral("route"), PurchaseLedgerFacts::routeOf(order.status, order.invoiceStatus)}});
        }
        Q_EMIT rowsChanged();
    });
}

PurchaseOrderPicker::~PurchaseOrderPicker() = default;

QList<PurchaseOrderPicker::Order> PurchaseOrderPicker::offered(QList<Order> orders)
{
    orders.removeIf(
        [](const Order &order) { return !PurchaseLedgerFacts::offered(order.status, order.invoiceStatus); });
    // The sort must be stable to keep the query's newest-first order among equal ranks: orders A,
    // B, C with ranks 1, 0, 1 come out as B, A, C.
    std::stable_sort(orders.begin(), orders.end(), [](const Order &a, const Order &b) {
        return PurchaseLedgerFacts::rank(a.status, a.invoiceStatus)
            < PurchaseLedgerFacts::rank(b.status, b.invoiceStatus);
    });
    return orders;
}
