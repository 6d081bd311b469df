#pragma once

#include "core/sync/server_id_lookup.h"

namespace db {
class Connection;
}

// Reads server ids inside a database job. A failing read is logged and gives none, so the
// queue row waits instead of the push failing.
class ConnectionServerIdLookup final : public ServerIdLookup
{
public:
    explicit ConnectionServerIdLookup(db::Connection &connection) : m_connection(connection) { }

    std::optional<QString> serverId(std::string_view table, const QString &localId) const override;
    bool notTaken(const QString &entityType, const QString &entityId) const override;

private:
    db::Connection &m_connection;
};
