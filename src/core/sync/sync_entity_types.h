#pragma once

#include <string_view>

namespace SyncEntityTypes {
// The record-identity columns every synchronised table shares.
inline constexpr std::string_view idColumn = "id";
inline constexpr std::string_view serverIdColumn = "server_id";
inline constexpr std::string_view syncedColumn = "synced";
inline constexpr std::string_view versionColumn = "version";
} // namespace SyncEntityTypes
