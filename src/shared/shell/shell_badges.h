#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class AppDatabase;
class AppScope;
namespace db {
template <typename T> class Watch;
}

// The counts the shell shows as badges, handed in by the features that own them (the orders
// feature gives the pending orders). A module of the container (AppScope::module()).
class ShellBadges
{
public:
    using CountWatch = std::function<std::unique_ptr<db::Watch<qint64>>(AppDatabase &database)>;

    explicit ShellBadges(AppScope &) { }

    void setPendingOrdersCount(CountWatch watch) { m_pendingOrders = std::move(watch); }
    // The live count of pending orders; null while no feature gives one.
    std::unique_ptr<db::Watch<qint64>> watchPendingOrders(AppDatabase &database) const;

private:
    CountWatch m_pendingOrders;
};
