#pragma once

// The steps the entities' pulls share: server-id maps read from a table, the upsert of one
// answer's rows, the prune of a full pull and the common register pull sequence. Included by
// the features' sync sources, which include their own tables.

#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/pull_failure.h"
#include "core/sync/sync_logging.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/json_readers.h"

namespace pull {

using Json = nlohmann::ordered_json;

// Server id → local id of every row of `table` that has a server id (of those `within`
// names, when given).
template <typename Tbl>
ServerIdMap serverIdMap(db::Connection &connection, const Tbl &table,
                        const std::optional<db::Condition> &within = std::nullopt)
{
    ServerIdMap map;
    const auto rows = connection.selectOnly(table)
                          .addColumns(table.id, table.serverId)
                          .where(within ? table.serverId.isNotNull() && *within : table.serverId.isNotNull())
                          .get();
    map.reserve(rows.size());
    for (const db::TypedResult &row : rows)
        map.insert(*row.read(table.serverId), *row.read(table.id));
    return map;
}

// Of the local ids a prune would delete, those it keeps (rows the device still needs).
using SparedRows = QSet<QString> (*)(db::Connection &connection, const QStringList &candidates);

// Deletes every row whose server id is present and not in `listed`, except those `spared`
// keeps; rows made on the device (no server id) stay, and so do rows `within` does not name
// (another list's rows of the same table). Gives the server ids that went.
template <typename Tbl>
QStringList pruneUnlisted(db::Connection &connection, const Tbl &table, const QSet<QString> &listed,
                          SparedRows spared = nullptr, const std::optional<db::Condition> &within = std::nullopt)
{
    const ServerIdMap stored = serverIdMap(connection, table, within);
    QStringList candidates;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!listed.contains(it.key()))
            candidates.append(it.value());
    }
    const QSet<QString> kept = spared && !candidates.isEmpty() ? spared(connection, candidates) : QSet<QString>();
    QStringList removed;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!listed.contains(it.key()) && !kept.contains(it.value())) {
            connection.deleteFrom(table).where(table.id.equals(it.value())).go();
            removed.append(it.key());
        }
    }
    return removed;
}

// One listed item as a row to write: an insert under a new id or an update of a known row.
template <typename Companion> struct UpsertRow
{
    QString serverId;
    QString localId;
    bool insert = false;
    Companion columns;
    // The row was a device row without a server id that this item was matched to: it takes
    // the server id even while it holds changes not yet pushed.
    bool linked = false;
};

template <typename Companion> struct UpsertPlan
{
    QList<UpsertRow<Companion>> rows;
    QSet<QString> listed; // the text form of every listed item's id
    ServerIdMap added;    // server id → id of the rows this plan inserts or links
};

// The server id of an item: the text form of its "id"; none when it has none.
inline std::optional<QString> serverIdOf(const Json &item)
{
    const Json &id = JsonReaders::member(item, "id");
    if (id.is_null())
        return std::nullopt;
    return JsonReaders::textForm(id);
}

// The device row an item was created from: the creation payload's "local_id", which the
// server keeps and lists with the item; none when it gives none.
inline std::optional<QString> originIdOf(const Json &item)
{
    const Json &localId = JsonReaders::member(item, "local_id");
    if (!localId.is_string() || localId.get_ref<const std::string &>().empty())
        return std::nullopt;
    return JsonReaders::textForm(localId);
}

// The origins named by items whose server id `map` does not know: the rows a creation
// whose answer was lost may have made.
inline QStringList originCandidates(const QList<const Json *> &items, const ServerIdMap &map)
{
    QStringList candidates;
    for (const Json *item : items) {
        const std::optional<QString> serverId = serverIdOf(*item);
        const std::optional<QString> origin = originIdOf(*item);
        if (serverId && origin && !map.contains(*serverId))
            candidates.append(*origin);
    }
    return candidates;
}

