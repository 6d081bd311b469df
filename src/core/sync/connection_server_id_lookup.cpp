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
    sql << QLatin1StringView(" WHERE ");
    sql.name(SyncEntityTypes::idColumn);
    sql << QLatin1StringView(" = ");
    sql.parameter(localId);
    try {
        const QList<db::QueryRow> rows = m_connection.rawSelect(sql.sql(), sql.arguments());
        if (rows.isEmpty())
            return std::nullopt;
        const std::string_view column = SyncEntityTypes::serverIdColumn;
        return rows.first().readNullable<QString>(QString::fromLatin1(column.data(), qsizetype(column.size())));
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote().nospace()
            << "SyncEngine: server id lookup [" << QLatin1StringView(table.data(), qsizetype(table.size())) << "/"
            << localId << "]: " << error.what();
        return std::nullopt;
    }
}
