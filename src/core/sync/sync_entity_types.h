#pragma once

#include <QString>

#include <string_view>

// Where a queue row's entity lives locally, per entity type: which row the push marks
// synced, and whether that table keeps the server's id and version. Entity types without
// an entry get nothing written back and cannot resolve their own local id.
struct SyncEntityTarget
{
    std::string_view entityType;
    std::string_view table; // holds the row whose id is the queue row's entity id
    bool keepsServerId = false;
    bool keepsVersion = false;
    // Lines marked synced together with their parent row.
    std::string_view linesTable = {};
    std::string_view linesParentColumn = {};
};

namespace SyncEntityTypes {
// The record-identity columns every synchronised table shares.
inline constexpr std::string_view idColumn = "id";
inline constexpr std::string_view serverIdColumn = "server_id";
inline constexpr std::string_view syncedColumn = "synced";
inline constexpr std::string_view versionColumn = "version";

const SyncEntityTarget *find(const QString &entityType);
} // namespace SyncEntityTypes