// Those of `ids` that name a row of `table` still without a server id.
template <typename Tbl> QSet<QString> rowsWithoutServerId(db::Connection &connection, const Tbl &table, QStringList ids)
{
    QSet<QString> found;
    const auto rows =
        connection.selectOnly(table).addColumns(table.id).where(table.id.isIn(ids) && table.serverId.isNull()).get();
    for (const db::TypedResult &row : rows)
        found.insert(*row.read(table.id));
    return found;
}

// Turns the items into rows against `map`: a known server id updates its row; an unknown
// one whose origin is among `origins` (rows without a server id, see originCandidates)
// updates that row and gives it the server id, so a creation applied on the server whose
// answer was lost does not come down as a second row; any other is inserted with a new id,
// the server id, synced and `now` as creation time. `columns` gives the item's own
// columns, or none to leave the item out (it has logged why). An id listed twice is
// written twice to the same row.
// `idOf` reads an item's server id where the entity names it otherwise than "id"; `link`
// names the device row an item of unknown server id stands for when no origin does (the
// entity's own matching), or none. `newIdOf` gives the id an inserted item takes instead of a
// new one (empty: a new one).
template <typename Companion, typename Columns>
UpsertPlan<Companion>
planUpserts(const QList<const Json *> &items, const ServerIdMap &map, const QDateTime &now, Columns columns,
            const QSet<QString> &origins = {}, const std::function<std::optional<QString>(const Json &)> &idOf = {},
            const std::function<std::optional<QString>(const Json &, const Companion &)> &link = {},
            const std::function<QString(const Json &, const QString &serverId)> &newIdOf = {})
{
    UpsertPlan<Companion> plan;
    plan.rows.reserve(items.size());
    QSet<QString> linked; // an origin takes one server id
    for (const Json *item : items) {
        const std::optional<QString> serverId = idOf ? idOf(*item) : serverIdOf(*item);
        if (!serverId) {
            qCWarning(lcDataSync, "DataSyncService: an item without an id was left out");
            continue;
        }
        plan.listed.insert(*serverId);
        std::optional<Companion> values = columns(*item, *serverId);
        if (!values)
            continue;
        UpsertRow<Companion> row{*serverId, map.value(*serverId, plan.added.value(*serverId)), false,
                                 std::move(*values)};
        row.columns.synced = true;
        const std::optional<QString> origin = originIdOf(*item);
        if (row.localId.isEmpty() && origin && origins.contains(*origin) && !linked.contains(*origin)) {
            linked.insert(*origin);
            row.localId = *origin;
            row.linked = true;
            row.columns.serverId = *serverId;
            plan.added.insert(*serverId, row.localId);
        } else if (const std::optional<QString> match =
                       row.localId.isEmpty() && link ? link(*item, row.columns) : std::nullopt) {
            row.localId = *match;
            row.linked = true;
            row.columns.serverId = *serverId;
            plan.added.insert(*serverId, row.localId);
        } else if (row.localId.isEmpty()) {
            row.insert = true;
            row.localId = newIdOf ? newIdOf(*item, *serverId) : QString();
            if (row.localId.isEmpty())
                row.localId = newId();
            row.columns.id = row.localId;
            row.columns.serverId = *serverId;
            row.columns.createdAt = now;
            plan.added.insert(*serverId, row.localId);
        }
        plan.rows.append(std::move(row));
    }
    return plan;
}

template <typename Tbl>
void writeUpsert(db::Connection &connection, const Tbl &table, const UpsertRow<typename Tbl::Companion> &row)
{
    if (row.insert)
        connection.into(table).insert(row.columns);
    else
        connection.update(table).where(table.id.equals(row.localId)).write(row.columns);
}

template <typename Tbl>
void writeUpserts(db::Connection &connection, const Tbl &table, const QList<UpsertRow<typename Tbl::Companion>> &rows)
{
    for (const auto &row : rows)
        writeUpsert(connection, table, row);
}

inline void addAll(ServerIdMap &map, const ServerIdMap &added)
{
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        map.insert(it.key(), it.value());
}

// A pruned row leaves its map too: a later pull must insert it anew, not update nothing.
inline void removeAll(ServerIdMap &map, const QStringList &serverIds)
{
    for (const QString &serverId : serverIds)
        map.remove(serverId);
}

