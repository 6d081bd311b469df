#pragma once

// The one paged pull of documents: headers with their lines, pages of 200. Included by the
// features' document pulls, which include their own tables.

#include "core/sync/pull_steps.h"
#include "core/utils/pool_thread.h"

#include <QScopeGuard>

#include <algorithm>

namespace pull {

// What a document pull reads and how its items become rows.
template <typename HeaderTbl, typename LinesTbl> struct DocumentPull
{
    using Header = typename HeaderTbl::Companion;
    using Line = typename LinesTbl::Companion;

    const HeaderTbl *header = nullptr;
    const LinesTbl *lines = nullptr;
    QString path;
    // The list's key in a page, each item's list of lines and the page's count of every item.
    std::string listKey;
    std::string linesKey = "items";
    // Where an item lists its lines when that is not `linesKey` alone (several names, the
    // first present); null when it lists none.
    std::function<const Json &(const Json &item)> linesIn = {};
    std::string totalKey = "total";
    // The page's count of every item when the page holds it elsewhere than at `totalKey`
    // (read as a whole number, as there); none: the page gives no total.
    std::function<std::optional<qint64>(const Json &body)> totalOf = {};
    // The sync time's key; empty: the list is asked whole every time.
    QString timeKey;
    int pageSize = 200;
    // The header's columns for an insert and an update alike, or none to leave the item out;
    // the pull adds the id, the server id, synced and the creation time.
    std::function<std::optional<Header>(const Json &item, const QString &serverId, const QDateTime &now)> columns = {};
    // One line's columns under the header's local id, or none to leave it out; the pull adds its id.
    std::function<std::optional<Line>(const Json &line, const QString &headerId)> lineColumns = {};
    // The condition naming the lines of one header.
    std::function<db::Condition(const QString &headerId)> linesOf = {};
    // An item's server id when the list names it otherwise than by "id"; none: "id".
    std::function<std::optional<QString>(const Json &item)> idOf = {};
    // The device row without a server id an unknown item stands for (a document made here
    // whose answer has not come), which then takes the item's server id and header columns
    // instead of a second row being stored; none: no such matching.
    std::function<std::optional<QString>(const Json &item, const Header &columns)> link = {};
    // What a new header takes from its item besides `columns` (its own creation time).
    std::function<void(const Json &item, Header &columns)> onInsert = {};
    // The lines of a header already stored stay as they are; only new headers get lines.
    bool keepsStoredLines = false;
    // The lines of a header already stored are merged rather than replaced: `sameLine` names
    // the stored line a listed one stands for (beside the header's own condition), which then
    // takes the listed columns (`mergedColumns` of them when set) and keeps its id; a listed
    // line with none is inserted, and stored lines not listed stay.
    std::function<db::Condition(const Line &line)> sameLine = {};
    std::function<Line(Line listed)> mergedColumns = {};
    // One request of `pageSize` rather than pages: an answer that is no object or lists
    // nothing stores nothing, its sync time included, and it never prunes.
    bool onePage = false;
    // What the debug line "DataSync: synced N <noun> (delta=...)" calls the items; empty: none.
    QString noun = {};
    // The stored server ids are looked up page by page for the page's items, not read whole
    // before the first page: a pull of a few pages onto a table that only grows (the sales)
    // then costs what the pages hold, not what the table holds; they are kept for the run of
    // the pull only, not in the service's maps.
    bool looksUpPageIds = false;
    // A complete full pull deletes the documents the server no longer lists; false: the
    // pull never deletes.
    bool prunes = true;
    // The header rows this list holds when the table also holds another list's (the sales
    // beside their refunds): only those are pruned. None: every row.
    std::function<db::Condition()> holds = {};
    // A first sync writing this list leaves out its tables' indexes that no pull reads by and
    // builds them after its rows (DataSyncService::leaveOut); false for a list written into
    // tables another list fills first (the refunds after the sales), whose indexes that list
    // built already: dropped again, they would be built again over every row of it.
    bool leavesOutIndexes = true;
    // A new document keeps the id it has on the device that made it (the item's `local_id`),
    // else takes its server id, so it has one id, and is shown by one number, on every
    // device; an id already stored here gives way to a new one.
    bool keepsOriginIds = false;
    // The header's number column and the device's next number: a listed document that takes
    // the number of one the device made and the server never received (no server id) gives
    // that one the next number, so one number names one document here. Empty: no renumbering.
    std::string_view numberColumn = {};
    std::function<QString(db::Connection &connection)> nextNumber = {};
};

namespace documents {

// The rows of `localIds` that hold changes of the device not yet pushed: a pull leaves them
// as they are, and the push's answer settles them.
template <typename Tbl>
QSet<QString> unsynced(db::Connection &connection, const Tbl &table, const QStringList &localIds)
{
    QSet<QString> found;
    if (localIds.isEmpty())
        return found;
    const auto rows = connection.selectOnly(table)
                          .addColumns(table.id)
                          .where(table.id.isIn(localIds) && table.synced.equals(false))
                          .get();
    for (const db::TypedResult &row : rows)
        found.insert(*row.read(table.id));
    return found;
}

// Server id → local id of the rows of `table` holding one of `serverIds`.
template <typename Tbl> ServerIdMap storedOf(db::Connection &connection, const Tbl &table, const QStringList &serverIds)
{
    ServerIdMap map;
    if (serverIds.isEmpty())
        return map;
    const auto rows =
        connection.selectOnly(table).addColumns(table.id, table.serverId).where(table.serverId.isIn(serverIds)).get();
    for (const db::TypedResult &row : rows)
        map.insert(*row.read(table.serverId), *row.read(table.id));
    return map;
}

// The lines of one listed header, for a header written by the page; `newLineId` gives each its id.
template <typename Descriptor, typename NewId>
QList<typename Descriptor::Line> linesOfItem(const Descriptor &descriptor, const Json &item, const QString &headerId,
                                             const NewId &newLineId)
{
    QList<typename Descriptor::Line> lines;
    const Json &listed = descriptor.linesIn ? descriptor.linesIn(item) : JsonReaders::member(item, descriptor.linesKey);
    if (!listed.is_array())
        return lines;
    for (const Json &line : listed) {
        std::optional<typename Descriptor::Line> columns = descriptor.lineColumns(line, headerId);
        if (!columns)
            continue;
        columns->id = newLineId();
        lines.append(std::move(*columns));
    }
    return lines;
}

// Of `ids`, those a row of `table` already has.
template <typename Tbl> QSet<QString> storedIds(db::Connection &connection, const Tbl &table, const QStringList &ids)
{
    QSet<QString> found;
    if (ids.isEmpty())
        return found;
    for (const db::TypedResult &row : connection.selectOnly(table).addColumns(table.id).where(table.id.isIn(ids)).get())
        found.insert(*row.read(table.id));
    return found;
}

// The id an item keeps on every device (DocumentPull::keepsOriginIds).
inline QString originIdOrServerId(const Json &item, const QString &serverId)
{
    return originIdOf(item).value_or(serverId);
}

// Writes the lines of a stored header one by one into its stored lines (DocumentPull::sameLine).
template <typename Descriptor>
void mergeLines(db::Connection &connection, const Descriptor &descriptor, const QString &headerId,
                const QList<typename Descriptor::Line> &lines)
{
    for (const typename Descriptor::Line &line : lines) {
        const auto stored = connection.selectOnly(*descriptor.lines)
                                .addColumns(descriptor.lines->id)
                                .where(descriptor.linesOf(headerId) && descriptor.sameLine(line))
                                .get();
        if (stored.isEmpty()) {
            connection.into(*descriptor.lines).insert(line);
            continue;
        }
        typename Descriptor::Line changed = descriptor.mergedColumns ? descriptor.mergedColumns(line) : line;
        changed.id = {};
        connection.update(*descriptor.lines)
            .where(descriptor.lines->id.equals(*stored.first().read(descriptor.lines->id)))
            .write(changed);
    }
}

// The device's own documents without a server id that hold the number of the stored header
// `id` take the next number (DocumentPull::numberColumn).
template <typename Descriptor>
void renumberOwn(db::Connection &connection, const Descriptor &descriptor, const QString &id)
{
    const QString table = descriptor.header->tableName();
    const QString number = db::quotedName(descriptor.numberColumn);
    const QList<db::QueryRow> clashing =
        connection.rawSelect(QStringLiteral("SELECT o.id AS id FROM %1 o JOIN %1 p ON p.%2 = o.%2 WHERE p.id = ? AND "
                                            "o.id <> p.id AND o.server_id IS NULL")
                                 .arg(db::quotedName(table.toStdString()), number),
                             db::sqlValues(id));
    for (const db::QueryRow &row : clashing) {
        const QString own = row.read<QString>(QStringLiteral("id"));
        connection.rawUpdate(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(db::quotedName(table.toStdString()), number),
            db::sqlValues(descriptor.nextNumber(connection), own), {});
        connection.notifyRowWritten(table, own);
    }
}

} // namespace documents

// Writes the items of one page: their stored server ids looked up (DocumentPull::looksUpPageIds),
// each header upserted with its lines in one transaction (writePage); `listed` takes the page's
// server ids and `map` the rows written.
template <typename Descriptor>
QCoro::Task<> storePage(DataSyncService &service, const Descriptor &descriptor, ServerIdMap &map,
                        const QList<const Json *> &items, QSet<QString> &listed, QStringList &clashes,
                        bool firstListing)
{
    using Header = typename Descriptor::Header;
    using Line = typename Descriptor::Line;
    if (descriptor.looksUpPageIds) {
        QStringList serverIds;
        for (const Json *item : items) {
            const std::optional<QString> serverId = descriptor.idOf ? descriptor.idOf(*item) : serverIdOf(*item);
            if (serverId && !map.contains(*serverId))
                serverIds.append(*serverId);
        }
        QCoro::Task<ServerIdMap> stored =
            service.database().run([header = descriptor.header, serverIds](db::Connection &connection) {
                return documents::storedOf(connection, *header, serverIds);
            });
        addAll(map, co_await std::move(stored));
    }
    const QSet<QString> origins = co_await findOrigins(service, *descriptor.header, originCandidates(items, map));
    // The ids new items would keep that this device already holds: those items get new ones.
    std::shared_ptr<QSet<QString>> taken = std::make_shared<QSet<QString>>();
    if (descriptor.keepsOriginIds) {
        QStringList kept;
        for (const Json *item : items) {
            const std::optional<QString> serverId = descriptor.idOf ? descriptor.idOf(*item) : serverIdOf(*item);
            if (serverId && !map.contains(*serverId))
                kept.append(documents::originIdOrServerId(*item, *serverId));
        }
        QCoro::Task<QSet<QString>> stored =
            service.database().run([header = descriptor.header, kept](db::Connection &connection) {
                return documents::storedIds(connection, *header, kept);
            });
        *taken = co_await std::move(stored);
    }
    // The page's rows and lines are made on a pool thread: a page of sales with their lines
    // would take the window milliseconds on every page of a first sync. Until they are made
    // nothing else reads or writes the map, the ids or what the descriptor holds.
    const std::function<QString()> newRowId = service.rowIds(firstListing);
    const QDateTime now = service.clock().now();
    UpsertPlan<Header> plan;
    QList<QList<Line>> lines;
    QStringList localIds;
    QCoro::Task<> making = poolthread::run([&] {
        std::function<QString(const Json &, const QString &)> newIdOf = [&newRowId](const Json &, const QString &) {
            return newRowId();
        };
        if (descriptor.keepsOriginIds)
            newIdOf = [taken, &newRowId](const Json &item, const QString &serverId) {
                const QString id = documents::originIdOrServerId(item, serverId);
                if (taken->contains(id))
                    return newRowId();
                taken->insert(id);
                return id;
            };
        plan = planUpserts<Header>(
            items, map, now,
            [&descriptor, &now](const Json &item, const QString &serverId) {
                return descriptor.columns(item, serverId, now);
            },
            origins, descriptor.idOf, descriptor.link, newIdOf);
        QHash<QString, const Json *> byServerId;
        for (const Json *item : items) {
            if (const std::optional<QString> serverId = descriptor.idOf ? descriptor.idOf(*item) : serverIdOf(*item))
                byServerId.insert(*serverId, item);
        }
        // A document keeps its id on every device: one made as another record than the row its
        // server id names here never overwrites that row.
        if (descriptor.keepsOriginIds)
            plan.rows.removeIf([&byServerId, &clashes](const UpsertRow<Header> &row) {
                const std::optional<QString> origin = originIdOf(*byServerId.value(row.serverId));
                const bool clash = !row.insert && !row.linked && origin && *origin != row.localId;
                if (clash)
                    clashes.append(row.serverId);
                return clash;
            });
        for (UpsertRow<Header> &row : plan.rows) {
            if (!row.insert)
                localIds.append(row.localId);
            const Json &item = *byServerId.value(row.serverId);
            if (row.insert && descriptor.onInsert)
                descriptor.onInsert(item, row.columns);
            lines.append(row.insert || !descriptor.keepsStoredLines
                             ? documents::linesOfItem(descriptor, item, row.localId, newRowId)
                             : QList<Line>());
        }
    });
    co_await std::move(making);
    listed.unite(plan.listed);
    const auto left = descriptor.leavesOutIndexes
        ? service.indexesOf({descriptor.header->tableName(), descriptor.lines->tableName()})
        : QList<DataSyncService::LeftOut>();
    QCoro::Task<> write =
        writePage(service, firstListing, left,
                  [&descriptor, rows = std::move(plan.rows), lines = std::move(lines),
                   localIds = std::move(localIds)](db::Connection &c) {
                      const QSet<QString> keep = documents::unsynced(c, *descriptor.header, localIds);
                      for (qsizetype i = 0; i < rows.size(); ++i) {
                          if (!rows[i].insert && !rows[i].linked && keep.contains(rows[i].localId))
                              continue;
                          writeUpsert(c, *descriptor.header, rows[i]);
                          if (!descriptor.numberColumn.empty())
                              documents::renumberOwn(c, descriptor, rows[i].localId);
                          if (!rows[i].insert && descriptor.keepsStoredLines)
                              continue;
                          if (!rows[i].insert && descriptor.sameLine) {
                              documents::mergeLines(c, descriptor, rows[i].localId, lines[i]);
                              continue;
                          }
                          // A new header's id is new: it has no lines to replace.
                          if (!rows[i].insert)
                              c.deleteFrom(*descriptor.lines).where(descriptor.linesOf(rows[i].localId)).go();
                          for (const Line &line : lines[i])
                              c.into(*descriptor.lines).insert(line);
                      }
                  });
    co_await std::move(write);
    addAll(map, plan.added);
}

// Pulls the documents page by page: each page's headers are upserted with their lines in one
// transaction (a header's lines are replaced by the listed ones, or kept or merged as the
// descriptor says; a header with unpushed changes is left alone). Paging ends on an empty page, once the pages hold the
// page's `total` (a number or a text such as "450"), or, without a total, on a short page. A page that is no object or
// holds no list fails the pull; so does a page that lists nothing new and a list shorter than its total. Only a
// complete full pull prunes the documents the server no longer lists (with their lines), and only a completed pull
// stores its sync time, the one taken before its first request. The next page is asked for while a page is written.
template <typename HeaderTbl, typename LinesTbl>
QCoro::Task<> pullDocuments(DataSyncService &service, DocumentPull<HeaderTbl, LinesTbl> descriptor)
{
    const std::optional<QString> since =
        descriptor.timeKey.isEmpty() ? std::nullopt : service.syncTimes().get(descriptor.timeKey);
    const QDateTime startedAt = service.clock().now();
    // A pull that looks up its pages' ids keeps them for this run alone: the service's map of
    // a table that only grows would hold every one of its server ids (100,000 sales).
    ServerIdMap runMap;
    ServerIdMap &map = descriptor.looksUpPageIds ? runMap : service.maps().of(HeaderTbl::Row::Schema::name);
    if (!descriptor.looksUpPageIds)
        co_await fillMap(service, *descriptor.header, map, true);

    QSet<QString> listed;
    QStringList clashes;
    QCoro::Task<HttpResponse> request =
        service.fetch(descriptor.path, DataSyncService::listQuery(descriptor.pageSize, 1, since));
    for (int page = 1;; ++page) {
        HttpResponse response = co_await std::move(request);
        // The page's answer is freed off the window's thread once this page is done with.
        const auto letGo = qScopeGuard([&response] { poolthread::release(std::move(response.body)); });
        const std::optional<QList<const Json *>> items =
            response.body.is_object() ? JsonReaders::listOf(response.body, descriptor.listKey) : std::nullopt;
        if (descriptor.onePage && (!items || items->isEmpty()))
            co_return;
        if (!response.body.is_object()) {
            qCWarning(lcDataSync).noquote()
                << "DataSyncService:" << descriptor.path << "page" << page << "is no object";
            throw PullFailure::unreadablePage(descriptor.path, page);
        }
        if (!items)
            throw PullFailure::unreadablePage(descriptor.path, page);
        const std::optional<qint64> total = descriptor.totalOf
            ? descriptor.totalOf(response.body)
            : JsonReaders::integer(response.body, descriptor.totalKey);
        const qsizetype listedBefore = listed.size();
        const bool more = items->isEmpty() || descriptor.onePage ? false
            : total                                              ? qint64(page) * descriptor.pageSize < *total
                                                                 : items->size() >= descriptor.pageSize;
        // The next page is asked for while this one is written: the server's answer and the
        // writing overlap. A page listing nothing new ends the pull, so it asks for none.
        const bool asksNext = more && std::any_of(items->cbegin(), items->cend(), [&](const Json *item) {
                                  const std::optional<QString> serverId =
                                      descriptor.idOf ? descriptor.idOf(*item) : serverIdOf(*item);
                                  return serverId && !listed.contains(*serverId);
                              });
        if (asksNext)
            request = service.fetch(descriptor.path, DataSyncService::listQuery(descriptor.pageSize, page + 1, since));

        // A failure while the next page is asked for waits for its answer, so nothing of
        // this pull runs on once it has failed.
        std::exception_ptr failure;
        try {
            if (!items->isEmpty()) {
                QCoro::Task<> stored = storePage(service, descriptor, map, *items, listed, clashes, !since);
                co_await std::move(stored);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (asksNext) {
                try {
                    co_await std::move(request);
                } catch (...) {
                }
            }
            std::rethrow_exception(failure);
        }
        if (!descriptor.noun.isEmpty())
            qCDebug(lcDataSync).noquote().nospace() << "DataSync: synced " << items->size() << ' ' << descriptor.noun
                                                    << " (delta=" << (since ? "true" : "false") << ')';
        if (!more) {
            if (total && !descriptor.onePage && listed.size() < *total)
                throw PullFailure::incompleteList(descriptor.path, listed.size(), *total);
            break;
        }
        if (listed.size() == listedBefore)
            throw PullFailure::repeatedPage(descriptor.path, page);
    }
    if (!since && !descriptor.onePage && descriptor.prunes) {
        QCoro::Task<QStringList> prune = service.database().transaction(
            [header = descriptor.header, linesTable = descriptor.lines, linesOf = descriptor.linesOf, listed,
             holds = descriptor.holds](db::Connection &connection) {
                const std::optional<db::Condition> within = holds ? std::optional(holds()) : std::nullopt;
                const ServerIdMap stored = serverIdMap(connection, *header, within);
                for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                    if (!listed.contains(it.key()))
                        connection.deleteFrom(*linesTable).where(linesOf(it.value())).go();
                }
                return pruneUnlisted(connection, *header, listed, nullptr, within);
            });
        removeAll(map, co_await std::move(prune));
    }
    co_await service.commitPages();
    // Shown until the server's list and the device agree again: the sync time stays.
    if (!clashes.isEmpty())
        throw PullFailure::clashes(clashes);
    if (!descriptor.timeKey.isEmpty())
        service.syncTimes().touchStartedAt(descriptor.timeKey, startedAt);
}

} // namespace pull
