/*
 * Reads an order, its lines, its customer and the display names through one connection, then
 * leaves the assembly to ReceiptBuilder::fromOrder. The task overload runs the static one through
 * AppDatabase::run; code that already holds a connection can call the static one directly. Names
 * are chosen for the requested language at reading time, and nothing is written back.
 */
#include "features/receipts/data/receipt_repository.h"

#include "core/db/app_database.h"
#include "core/l10n/display_name.h"
#include "features/orders/data/order_line_names.h"
#include "features/receipts/data/receipt_builder.h"

namespace {

// Order lines carry no position: their rowid keeps the order in which the sale wrote them.
class InsertionOrderNode final : public db::ExpressionNode
{
public:
    // Qualified with the table's name, as in order_items.rowid if the table is called order_items,
    // because rowid is not among the columns the table class offers.
    void write(db::SqlBuilder &sql) const override { sql.name(OrderItemsSchema::name) << QLatin1StringView(".rowid"); }
};

} // namespace

std::optional<ReceiptData> ReceiptRepository::receiptOfOrder(db::Connection &connection, const QString &orderId,
                                                             bool rightToLeft)
{
    const OrdersTable &orders = OrdersTable::instance();
    const std::optional<Order> order = connection.select(orders).where(orders.id.equals(orderId)).getSingleOrNull();
    if (!order)
        return std::nullopt;
    const OrderItemsTable &lines = OrderItemsTable::instance();
    // Not const, since the product names are replaced in this copy further down.
    QList<OrderItem> items =
        connection.select(lines)
            .where(lines.orderId.equals(orderId))
            .orderBy({db::OrderingTerm(std::make_shared<InsertionOrderNode>(), db::OrderingTerm::Mode::Ascending)})
            .get();
    // Stays empty for an order without a customer and also when the contact is no longer found, so
    // the receipt is still made.
    std::optional<QString> customerName;
    if (order->customerId) {
        const ContactsTable &contacts = ContactsTable::instance();
        if (const std::optional<Contact> customer =
                connection.select(contacts).where(contacts.id.equals(*order->customerId)).getSingleOrNull())
            customerName = DisplayName::of(customer->name, customer->nameAr, rightToLeft);
    }
    QStringList productIds;
    QStringList unitIds;
    for (const OrderItem &item : items) {
        productIds.append(item.productId);
        // A line without a unit puts an empty id in the list; fromOrder does not look up a unit
        // for such a line.
        unitIds.append(item.unitId.value_or(QString()));
    }
    QHash<QString, QString> unitNames;
    const QHash<QString, orderlinenames::Names> units = orderlinenames::units(connection, unitIds);
    for (auto unit = units.cbegin(); unit != units.cend(); ++unit)
        unitNames.insert(unit.key(), DisplayName::of(unit->name, unit->nameAr, rightToLeft));
    // Names are fetched for the whole list of ids at once, not line by line.
    const QHash<QString, orderlinenames::Names> productNames = orderlinenames::read(connection, productIds);
    // The receipt shows the names; the order keeps the ones it was sold under.
    for (OrderItem &item : items)
        item.productName = orderlinenames::of(productNames, item.productId, item.productName, rightToLeft);
    return ReceiptBuilder::fromOrder(*order, items, customerName, unitNames);
}

QCoro::Task<std::optional<ReceiptData>> ReceiptRepository::receiptOfOrder(QString orderId, bool rightToLeft)
{
    // The lambda owns its copy of the id, so the work does not depend on this call's parameter
    // staying alive.
    return m_database.run([orderId = std::move(orderId), rightToLeft](db::Connection &connection) {
        return receiptOfOrder(connection, orderId, rightToLeft);
    });
}