// The text form of a member that is present and not null.
inline std::optional<QString> textOf(const Json &item, std::string_view key)
{
    const Json &value = JsonReaders::member(item, key);
    return value.is_null() ? std::nullopt : std::optional(JsonReaders::textForm(value));
}

// The first of `keys` whose member is present and not null; null when none is.
inline const Json &firstPresent(const Json &item, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const Json &found = JsonReaders::member(item, key);
        if (!found.is_null())
            return found;
    }
    return JsonReaders::member(item, std::string_view());
}

// Whether an empty text answers for its member or lets the next key be read: a server that
// sends "" for a missing reference or name still has the other spelling to fall back on.
enum class EmptyText { Counts, Skipped };

// The first of `keys` that reads as text (JsonReaders::str); none when none does.
inline std::optional<QString> firstText(const Json &item, std::initializer_list<std::string_view> keys,
                                        EmptyText empty = EmptyText::Counts)
{
    for (std::string_view key : keys) {
        std::optional<QString> text = JsonReaders::str(item, key);
        if (text && (empty == EmptyText::Counts || !text->isEmpty()))
            return text;
    }
    return std::nullopt;
}

// The first of `keys` that reads as a number (JsonReaders::real); none when none does.
inline std::optional<double> firstReal(const Json &item, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        if (std::optional<double> value = JsonReaders::real(item, key))
            return value;
    }
    return std::nullopt;
}

// A yes-or-no member: true, a number other than 0, or the text "1" or "true"; anything
// else, a missing member included, is no.
inline bool flagOf(const Json &item, std::string_view key)
{
    const Json &value = JsonReaders::member(item, key);
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        return text == "1" || text == "true";
    }
    return false;
}

inline bool activeUnlessStatusZero(const Json &item)
{
    return !JsonReaders::isNumber(item, "status", 0);
}

// The English and Arabic name of a register row: the name object or text, else the plain
// members; `fallbackKey` completes a missing English name.
inline JsonReaders::Names registerNames(const Json &item, std::string_view fallbackKey = {})
{
    JsonReaders::Names names = JsonReaders::localizedNames(item, "name");
    if (!names.en)
        names.en = JsonReaders::str(item, "name");
    if (!names.en && !fallbackKey.empty())
        names.en = JsonReaders::str(item, fallbackKey);
    if (!names.ar)
        names.ar = JsonReaders::str(item, "name_ar");
    return names;
}

// A register pull: one request, one list, the common sequence.
template <typename Tbl> struct RegisterPull
{
    using Companion = typename Tbl::Companion;
    using Rows = QList<UpsertRow<Companion>>;

    const Tbl *table = nullptr;
    QString path;
    std::string listKey;
    // The sync time's key; empty: the list is asked whole every time and no time is kept.
    QString timeKey;
    int limit = 500;
    bool sendOffset = true;
    // Keeps the table's server-id map in the service; false: a map of this run only, filled
    // from the table and never kept.
    bool keepsMap = true;
    // An empty list ends the pull: nothing written, the sync time stays.
    bool emptyListEnds = false;
    // A whole list deletes the rows with a server id it no longer names, except those
    // `spared` keeps.
    bool prunes = true;
    SparedRows spared = nullptr;
    // A failed request fails the pull as any other failure does (nothing written, logged as
    // failed), never as the lost connection or rate limit that would end or hold the phase.
    bool keepsRequestFailures = false;
    // The item's columns for an insert and an update alike, or none to leave it out (after a
    // log line); the sequence adds the id, the server id, synced and the creation time.
    std::function<std::optional<Companion>(const Json &item, const QString &serverId, const QDateTime &now)> columns =
        {};
    // Whether a new row may be written (an update always is); null: every one.
    std::function<bool(const Companion &row)> insertable = {};
    // Runs once the list is found, before anything is written.
    std::function<void(const QList<const Json *> &items, bool incremental)> beforeWrite = {};
    // Runs on the planned rows with the table's server-id map, this list's rows included,
    // before they are written: what names other rows of the table by server id is turned
    // into local ids here.
    std::function<void(Rows &rows, const ServerIdMap &map)> link = {};
    // Runs inside the write's transaction on the rows about to be written: keeps what the
    // device holds that the server has not taken yet (a balance moved on the device).
    void (*beforeStore)(db::Connection &connection, Rows &rows) = nullptr;
    // Runs after the sync time moved.
    std::function<void(qsizetype count, bool incremental)> afterWrite = {};
};

