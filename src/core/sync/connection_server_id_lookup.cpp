#include "core/sync/connection_server_id_lookup.h"

#include "core/db/connection.h"
#include "core/db/sql_builder.h"
#include "core/sync/sync_entity_types.h"
#include "core/sync/sync_logging.h"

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
