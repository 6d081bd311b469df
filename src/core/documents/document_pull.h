#pragma once

// The one paged pull of documents: headers with their lines, pages of 200. Included by the
// features' document pulls, which include their own tables.

#include "core/sync/pull_steps.h"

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
    // A complete full pull removes the documents the server no longer lists; false: they
    // stay until the server's deletions name them.
    bool prunes = true;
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

// The lines of one listed header, for a header written by the page.
template <typename Spec>
QList<typename Spec::Line> linesOfItem(const Spec &spec, const Json &item, const QString &headerId)
{
    QList<typename Spec::Line> lines;
    const Json &listed = spec.linesIn ? spec.linesIn(item) : JsonReaders::member(item, spec.linesKey);
    if (!listed.is_array())
        return lines;
    for (const Json &line : listed) {
        std::optional<typename Spec::Line> columns = spec.lineColumns(line, headerId);
        if (!columns)
            continue;
        columns->id = newId();
        lines.append(std::move(*columns));
    }
    return lines;
}

} // namespace documents

// Pulls the documents page by page: each page's headers are upserted with their lines in one
// transaction (a header's lines are replaced by the listed ones; a header with unpushed
// changes is left alone). Paging ends on an empty page, once the pages hold the page's
// `total` (a number or a text such as "450"), or, without a total, on a short page. A page
// that is no object or holds no list fails the pull; so does a page that lists nothing new
// and a list shorter than its total. Only a complete full pull prunes the documents the
// server no longer lists (with their lines), and only a completed pull stores its sync
// time, the one taken before its first request.
template <typename HeaderTbl, typename LinesTbl>
QCoro::Task<> pullDocuments(DataSyncService &service, DocumentPull<HeaderTbl, LinesTbl> spec)
{
    using Spec = DocumentPull<HeaderTbl, LinesTbl>;
    using Header = typename Spec::Header;
    using Line = typename Spec::Line;
    const std::optional<QString> since = spec.timeKey.isEmpty() ? std::nullopt : service.syncTimes().get(spec.timeKey);
    const QDateTime startedAt = service.clock().now();
    ServerIdMap &map = service.maps().of(HeaderTbl::Row::Schema::name);
    co_await fillMap(service, *spec.header, map, true);

    QSet<QString> listed;
    for (int page = 1;; ++page) {
        QCoro::Task<HttpResponse> request =
            service.fetch(spec.path, DataSyncService::listQuery(spec.pageSize, page, since));
        const HttpResponse response = co_await std::move(request);
        if (!response.body.is_object()) {
            qCWarning(lcDataSync).noquote() << "DataSyncService:" << spec.path << "page" << page << "is no object";
            throw PullFailure::unreadablePage(spec.path, page);
        }
        const std::optional<QList<const Json *>> items = JsonReaders::listOf(response.body, spec.listKey);
        if (!items)
            throw PullFailure::unreadablePage(spec.path, page);
        const std::optional<qint64> total = JsonReaders::integer(response.body, spec.totalKey);
        const qsizetype listedBefore = listed.size();

        if (!items->isEmpty()) {
            const QSet<QString> origins = co_await findOrigins(service, *spec.header, originCandidates(*items, map));
            const QDateTime now = service.clock().now();
            UpsertPlan<Header> plan = planUpserts<Header>(
                *items, map, now,
                [&spec, &now](const Json &item, const QString &serverId) { return spec.columns(item, serverId, now); },
                origins, spec.idOf, spec.link);
            listed.unite(plan.listed);
            QHash<QString, const Json *> byServerId;
            for (const Json *item : *items) {
                if (const std::optional<QString> serverId = spec.idOf ? spec.idOf(*item) : serverIdOf(*item))
                    byServerId.insert(*serverId, item);
            }
            QList<QList<Line>> lines;
            QStringList localIds;
            for (UpsertRow<Header> &row : plan.rows) {
                if (!row.insert)
                    localIds.append(row.localId);
                const Json &item = *byServerId.value(row.serverId);
                if (row.insert && spec.onInsert)
                    spec.onInsert(item, row.columns);
                lines.append(row.insert || !spec.keepsStoredLines ? documents::linesOfItem(spec, item, row.localId)
                                                                  : QList<Line>());
            }
            QCoro::Task<> write = service.database().transaction(
                [header = spec.header, linesTable = spec.lines, linesOf = spec.linesOf, rows = plan.rows, lines,
                 localIds, keepsLines = spec.keepsStoredLines](db::Connection &connection) {
                    const QSet<QString> keep = documents::unsynced(connection, *header, localIds);
                    for (qsizetype i = 0; i < rows.size(); ++i) {
                        if (!rows[i].insert && !rows[i].linked && keep.contains(rows[i].localId))
                            continue;
                        writeUpsert(connection, *header, rows[i]);
                        if (!rows[i].insert && keepsLines)
                            continue;
                        connection.deleteFrom(*linesTable).where(linesOf(rows[i].localId)).go();
                        for (const Line &line : lines[i])
                            connection.into(*linesTable).insert(line);
                    }
                });
            co_await std::move(write);
            addAll(map, plan.added);
        }
        const bool more = items->isEmpty() ? false
            : total                        ? qint64(page) * spec.pageSize < *total
                                           : items->size() >= spec.pageSize;
        if (!more) {
            if (total && listed.size() < *total)
                throw PullFailure::incompleteList(spec.path, listed.size(), *total);
            break;
        }
        if (listed.size() == listedBefore)
            throw PullFailure::repeatedPage(spec.path, page);
    }
    if (!since && spec.prunes) {
        QCoro::Task<QStringList> prune =
            service.database().transaction([header = spec.header, linesTable = spec.lines, linesOf = spec.linesOf,
                                            listed](db::Connection &connection) {
                const ServerIdMap stored = serverIdMap(connection, *header);
                for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
                    if (!listed.contains(it.key()))
                        connection.deleteFrom(*linesTable).where(linesOf(it.value())).go();
                }
                return pruneUnlisted(connection, *header, listed);
            });
        removeAll(map, co_await std::move(prune));
    }
    if (!spec.timeKey.isEmpty())
        service.syncTimes().touchStartedAt(spec.timeKey, startedAt);
}

} // namespace pull