// Leaves out the new rows `insertable` refuses (logged), and with them their place in the
// map, so a later listing of the same id is inserted once it can be.
template <typename Companion, typename Insertable>
void leaveOutUninsertable(UpsertPlan<Companion> &plan, const Insertable &insertable)
{
    QSet<QString> left;
    plan.rows.removeIf([&](const UpsertRow<Companion> &row) {
        if (left.contains(row.localId))
            return true;
        if (!row.insert || insertable(row.columns))
            return false;
        qCInfo(lcDataSync).noquote() << "DataSyncService: a new item" << row.serverId
                                     << "cannot be stored yet; left out";
        left.insert(row.localId);
        plan.added.remove(row.serverId);
        return true;
    });
}

// Fills `map` from the table when `always` or when it is empty: the table's rows only, so an
// id of a row deleted on the device since the last pull goes, and its item, listed again,
// is inserted afresh rather than taken for an update of nothing.
template <typename Tbl> QCoro::Task<> fillMap(DataSyncService &service, const Tbl &table, ServerIdMap &map, bool always)
{
    if (!always && !map.isEmpty())
        co_return;
    QCoro::Task<ServerIdMap> stored = service.database().run(
        [table = &table](db::Connection &connection) { return serverIdMap(connection, *table); });
    map = co_await std::move(stored);
}

// The table's map in the service, filled from the table when `always` or when it is empty.
template <typename Tbl> QCoro::Task<> fillMap(DataSyncService &service, const Tbl &table, bool always)
{
    return fillMap(service, table, service.maps().of(Tbl::Row::Schema::name), always);
}

// Those of `candidates` (originCandidates) that name a row of `table` without a server id.
template <typename Tbl>
QCoro::Task<QSet<QString>> findOrigins(DataSyncService &service, const Tbl &table, QStringList candidates)
{
    if (candidates.isEmpty())
        co_return QSet<QString>();
    QCoro::Task<QSet<QString>> read = service.database().run([table = &table, candidates](db::Connection &connection) {
        return rowsWithoutServerId(connection, *table, candidates);
    });
    co_return co_await std::move(read);
}

// Stores the list of a register pull: upsert in one transaction, prune on a complete full
// list, sync time. `since` is the sync time the list was asked from, `startedAt` when it was
// asked.
template <typename Tbl>
QCoro::Task<> storeRegister(DataSyncService &service, const RegisterPull<Tbl> &descriptor, QList<const Json *> items,
                            std::optional<QString> since, QDateTime startedAt)
{
    using Companion = typename Tbl::Companion;
    ServerIdMap runMap;
    ServerIdMap &map = descriptor.keepsMap ? service.maps().of(Tbl::Row::Schema::name) : runMap;
    co_await fillMap(service, *descriptor.table, map, true);
    if (items.isEmpty() && descriptor.emptyListEnds)
        co_return;
    if (descriptor.beforeWrite)
        descriptor.beforeWrite(items, since.has_value());
    const QSet<QString> origins = co_await findOrigins(service, *descriptor.table, originCandidates(items, map));

    const QDateTime now = service.clock().now();
    UpsertPlan<Companion> plan = planUpserts<Companion>(
        items, map, now,
        [&descriptor, &now](const Json &item, const QString &serverId) {
            return descriptor.columns(item, serverId, now);
        },
        origins);
    if (descriptor.insertable)
        leaveOutUninsertable(plan, descriptor.insertable);
    if (descriptor.link) {
        ServerIdMap known = map;
        addAll(known, plan.added);
        descriptor.link(plan.rows, known);
    }
    // A list as long as the limit may have been cut short: it proves nothing about the rest.
    const bool prune = descriptor.prunes && !since && items.size() < descriptor.limit;
    QCoro::Task<QStringList> write = service.database().transaction(
        [table = descriptor.table, rows = plan.rows, listed = plan.listed, prune, spared = descriptor.spared,
         beforeStore = descriptor.beforeStore](db::Connection &connection) {
            if (beforeStore) {
                auto adjusted = rows;
                beforeStore(connection, adjusted);
                writeUpserts(connection, *table, adjusted);
            } else {
                writeUpserts(connection, *table, rows);
            }
            return prune ? pruneUnlisted(connection, *table, listed, spared) : QStringList();
        });
    const QStringList pruned = co_await std::move(write);
    if (descriptor.keepsMap) {
        ServerIdMap &kept = service.maps().of(Tbl::Row::Schema::name);
        addAll(kept, plan.added);
        removeAll(kept, pruned);
    }
    if (!descriptor.timeKey.isEmpty())
        service.syncTimes().touchStartedAt(descriptor.timeKey, startedAt);
    if (descriptor.afterWrite)
        descriptor.afterWrite(items.size(), since.has_value());
}

