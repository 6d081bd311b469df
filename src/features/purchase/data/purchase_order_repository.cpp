/*
 * Stores purchase orders and their lines in the local database and prepares the request bodies
 * that carry them to the server. Creation and the status actions go through the document writer,
 * while an edit runs its own transaction that replaces the lines, rewrites the header and then
 * picks how the change is sent. The lines in a request body are read back from the stored rows, so
 * rows must be written before a body is built. Items are checked by value first, then against the
 * database.
 */
#include "features/purchase/data/purchase_order_repository.h"

#include "core/db/database.h"
#include "core/documents/document_writer.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_validation_exception.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const PurchaseOrdersTable &orders()
{
    return PurchaseOrdersTable::instance();
}

const PurchaseOrderItemsTable &lines()
{
    return PurchaseOrderItemsTable::instance();
}

// How a payload names a row: its server id (a number when it reads as one), else its local
// id, which the push resolves. `ready`: the server id is a number the server can use now.
struct Reference
{
    Json value;
    // Stays false for a local id and for a server id that is not a whole number.
    bool ready = false;
};

// "42" becomes the number 42, while "a-7", or digits too large for 64 bits, stay text.
Json idValue(const QString &id)
{
    bool isNumber = false;
    const qint64 number = id.toLongLong(&isNumber);
    return isNumber ? Json(number) : Json(id.toStdString());
}

// `table` is one of ours ("contacts", "products", "units"), never caller input.
std::optional<QString> serverIdOf(db::Connection &connection, const char *table, const QString &localId)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the id is bound.
    const QList<db::QueryRow> rows = connection.rawSelect(
        QStringLiteral("SELECT server_id FROM %1 WHERE id = ?").arg(QLatin1String(table)), db::sqlValues(localId));
    if (rows.isEmpty())
        return std::nullopt;
    const std::optional<QString> serverId = rows.first().readNullable<QString>(QStringLiteral("server_id"));
    // An empty server id counts as none, the same as a null one or a missing row.
    return serverId && !serverId->isEmpty() ? serverId : std::nullopt;
}

// With server id "42" the result is 42 and ready. With a server id that is not a number it is that
// text, not ready. With none it is the local id, not ready.
Reference referenceOf(db::Connection &connection, const char *table, const QString &localId)
{
    const std::optional<QString> serverId = serverIdOf(connection, table, localId);
    if (!serverId)
        return {Json(localId.toStdString()), false};
    Json value = idValue(*serverId);
    // Must be read before `value` is moved out on the next line.
    const bool ready = value.is_number_integer();
    return {std::move(value), ready};
}

// Looks for the local row only; whether the server knows it is the concern of `referenceOf`.
bool exists(db::Connection &connection, const char *table, const QString &localId)
{
    return !connection
                .rawSelect(QStringLiteral("SELECT 1 AS found FROM %1 WHERE id = ?").arg(QLatin1String(table)),
                           db::sqlValues(localId))
                .isEmpty();
}

// The checks in the order the form's user meets them; the first failing one refuses.
void validate(const QList<PurchaseOrderItemInput> &items)
{
    if (items.isEmpty())
        throw PurchaseOrderValidationException(QStringLiteral("Purchase order must have at least one item"));
    for (const PurchaseOrderItemInput &item : items) {
        if (item.quantity < 0.01)
            throw PurchaseOrderValidationException(QStringLiteral("Quantity must be at least 1"));
        // A price of exactly 0 passes.
        if (item.unitPrice < 0)
            throw PurchaseOrderValidationException(QStringLiteral("Unit price cannot be negative"));
    }
}

// What the database must hold: the supplier and every product.
void validateReferences(db::Connection &connection, const std::optional<QString> &supplierId,
                        const QList<PurchaseOrderItemInput> &items)
{
    // An edit may give no supplier, which keeps the stored one, so there is nothing to look up.
    if (supplierId && !exists(connection, "contacts", *supplierId))
        throw PurchaseOrderValidationException(QStringLiteral("Supplier not found"));
    for (const PurchaseOrderItemInput &item : items) {
        if (!exists(connection, "products", item.productId))
            throw PurchaseOrderValidationException(QStringLiteral("Product not found"));
    }
}

// Every line gets a new id, so replacing an order's lines on an edit also changes their ids.
void insertLines(db::Connection &connection, const QString &orderId, const QList<PurchaseOrderItemInput> &items)
{
    for (const PurchaseOrderItemInput &item : items) {
        PurchaseOrderItemsCompanion line;
        line.id = newId();
        line.purchaseOrderId = orderId;
        line.productId = item.productId;
        line.quantity = item.quantity;
        line.unitPrice = item.unitPrice;
        line.tax = item.tax;
        line.discount = item.discount;
        // Stored as computed now: 3 at 10 with tax 2 and discount 1 gives 31.
        line.total = item.total();
        // Nothing has been received on a line just written; an edit may start again from 0 because
        // only drafts reach it.
        line.receivedQuantity = 0.0;
        line.unitId = item.unitId;
        // The quantity times the factor: 2 with a factor of 12 gives 24. Without a factor it stays
        // empty.
        line.unitQuantity =
            item.conversionFactor ? std::optional<double>(*item.conversionFactor * item.quantity) : std::nullopt;
        line.conversionFactor = item.conversionFactor;
        line.synced = false;
        connection.into(lines()).insert(line);
    }
}

