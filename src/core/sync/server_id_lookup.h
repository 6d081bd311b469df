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
    // Whether a change of the record (queue entity type and local id) was not taken by the
    // server: it waits, is being sent, was refused, or was given up (archived).
    virtual bool notTaken(const QString & /*entityType*/, const QString & /*entityId*/) const { return false; }
};