// Writes one page of a pull in one transaction, or into the first sync's batch
// (DataSyncService::pageBatchRows), leaving out `leftOut` until the list is whole
// (DataSyncService::leaveOut); a pull that batched its pages commits them and builds what they
// left out (DataSyncService::commitPages) before its sync time moves.
template <typename F, typename R = std::invoke_result_t<F &, db::Connection &>>
QCoro::Task<R> writePage(DataSyncService &service, bool firstListing, const QList<DataSyncService::LeftOut> &leftOut,
                         F body)
{
    const qint64 rowsPerCommit = service.pageBatchRows(firstListing);
    if (rowsPerCommit <= 0)
        return service.database().transaction(std::move(body));
    return service.database().inBatch(
        rowsPerCommit,
        [drops = service.leaveOut(leftOut), body = std::move(body)](db::Connection &connection) mutable -> R {
            for (const QString &drop : drops)
                connection.rawStatement(drop);
            return body(connection);
        });
}

// The list of an answer, or the pull's failure when the answer holds none.
inline QList<const Json *> listOrFail(const HttpResponse &response, const QString &path, std::string_view key)
{
    std::optional<QList<const Json *>> items = JsonReaders::listOf(response.body, key);
    if (!items) {
        qCWarning(lcDataSync).noquote() << "DataSyncService:" << path << "answered without a list; nothing stored";
        throw PullFailure::unreadablePage(path, 1);
    }
    return std::move(*items);
}

// The common pull sequence: request, then storeRegister.
template <typename Tbl> QCoro::Task<> pullRegister(DataSyncService &service, RegisterPull<Tbl> descriptor)
{
    const std::optional<QString> since =
        descriptor.timeKey.isEmpty() ? std::nullopt : service.syncTimes().get(descriptor.timeKey);
    // Taken before the request: what the server changes while this pull runs is asked again.
    const QDateTime startedAt = service.clock().now();
    // No co_return inside the handler: GCC 12 then destroys the coroutine's parameters twice.
    std::optional<HttpResponse> response;
    std::optional<PullFailure> failure;
    try {
        QCoro::Task<HttpResponse> request =
            service.fetch(descriptor.path,
                          DataSyncService::listQuery(descriptor.limit,
                                                     descriptor.sendOffset ? std::optional(1) : std::nullopt, since));
        response = co_await std::move(request);
    } catch (const HttpError &error) {
        if (!descriptor.keepsRequestFailures)
            throw;
        qCWarning(lcDataSync).noquote() << "DataSyncService:" << descriptor.path << "failed:" << error.what();
        failure = PullFailure::requestFailed(descriptor.path, error);
    }
    if (failure)
        throw *failure;
    QCoro::Task<> stored = storeRegister(service, descriptor,
                                         listOrFail(*response, descriptor.path, descriptor.listKey), since, startedAt);
    co_await std::move(stored);
}

} // namespace pull
