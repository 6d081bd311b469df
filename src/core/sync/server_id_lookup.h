#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Finds the server id of a local row. Implemented over a database connection by the push,
// and over a plain map by tests.
class ServerIdLookup
{
public:
    virtual ~ServerIdLookup() = default;

    // None when the table has no such row or the row has no server id yet.
    virtual std::optional<QString> serverId(std::string_view table, const QString &localId) const = 0;
};
