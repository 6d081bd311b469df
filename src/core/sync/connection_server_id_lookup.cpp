/*
 * Answers two questions about a local row from the database: which server id it has, and whether a
 * change of it is still outstanding. Both catch a failing query, log it and give the answer that
 * keeps the dependent row waiting: no id from the first, true from the second.
 */
#include "core/sync/connection_server_id_lookup.h"

#include "core/db/connection.h"
#include "core/db/sql_builder.h"
#include "core/sync/sync_entity_types.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"

std::optional<QString> ConnectionServerIdLookup::serverId(std::string_view table, const QString &localId) const
{
    db::SqlBuilder sql;
    sql << QLatin1StringView("SELECT ");
    sql.name(SyncEntityTypes::serverIdColumn);
    sql << QLatin1StringView(" FROM ");
    sql.name(table);
    sql.whereEquals(SyncEntityTypes::idColumn, localId);
    try {
        std::optional<QString> serverId;
        // No row and a row whose server id is NULL both leave the result empty, so the caller
        // cannot tell them apart.
        m_connection.query(sql.sql(), sql.arguments(), [&serverId](sqlite3_stmt *statement) {
            if (sqlite3_column_type(statement, 0) != SQLITE_NULL)
                serverId = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)),
                                             sqlite3_column_bytes(statement, 0));
        });
        return serverId;
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote().nospace()
            << "SyncEngine: server id lookup [" << QLatin1StringView(table.data(), qsizetype(table.size())) << "/"
            << localId << "]: " << error.what();
        return std::nullopt;
    }
}

bool ConnectionServerIdLookup::notTaken(const QString &entityType, const QString &entityId) const
{
    try {
        bool found = false;
        // A queue row counts unless its status is completed, while an archived row counts whatever
        // its state. The numbered parameters are shared by both halves, so three values fill five
        // places. LIMIT 1 applies to the whole union: one row from either table settles the
        // answer.
        m_connection.query(
            QStringLiteral("SELECT 1 FROM sync_queue WHERE entity_type = ?1 AND entity_id = ?2 AND status <> ?3 "
                           "UNION ALL SELECT 1 FROM sync_archive WHERE entity_type = ?1 AND entity_id = ?2 LIMIT 1"),
            db::sqlValues(entityType, entityId, SyncQueueDao::completed), [&found](sqlite3_stmt *) { found = true; });
        return found;
    } catch (const std::exception &error) {
        // Read as not taken: the row waits rather than overtaking the change it follows.
        qCWarning(lcSyncEngine).noquote().nospace()
            << "SyncEngine: queue lookup [" << entityType << "/" << entityId << "]: " << error.what();
        return true;
    }
}
