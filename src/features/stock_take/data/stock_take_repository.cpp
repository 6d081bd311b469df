#include "features/stock_take/data/stock_take_repository.h"

#include "core/db/tables/products_table.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"

#include <QHash>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <limits>

using nlohmann::ordered_json;

namespace {

constexpr queuedrecord::Route createRoute{"create", "/stock-take/store", "POST"};
constexpr queuedrecord::Route countRoute{"update", "/stock-take/count", "POST"};
// Completion and cancellation share the endpoint: the payload's status tells them apart.
constexpr queuedrecord::Route statusRoute{"update", "/stock-take/complete", "POST"};
// The server is told the take is cancelled.
constexpr queuedrecord::Route deleteRoute{"delete", "/stock-take/complete", "POST"};

const StockTakesTable &takes()
{
    return StockTakesTable::instance();
}

const StockTakeItemsTable &items()
{
    return StockTakeItemsTable::instance();
}

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// Server ids of the take's products that have one, by local product id.
using ServerIds = QHash<QString, QString>;

ServerIds productServerIds(db::Connection &connection, const QString &takeId)
{
    ServerIds ids;
    const auto rows = connection.selectOnly(items())
                          .addColumns(items().productId, products().serverId)
                          .joinWithoutColumns(db::innerJoin(products(), products().id.equals(items().productId)))
                          .where(items().stockTakeId.equals(takeId) && products().serverId.isNotNull())
                          .get();
    for (const db::TypedResult &row : rows)
        ids.insert(*row.read(items().productId), *row.read(products().serverId));
    return ids;
}

// An item list's product: the server id as text once there is one, else the local id
// (the push resolves it).
QString itemProductId(const ServerIds &serverIds, const QString &productId)
{
    return serverIds.value(productId, productId);
}

// A single reference: the server id as an integer when it is one, else as text; the
// local id while there is none.
ordered_json wireId(const std::optional<QString> &serverId, const QString &localId)
{
    return serverId ? PayloadIdResolver::wireValue(*serverId) : ordered_json(localId.toStdString());
}

// Local date-time with milliseconds and no zone: 2025-03-01T09:30:00.000.
QString payloadDate(const QDateTime &date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

QList<StockTakeItem> itemsOf(db::Connection &connection, const QString &takeId)
{
    return connection.select(items())
        .where(items().stockTakeId.equals(takeId))
        .orderBy({items().productName.asc()})
        .get();
}

StockTake requireTake(db::Connection &connection, const QString &id)
{
    auto take = connection.select(takes()).where(takes().id.equals(id)).getSingleOrNull();
    if (!take)
        throw StockTakeValidationException(StockTakeValidationException::Reason::NotFound);
    return std::move(*take);
}

// The active products a new take counts, by name.
QList<Product> productsInScope(db::Connection &connection, const QString &scopeType,
                               const std::optional<QString> &scopeValue)
{
    auto select = connection.select(products());
    select.where(products().active.equals(true));
    const bool hasValue = scopeValue && !scopeValue->isEmpty();
    if (scopeType == StockTakeRepository::categoryScope) {
        if (!hasValue)
            return {};
        select.where(products().categoryId.equals(*scopeValue));
    } else if (scopeType == StockTakeRepository::productScope) {
        const QStringList ids = hasValue ? StockTakeRepository::productScopeIds(*scopeValue) : QStringList();
        if (ids.isEmpty())
            return {};
        select.where(products().id.isIn(ids));
    }
    select.orderBy({products().name.asc()});
    return select.get();
}

void setStatus(db::Connection &connection, const QString &id, const QString &status)
{
    StockTakesCompanion row;
    row.status = status;
    row.synced = false;
    connection.update(takes()).where(takes().id.equals(id)).write(row);
}

} // namespace

StockTakeRepository::StockTakeRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QString StockTakeRepository::nextReference(const QStringList &references)
{
    static const QRegularExpression number(QStringLiteral("ST-([0-9]+)"));
    qint64 highest = 0;
    for (const QString &reference : references) {
        const QRegularExpressionMatch match = number.match(reference);
        if (!match.hasMatch())
            continue;
        bool fits = false;
        const qint64 value = match.capturedView(1).toLongLong(&fits);
        if (fits)
            highest = std::max(highest, value);
    }
    // Unsigned, so the highest 64-bit number still has a successor.
    const quint64 next = quint64(highest) + 1;
    return QStringLiteral("ST-") + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
}

QStringList StockTakeRepository::productScopeIds(const QString &scopeValue)
{
    QStringList ids;
    for (const QStringView part : QStringView(scopeValue).split(u',')) {
        const QStringView id = part.trimmed();
        if (!id.isEmpty())
            ids.append(id.toString());
    }
    return ids;
}

QCoro::Task<QString> StockTakeRepository::getNextReference()
{
    return m_database.run([](db::Connection &connection) {
        QStringList references;
        for (const db::TypedResult &row : connection.selectOnly(takes()).addColumns(takes().reference).get())
            references.append(row.read(takes().reference).value_or(QString()));
        return nextReference(references);
    });
}

QCoro::Task<QString> StockTakeRepository::create(QDateTime date, std::optional<QString> notes, QString reference,
                                                 QString scopeType, std::optional<QString> scopeValue)
{
    return m_database.transaction([queue = &m_queue, clock = m_clock, date = std::move(date), notes = std::move(notes),
                                   reference = std::move(reference), scopeType = std::move(scopeType),
                                   scopeValue = std::move(scopeValue)](db::Connection &connection) {
        const QString id = newId();
        connection.into(takes()).insert(StockTakesCompanion::insert({.id = id,
                                                                     .reference = reference,
                                                                     .status = inProgress,
                                                                     .notes = notes,
                                                                     .date = date,
                                                                     .scopeType = scopeType,
                                                                     .scopeValue = scopeValue,
                                                                     .synced = false,
                                                                     .createdAt = clock->now()}));

        ordered_json itemList = ordered_json::array();
        for (const Product &product : productsInScope(connection, scopeType, scopeValue)) {
            connection.into(items()).insert(StockTakeItemsCompanion::insert({.id = newId(),
                                                                             .stockTakeId = id,
                                                                             .productId = product.id,
                                                                             .productName = product.name,
                                                                             .systemQuantity = product.quantity,
                                                                             .countedQuantity = 0.0,
                                                                             .variance = -product.quantity,
                                                                             .synced = false}));
            itemList.push_back(PayloadWriter()
                                   .text("product_id", product.serverId.value_or(product.id))
                                   .text("product_name", product.name)
                                   .number("system_quantity", product.quantity)
                                   .number("counted_quantity", 0.0)
                                   .toJson());
        }

        PayloadWriter payload;
        payload.text("local_id", id)
            .text("reference", reference)
            .text("date", payloadDate(date))
            .text("notes", notes)
            .text("status", inProgress)
            .text("scope_type", scopeType)
            .text("scope_value", scopeValue)
            .json("items", std::move(itemList));
        queuedrecord::enqueue(*queue, connection, entityType, id, createRoute, payload.toText());
        return id;
    });
}

QCoro::Task<> StockTakeRepository::updateItemCount(QString itemId, double countedQuantity)
{
    return m_database.transaction(
        [queue = &m_queue, itemId = std::move(itemId), countedQuantity](db::Connection &connection) {
            const auto item = connection.select(items()).where(items().id.equals(itemId)).getSingleOrNull();
            if (!item)
                return;
            StockTakeItemsCompanion row;
            row.countedQuantity = countedQuantity;
            row.variance = countedQuantity - item->systemQuantity;
            row.synced = false;
            // One row reported: the count screen's list re-reads this item alone.
            connection.updateRow(items(), itemId, row);

            // The server counts against its own take: nothing to send before it has one.
            const auto take = connection.select(takes()).where(takes().id.equals(item->stockTakeId)).getSingleOrNull();
            if (!take || !take->serverId)
                return;
            const auto product =
                connection.select(products()).where(products().id.equals(item->productId)).getSingleOrNull();
            PayloadWriter payload;
            payload.json("stock_take_id", PayloadIdResolver::wireValue(*take->serverId))
                .json("product_id", wireId(product ? product->serverId : std::nullopt, item->productId))
                .number("physical_quantity", countedQuantity);
            queuedrecord::enqueue(*queue, connection, countEntityType, itemId, countRoute, payload.toText());
        });
}

QCoro::Task<> StockTakeRepository::complete(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        using Reason = StockTakeValidationException::Reason;
        const StockTake take = requireTake(connection, id);
        if (take.status != inProgress)
            throw StockTakeValidationException(Reason::CompleteNotInProgress);
        const QList<StockTakeItem> takeItems = itemsOf(connection, id);
        if (takeItems.isEmpty())
            throw StockTakeValidationException(Reason::CompleteWithoutItems);
        const qint64 uncounted = std::count_if(takeItems.begin(), takeItems.end(), [](const StockTakeItem &item) {
            return item.countedQuantity <= 0 && item.systemQuantity > 0;
        });
        if (uncounted > 0)
            throw StockTakeValidationException(Reason::CompleteWithUncounted, uncounted);

        // The server applies the counts; the product pull brings the new quantities back.
        setStatus(connection, id, completed);

        const ServerIds serverIds = productServerIds(connection, id);
        ordered_json itemList = ordered_json::array();
        for (const StockTakeItem &item : takeItems) {
            itemList.push_back(PayloadWriter()
                                   .text("product_id", itemProductId(serverIds, item.productId))
                                   .number("system_quantity", item.systemQuantity)
                                   .number("counted_quantity", item.countedQuantity)
                                   .number("variance", item.variance)
                                   .toJson());
        }
        PayloadWriter payload;
        payload.json("id", wireId(take.serverId, id)).text("status", completed).json("items", std::move(itemList));
        queuedrecord::enqueue(*queue, connection, entityType, id, statusRoute, payload.toText());
    });
}

