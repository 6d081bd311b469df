/*
 * Creates stock takes, records counts and reads both back. create gives the document writer two
 * callbacks: one writes the header and a line per product in scope, the other builds the
 * creation's body from those same lines. updateItemCount works in its own transaction, storing the
 * count and queueing it for the server when the take is already known there. Completing,
 * cancelling and removing are not done here but through the kind's transitions. The database,
 * queue and writer are held by reference and must outlive the repository.
 */
#include "features/stock_take/data/stock_take_repository.h"

#include "core/db/tables/products_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"
#include "features/stock_take/data/stock_take_kind.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

constexpr queuedrecord::Route countRoute{"update", "/stock-take/count", "POST"};

const StockTakesTable &takes()
{
    return StockTakesTable::instance();
}

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// Local date-time with milliseconds and no zone: 2025-03-01T09:30:00.000.
QString payloadDate(const QDateTime &date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// The active products a new take counts, by name.
QList<Product> productsInScope(db::Connection &connection, const QString &scopeType,
                               const std::optional<QString> &scopeValue)
{
    // The active filter applies to every scope, so an inactive product is left out even when a
    // product scope lists it.
    auto select = connection.select(products());
    select.where(products().active.equals(true));
    const bool hasValue = scopeValue && !scopeValue->isEmpty();
    if (scopeType == StockTakeRepository::categoryScope) {
        // A category scope without a value selects nothing rather than everything. The take is
        // then created without items, and requireCounted refuses to complete it.
        if (!hasValue)
            return {};
        select.where(products().categoryId.equals(*scopeValue));
    } else if (scopeType == StockTakeRepository::productScope) {
        const QStringList ids = hasValue ? StockTakeRepository::productScopeIds(*scopeValue) : QStringList();
        // A value such as " , " holds no ids and also gives an empty take.
        if (ids.isEmpty())
            return {};
        select.where(products().id.isIn(ids));
    }
    select.orderBy({products().name.asc()});
    return select.get();
}

} // namespace

StockTakeRepository::StockTakeRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &writer) :
    m_database(database),
    m_queue(queue),
    m_writer(writer)
{
}

QStringList StockTakeRepository::productScopeIds(const QString &scopeValue)
{
    QStringList ids;
    // The parts are views into `scopeValue`, so each id kept is copied out with toString(). " a1,
    // ,b2" gives "a1" and "b2".
    for (const QStringView part : QStringView(scopeValue).split(u',')) {
        const QStringView id = part.trimmed();
        if (!id.isEmpty())
            ids.append(id.toString());
    }
    return ids;
}

QCoro::Task<QString> StockTakeRepository::getNextReference()
{
    // The lambda holds a pointer to the writer's kind, so the writer must still exist when the
    // database runs it. The number is only read, not reserved: two calls with no take stored in
    // between give the same one.
    return m_database.run(
        [kind = &m_writer.kind()](db::Connection &connection) { return kind->makeNumber(connection); });
}

QCoro::Task<QString> StockTakeRepository::create(QDateTime date, std::optional<QString> notes, QString reference,
                                                 QString scopeType, std::optional<QString> scopeValue)
{
    // The lines as written, for the creation's body.
    auto itemList = std::make_shared<ordered_json>(ordered_json::array());
    // Both callbacks capture the shared pointer by value and so see one array. writeRows must run
    // before payload, which would otherwise send an empty item list. writeRows also resets the
    // array first, so running it again does not double the lines.
    return m_writer.create(
        {.writeRows =
             [itemList, date, notes, scopeType, scopeValue](db::Connection &connection, const DocumentRow &row) {
                 connection.into(takes()).insert(StockTakesCompanion::insert({.id = row.id,
                                                                              .reference = row.number,
                                                                              .status = row.status,
                                                                              .notes = notes,
                                                                              .date = date,
                                                                              .scopeType = scopeType,
                                                                              .scopeValue = scopeValue,
                                                                              .synced = false,
                                                                              .createdAt = row.at}));
                 *itemList = ordered_json::array();
                 for (const Product &product : productsInScope(connection, scopeType, scopeValue)) {
                     // The product's present quantity is frozen as the system quantity, so later
                     // stock changes do not move the figure counted against. Nothing is counted
                     // yet, which makes the variance the whole stock as a shortage: 12 on hand
                     // gives 12, 0 and -12.
                     connection.into(StockTakeItemsTable::instance())
                         .insert(StockTakeItemsCompanion::insert({.id = newId(),
                                                                  .stockTakeId = row.id,
                                                                  .productId = product.id,
                                                                  .productName = product.name,
                                                                  .systemQuantity = product.quantity,
                                                                  .countedQuantity = 0.0,
                                                                  .variance = -product.quantity,
                                                                  .synced = false}));
                     // A product not yet on the server is named by its local id, as in completion.
                     itemList->push_back(PayloadWriter()
                                             .text("product_id", product.serverId.value_or(product.id))
                                             .text("product_name", product.name)
                                             .number("system_quantity", product.quantity)
                                             .number("counted_quantity", 0.0)
                                             .toJson());
                 }
             },
         .payload =
             [itemList, date, notes, scopeType, scopeValue](db::Connection &, const DocumentRow &row) {
                 // The header fields repeat what writeRows stored, with the id, number and status
                 // taken from the same document row, so the body and the local take agree.
                 PayloadWriter payload;
                 payload.text("local_id", row.id)
                     .text("reference", row.number)
                     .text("date", payloadDate(date))
                     .text("notes", notes)
                     .text("status", row.status)
                     .text("scope_type", scopeType)
                     .text("scope_value", scopeValue)
                     .json("items", *itemList);
                 return DocumentWriter::Payload{payload.toText()};
             },
         .number = reference});
}

