// The server's deletions: rows deleted on the server since the last run leave the local
// tables for good, matched by server id.

#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_entity_types.h"
#include "core/sync/sync_logging.h"
#include "core/sync/synced_entity.h"
#include "core/utils/json_readers.h"

#include <memory>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

const QString timeKey = QStringLiteral("deletions");

struct Deletion
{
    QString entityType;
    QString serverId;
};

QString nameText(std::string_view name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// "DELETE FROM table WHERE column = value", telling the table's watchers.
void deleteWhere(db::Connection &connection, std::string_view table, std::string_view column, const QString &value)
{
    db::SqlBuilder sql;
    sql << QLatin1StringView("DELETE FROM ");
    sql.name(table);
    sql.whereEquals(column, value);
    connection.rawUpdate(sql.sql(), sql.arguments(), {nameText(table)});
}

// The lines of the one row with that server id go first; two rows with it throw before
// anything goes.
void deleteLines(db::Connection &connection, const SyncedEntity::Deletes &deletes, const QString &serverId)
{
    db::SqlBuilder sql;
    sql << QLatin1StringView("SELECT ");
    sql.name(SyncEntityTypes::idColumn);
    sql << QLatin1StringView(" FROM ");
    sql.name(deletes.table);
    sql.whereEquals(SyncEntityTypes::serverIdColumn, serverId);
    const QList<db::QueryRow> rows = connection.rawSelect(sql.sql(), sql.arguments());
    if (rows.size() > 1)
        throw std::runtime_error("more than one local row has this server id");
    if (!rows.isEmpty())
        deleteWhere(connection, deletes.linesTable, deletes.linesParentColumn,
                    rows.first().read<QString>(nameText(SyncEntityTypes::idColumn)));
}

// One entry's failure is logged and the others go on; the entry runs in a savepoint, so a
// failed one leaves everything of it in place.
void deleteLocalByServerId(db::Connection &connection, const SyncedEntities &entities, const Deletion &deletion)
{
    const SyncedEntity *target = entities.findDeletion(deletion.entityType);
    if (!target || target->deletes.table.empty()) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: unknown entity for deletion:" << deletion.entityType;
        return;
    }
    const SyncedEntity::Deletes &deletes = target->deletes;
    try {
        connection.transaction([&](db::Connection &entry) {
            if (!deletes.linesTable.empty())
                deleteLines(entry, deletes, deletion.serverId);
            deleteWhere(entry, deletes.table, SyncEntityTypes::serverIdColumn, deletion.serverId);
        });
    } catch (const std::exception &error) {
        qCWarning(lcDataSync).noquote().nospace() << "DataSyncService: failed to delete " << deletion.entityType << '/'
                                                  << deletion.serverId << ": " << error.what();
    }
}

// The entries of an answer; an entry without a type or an id is left out. Throws on an
// answer of the wrong shape.
QList<Deletion> deletionsOf(const Json &list)
{
    if (!list.is_array())
        throw std::runtime_error("deletions is not a list");
    QList<Deletion> deletions;
    for (const Json &entry : list) {
        if (!entry.is_object())
            throw std::runtime_error("a deletion entry is not an object");
        const Json &type = R::member(entry, "entity_type");
        const Json &id = R::member(entry, "entity_id");
        if (!type.is_null() && !id.is_null())
            deletions.append({R::textForm(type), R::textForm(id)});
    }
    return deletions;
}

} // namespace

QCoro::Task<> DataSyncService::syncDeletions()
{
    try {
        QList<QPair<QString, QString>> query;
        if (const std::optional<QString> since = m_times.get(timeKey))
            query.append({QStringLiteral("since"), *since});
        QCoro::Task<HttpResponse> request = fetch(QStringLiteral("/sync/deletions"), query);
        const HttpResponse response = co_await std::move(request);
        if (!response.body.is_object()) {
            qCInfo(lcDataSync) << "DataSyncService: deletions answer is not an object; nothing deleted";
            co_return;
        }
        const Json &list = R::member(response.body, "deletions");
        const Json &serverTime = R::member(response.body, "server_time");
        const qsizetype count = list.is_null() ? 0 : qsizetype(list.size());
        if (count > 0) {
            QCoro::Task<> write =
                m_db.transaction([entities = m_entities, deletions = deletionsOf(list)](db::Connection &connection) {
                    for (const Deletion &deletion : deletions)
                        deleteLocalByServerId(connection, *entities, deletion);
                });
            co_await std::move(write);
        }
        if (!serverTime.is_null())
            m_times.touch(timeKey, R::textForm(serverTime));
        if (count > 0)
            qCInfo(lcDataSync).noquote() << "DataSyncService: processed" << count << "server deletions";
    } catch (const std::exception &error) {
        qCWarning(lcDataSync).noquote() << "DataSyncService: deletion sync failed:" << error.what();
    }
}
