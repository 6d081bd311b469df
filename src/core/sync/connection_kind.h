#pragma once

#include <QList>

#include <algorithm>

// A kind of network connection as the platform reports it.
enum class ConnectionKind { wifi, ethernet, mobile, vpn, bluetooth, other, none };

using ConnectionKinds = QList<ConnectionKind>;

// Online means at least one reported kind is not none; an empty list is offline.
inline bool isOnlineKinds(const ConnectionKinds &kinds)
{
    return std::any_of(kinds.cbegin(), kinds.cend(), [](ConnectionKind kind) { return kind != ConnectionKind::none; });
}