QCoro::Task<> StockTakeRepository::updateItemCount(QString itemId, double countedQuantity)
{
    // Storing the count and queueing it share one transaction, so a failure in either leaves
    // neither. `itemId` is moved into the lambda, which may run after this function has returned
    // its task.
    return m_database.transaction([queue = &m_queue, kind = &m_writer.kind(), itemId = std::move(itemId),
                                   countedQuantity](db::Connection &connection) {
        const auto item = connection.select(StockTakeItemsTable::instance())
                              .where(StockTakeItemsTable::instance().id.equals(itemId))
                              .getSingleOrNull();
        if (!item)
            return;
        // Comes before the update, so a take with a refused change keeps its old count.
        DocumentWriter::refuseWhileRefused(connection, *kind, item->stockTakeId);
        StockTakeItemsCompanion row;
        row.countedQuantity = countedQuantity;
        // Measured against the system quantity stored on the line, not the product's quantity now:
        // 9 counted against 12 gives -3. Both are written together because completion sends the
        // stored variance.
        row.variance = countedQuantity - item->systemQuantity;
        row.synced = false;
        // One row reported: the count screen's list re-reads this item alone.
        connection.updateRow(StockTakeItemsTable::instance(), itemId, row);

        // The server counts against its own take: nothing to send before it has one.
        const auto take = connection.select(takes()).where(takes().id.equals(item->stockTakeId)).getSingleOrNull();
        // The count is already stored at this point and is not lost: completion sends every line's
        // count again.
        if (!take || !take->serverId)
            return;
        // A pulled line may hold a server product id that matches no local product; the lookup
        // then finds nothing and the line's own id is sent.
        const auto product =
            connection.select(products()).where(products().id.equals(item->productId)).getSingleOrNull();
        PayloadWriter payload;
        payload.json("stock_take_id", PayloadIdResolver::wireValue(*take->serverId))
            .json("product_id",
                  PayloadIdResolver::wireValueOr(product ? product->serverId : std::nullopt, item->productId))
            .number("physical_quantity", countedQuantity);
        // Queued under the item's id with its own entity type, which keeps counts apart from the
        // take's own entries.
        queuedrecord::enqueue(*queue, connection, countEntityType, itemId, countRoute, payload.toText());
    });
}

QCoro::Task<std::optional<StockTake>> StockTakeRepository::getById(QString id)
{
    return m_database.select(takes()).where(takes().id.equals(id)).getSingleOrNull();
}

QCoro::Task<QList<StockTakeItem>> StockTakeRepository::getItems(QString id)
{
    return selectItems(id).get();
}

// Returns the statement without running it, so the caller chooses how to execute it; getItems
// simply fetches it once.
db::SelectStatement<StockTakeItemsTable, AppDatabase> StockTakeRepository::selectItems(const QString &id)
{
    auto select = m_database.select(StockTakeItemsTable::instance());
    select.where(StockTakeItemsTable::instance().stockTakeId.equals(id));
    select.orderBy({StockTakeItemsTable::instance().productName.asc()});
    return select;
}
