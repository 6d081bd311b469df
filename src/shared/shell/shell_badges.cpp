/*
 * Makes the pending orders watch through the function a feature handed in.
 */
#include "shared/shell/shell_badges.h"

#include "core/db/query_watch.h"

std::unique_ptr<db::Watch<qint64>> ShellBadges::watchPendingOrders(AppDatabase &database) const
{
    return m_pendingOrders ? m_pendingOrders(database) : nullptr;
}
