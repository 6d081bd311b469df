#pragma once

#include "core/utils/money.h"

#include <QList>
#include <QString>

#include <optional>

// The figures of the home dashboard, as the repository computes them from the local tables.
// Amounts are net sales: order amounts minus approved sales returns.

struct DashboardStats
{
    // Orders created since the start of today, net of today's approved returns.
    Money todaySales;
    qint64 todayOrders = 0;
    qint64 totalProducts = 0; // active products, service items included
    qint64 totalCustomers = 0;
};

struct DashboardStatsWithTrend
{
    DashboardStats stats;
    // The last seven days, oldest first, today last.
    QList<Money> revenueTrend;
    QList<double> ordersTrend;
    // Today against yesterday, in percent.
    double revenueChange = 0;
    double ordersChange = 0;
};

// One day of a week; the day is the entry's position in its list.
struct DailyRevenue
{
    Money amount;
};

struct HourlyRevenue
{
    int hour = 0; // 0 to 23, local time
    Money amount;
};

struct TopProductData
{
    QString name;
    std::optional<QString> nameAr;
    qint64 quantity = 0;
    Money revenue;
};

struct OrderStatusData
{
    QString status;
    qint64 count = 0;
    double percentage = 0; // 0 to 100
};

namespace dashboard {

// The change of `current` against `previous` in percent; a previous value not above 0 gives
// 100 when the current one is above 0, else 0.
double percentChange(double current, double previous);

} // namespace dashboard