QCoro::Task<> StockTakeRepository::cancel(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        using Reason = StockTakeValidationException::Reason;
        const StockTake take = requireTake(connection, id);
        if (take.status == completed)
            throw StockTakeValidationException(Reason::CancelCompleted);
        if (take.status == cancelled)
            throw StockTakeValidationException(Reason::CancelCancelled);
        setStatus(connection, id, cancelled);
        PayloadWriter payload;
        payload.json("id", wireId(take.serverId, id)).text("status", cancelled);
        queuedrecord::enqueue(*queue, connection, entityType, id, statusRoute, payload.toText());
    });
}

QCoro::Task<> StockTakeRepository::deleteStockTake(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        const StockTake take = requireTake(connection, id);
        if (take.status == completed)
            throw StockTakeValidationException(StockTakeValidationException::Reason::DeleteCompleted);
        connection.deleteFrom(items()).where(items().stockTakeId.equals(id)).go();
        connection.deleteFrom(takes()).where(takes().id.equals(id)).go();

        PayloadWriter payload;
        if (take.serverId) {
            payload.json("id", PayloadIdResolver::wireValue(*take.serverId)).text("status", cancelled);
            queuedrecord::enqueue(*queue, connection, entityType, id, deleteRoute, payload.toText());
            return;
        }
        // Never reached the server: its creation and later changes must not reach it either.
        // While a push sends the creation, the cancellation names the local id, which the
        // push replaces once the server's id is written back.
        if (queue->withdrawUnsentCreate(connection, entityType, id) == SyncQueueDao::UnsentCreate::BeingSent) {
            payload.text("id", id).text("status", cancelled);
            queuedrecord::enqueue(*queue, connection, entityType, id, deleteRoute, payload.toText());
        }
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

QCoro::Task<std::optional<StockTakeWithItems>> StockTakeRepository::getWithItems(QString id)
{
    return m_database.run([id = std::move(id)](db::Connection &connection) -> std::optional<StockTakeWithItems> {
        auto take = connection.select(takes()).where(takes().id.equals(id)).getSingleOrNull();
        if (!take)
            return std::nullopt;
        return StockTakeWithItems{.stockTake = std::move(*take), .items = itemsOf(connection, id)};
    });
}

db::SelectStatement<StockTakesTable, AppDatabase> StockTakeRepository::selectAll(const std::optional<QString> &status)
{
    auto select = m_database.select(takes());
    if (status && !status->isEmpty())
        select.where(takes().status.equals(*status));
    select.orderBy({takes().date.desc()});
    return select;
}

std::unique_ptr<db::Watch<QList<StockTake>>> StockTakeRepository::watchAll(const std::optional<QString> &status)
{
    return selectAll(status).watch();
}

db::SelectStatement<StockTakeItemsTable, AppDatabase> StockTakeRepository::selectItems(const QString &id)
{
    auto select = m_database.select(items());
    select.where(items().stockTakeId.equals(id));
    select.orderBy({items().productName.asc()});
    return select;
}

std::unique_ptr<db::Watch<QList<StockTakeItem>>> StockTakeRepository::watchItems(const QString &id)
{
    return selectItems(id).watch();
}