// The order's lines as the server takes them, from the rows as stored; `ready` turns false
// for a product the server cannot name yet.
Json lineObjects(db::Connection &connection, const QString &orderId, bool &ready)
{
    Json items = Json::array();
    const QList<PurchaseOrderItem> stored =
        connection.select(lines()).where(lines().purchaseOrderId.equals(orderId)).get();
    for (const PurchaseOrderItem &line : stored) {
        const Reference product = referenceOf(connection, "products", line.productId);
        // Once false it stays false, but the loop goes on so that the body still holds every line.
        ready = ready && product.ready;
        Json item{{"product_id", product.value},
                  {"quantity", line.quantity},
                  {"unit_price", line.unitPrice},
                  {"tax", line.tax},
                  {"discount", line.discount}};
        if (line.unitId) {
            // A unit without a server id goes under its local id and, unlike a product, leaves
            // `ready` as it was.
            item["unit_id"] = idValue(serverIdOf(connection, "units", *line.unitId).value_or(*line.unitId));
            // The factor is sent only together with a unit.
            if (line.conversionFactor)
                item["conversion_factor"] = *line.conversionFactor;
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The creation's body: supplier, lines, notes when stored, and the local id the server lists
// back, so a creation whose answer was lost is recognised by the pull.
DocumentWriter::Payload createPayload(db::Connection &connection, const QString &orderId)
{
    // The header row must already be stored, as the result is dereferenced without a check.
    const PurchaseOrder order = *connection.select(orders()).where(orders().id.equals(orderId)).getSingleOrNull();
    const Reference supplier = referenceOf(connection, "contacts", order.supplierId);
    // Starts from the supplier; `lineObjects` can then only turn it false, so one unready product
    // is enough to make the whole body unready.
    bool ready = supplier.ready;
    Json body{{"supplier_id", supplier.value}, {"items", lineObjects(connection, orderId, ready)}};
    if (order.notes)
        body["notes"] = order.notes->toStdString();
    body["local_id"] = orderId.toStdString();
    return {QString::fromStdString(body.dump()), ready};
}

// The supplier and notes come from the edit's arguments and are left out when not given, while the
// lines are always sent in full from the stored rows.
QString updatePayload(db::Connection &connection, const QString &id, const QString &pathId,
                      const std::optional<QString> &supplierId, const std::optional<QString> &notes)
{
    Json body{{"id", idValue(pathId)}};
    if (supplierId)
        body["supplier_id"] = referenceOf(connection, "contacts", *supplierId).value;
    if (notes)
        body["notes"] = notes->toStdString();
    // Needed only as an argument here: the result is not returned, since an update goes to the
    // queue whether or not its products are ready.
    bool ready = true;
    body["items"] = lineObjects(connection, id, ready);
    return QString::fromStdString(body.dump());
}

} // namespace

// The database, writer and queue are held by reference and must outlive the repository.
PurchaseOrderRepository::PurchaseOrderRepository(AppDatabase &database, DocumentWriter &writer, SyncQueueDao &queue,
                                                 std::shared_ptr<Clock> clock) :
    m_database(database),
    m_writer(writer),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

// Gives 0 for an empty list; lines of 31 and 20 give 51.
double PurchaseOrderRepository::totalOf(const QList<PurchaseOrderItemInput> &items)
{
    double total = 0.0;
    for (const PurchaseOrderItemInput &item : items)
        total += item.total();
    return total;
}

// `create` does not take this number: it stores the one the writer hands it in the row.
QCoro::Task<QString> PurchaseOrderRepository::getNextPoNumber()
{
    return m_database.run([](db::Connection &connection) { return purchaseorders::nextNumber(connection); });
}

QCoro::Task<QString> PurchaseOrderRepository::create(QString supplierId, QDateTime date,
                                                     std::optional<QDateTime> expectedDate,
                                                     std::optional<QString> notes, QList<PurchaseOrderItemInput> items)
{
    // Bad items are refused before the writer is called at all.
    validate(items);
    auto creating = m_writer.create(
        {.writeRows =
             [supplierId, date, expectedDate, notes, items](db::Connection &connection, const DocumentRow &row) {
                 // Comes ahead of the first insert, so an unknown supplier or product stops the
                 // creation before any row is written here.
                 validateReferences(connection, supplierId, items);
                 PurchaseOrdersCompanion order;
                 order.id = row.id;
                 order.poNumber = row.number;
                 order.supplierId = supplierId;
                 order.status = row.status;
                 order.date = date;
                 order.expectedDate = expectedDate;
                 order.notes = notes;
                 // Computed from the same items as the lines, so the header's total matches the
                 // sum of theirs.
                 order.totalAmount = totalOf(items);
                 order.synced = false;
                 // Both times come from the one instant the writer gives, so a new order has them
                 // equal.
                 order.createdAt = row.at;
                 order.updatedAt = row.at;
                 connection.into(orders()).insert(order);
                 insertLines(connection, row.id, items);
             },
         .payload = [](db::Connection &connection,
                       const DocumentRow &row) { return createPayload(connection, row.id); }});
    co_return co_await std::move(creating);
}

QCoro::Task<> PurchaseOrderRepository::update(QString id, std::optional<QString> supplierId, QDateTime date,
                                              std::optional<QDateTime> expectedDate, std::optional<QString> notes,
                                              QList<PurchaseOrderItemInput> items)
{
    // The arguments are captured by value and the clock is read once, before the transaction runs.
    auto writing =
        m_database.transaction([kind = &m_writer.kind(), queue = m_queue.writer(), id, supplierId, date, expectedDate,
                                notes, items, now = m_clock->now()](db::Connection &connection) {
            // Read inside the transaction, so the status checked is the one the writes below act
            // on.
            const std::optional<DocumentRow> row = DocumentWriter::read(connection, *kind, id);
            // The code below relies on `refuse` not returning, since `row` is dereferenced next.
            if (!row)
                purchaseorders::refuse(purchaseorders::updateAction, std::nullopt);
            if (row->status != purchaseorders::draft)
                purchaseorders::refuse(purchaseorders::updateAction, row->status);
            // Comes after the status check, so an order past draft is refused for its status even
            // when the items are bad too.
            validate(items);
            validateReferences(connection, supplierId, items);
            // The old lines must go before the new ones are inserted, as the delete matches every
            // line of the order.
            connection.deleteFrom(lines()).where(lines().purchaseOrderId.equals(id)).go();
            insertLines(connection, id, items);
            PurchaseOrdersCompanion order;
            if (supplierId)
                order.supplierId = *supplierId;
            order.date = date;
            if (expectedDate)
                order.expectedDate = expectedDate;
            // Assigning none clears the column, whereas leaving the field unassigned keeps what is
            // stored.
            if (notes)
                order.notes = notes->isEmpty() ? std::nullopt : notes;
            order.totalAmount = totalOf(items);
            order.synced = false;
            order.updatedAt = now;
            connection.updateRowById(orders(), id, order);

            // An order the server already knows skips this and always queues an update.
            if (!row->serverId) {
                // Still unsent: the waiting creation carries the edit. While a push sends it, the
                // edit follows naming the local id, which the creation's answer resolves.
                const auto unsent =
                    SyncQueueDao::replaceUnsentCreate(connection, kind->name, id, createPayload(connection, id).body);
                // Any other outcome ends the edit here, with no separate update queued.
                if (unsent != SyncQueueDao::UnsentCreate::BeingSent)
                    return;
            }
            // Queued on the transaction's own connection, so the edit and its request are kept or
            // dropped together. The body is built after the rows are written and so carries the
            // new lines.
            queuedrecord::enqueue(
                queue, connection,
                SyncQueueRequest{.entityType = kind->name,
                                 .entityId = id,
                                 .operation = purchaseorders::updateAction,
                                 .endpoint = purchaseorders::storePath,
                                 .method = QStringLiteral("POST"),
                                 .payload = updatePayload(connection, id, row->pathId(), supplierId, notes),
                                 .priority = kind->queuePriority});
        });
    co_await std::move(writing);
}

// Like the three actions after it, passes only the id and the action; the writer does the rest.
QCoro::Task<> PurchaseOrderRepository::approve(QString id)
{
    return m_writer.apply(std::move(id), purchaseorders::approveAction);
}

QCoro::Task<> PurchaseOrderRepository::markReceived(QString id)
{
    return m_writer.apply(std::move(id), purchaseorders::receiveAction);
}

QCoro::Task<> PurchaseOrderRepository::cancel(QString id)
{
    return m_writer.apply(std::move(id), purchaseorders::cancelAction);
}

QCoro::Task<> PurchaseOrderRepository::remove(QString id)
{
    return m_writer.apply(std::move(id), purchaseorders::deleteAction);
}

// Gives none for an unknown id.
QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderRepository::getById(QString id)
{
    return m_database.select(orders()).where(orders().id.equals(id)).getSingleOrNull();
}

// An unknown id gives an empty list, not an error.
QCoro::Task<QList<PurchaseOrderItem>> PurchaseOrderRepository::getItems(QString id)
{
    return m_database.select(lines()).where(lines().purchaseOrderId.equals(id)).get();
}

QCoro::Task<std::optional<PurchaseOrderWithItems>> PurchaseOrderRepository::getWithItems(QString id)
{
    // Header and lines are read in one run on the same connection, and an unknown id returns
    // before the lines are queried.
    auto reading = m_database.run([id](db::Connection &connection) -> std::optional<PurchaseOrderWithItems> {
        std::optional<PurchaseOrder> order =
            connection.select(orders()).where(orders().id.equals(id)).getSingleOrNull();
        if (!order)
            return std::nullopt;
        return PurchaseOrderWithItems{std::move(*order),
                                      connection.select(lines()).where(lines().purchaseOrderId.equals(id)).get()};
    });
    co_return co_await std::move(reading);
}
