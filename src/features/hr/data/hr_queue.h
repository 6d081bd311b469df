#pragma once

#include <QString>

#include <optional>

class SyncQueueDao;
namespace db {
class Connection;
}

// How the HR writers queue their changes: every row with the default priority, inside the
// writer's transaction.
namespace hrqueue {

struct Change
{
    const QString &entityType;
    const QString &entityId;
    const char *operation; // "create", "update", "delete"
    const char *method;
    QString endpoint;
    QString payload;
    // Of a deletion: the rows it took off (heldrows::takeOff).
    std::optional<QString> heldRows = {};
};

void enqueue(SyncQueueDao &queue, db::Connection &connection, const Change &change);

// The id by which a change names its row in its path and under "id": the server's id once
// the row has one, else the local id (which the push replaces once the creation has been
// answered; SyncedEntity::ownIdInPath).
inline QString pathId(const std::optional<QString> &serverId, const QString &localId)
{
    return serverId.value_or(localId);
}

} // namespace hrqueue
