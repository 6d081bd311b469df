#pragma once

#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/utils/local_days.h"
#include "features/dashboard/data/dashboard_figures.h"

#include <QDateTime>
#include <qcoro/qcorotask.h>

#include <memory>

class AppDatabase;
class Clock;

namespace db {
class Connection;
}

// Every figure of the home dashboard, read from the local tables on the database worker: it
// writes nothing and never asks the server. Each figure is one or a few aggregate queries
// (counts, sums grouped by day, hour, status or product, lists with a limit), so none reads a
// whole table into memory. No figure filters orders by status; sales returns count when
// approved. Days are whole local days (localdays), bounds bound as seconds.
class DashboardRepository
{
public:
    DashboardRepository(AppDatabase &database, std::shared_ptr<Clock> clock);

    QCoro::Task<DashboardStats> getStats();
    QCoro::Task<DashboardStatsWithTrend> getStatsWithTrend();
    // One entry per whole local day of the range (both sides given), the first day first.
    QCoro::Task<QList<DailyRevenue>> getWeeklyRevenue(LocalDayRange days);
    // The 24 hours of the day's calendar date, hour 0 first.
    QCoro::Task<QList<HourlyRevenue>> getHourlyRevenue(QDateTime day);
    // The five best by revenue over the last 30 days; a line whose product is gone counts
    // under its product id.
    QCoro::Task<QList<TopProductData>> getTopSellingProducts();
    // The last 30 days' orders per stored status ("" counts as "pending"), most frequent
    // first, equal counts in the order first met.
    QCoro::Task<QList<OrderStatusData>> getOrderStatusDistribution();
    // Active products holding less than 10, lowest first, at most 10.
    QCoro::Task<QList<Product>> getLowStockProducts();
    // Active products expiring after now and within 30 days, soonest first, at most 10.
    QCoro::Task<QList<Product>> getExpiringProducts();
    QCoro::Task<QList<Order>> getRecentOrders();

    // The synchronous reads the tasks run, at a given "now" (used by the benchmark).
    static DashboardStats statsAt(db::Connection &connection, const QDateTime &now);
    static DashboardStatsWithTrend statsWithTrendAt(db::Connection &connection, const QDateTime &now);
    static QList<DailyRevenue> weeklyRevenue(db::Connection &connection, const LocalDayRange &days);
    static QList<HourlyRevenue> hourlyRevenue(db::Connection &connection, const QDateTime &day);
    static QList<TopProductData> topSellingProductsAt(db::Connection &connection, const QDateTime &now);
    static QList<OrderStatusData> orderStatusDistributionAt(db::Connection &connection, const QDateTime &now);
    static QList<Product> lowStockProducts(db::Connection &connection);
    static QList<Product> expiringProductsAt(db::Connection &connection, const QDateTime &now);
    static QList<Order> recentOrders(db::Connection &connection);

private:
    AppDatabase &m_database;
    std::shared_ptr<Clock> m_clock;
};
