/*
 * Loads the day's order figures through the orders module and gives them out as texts. begin() and
 * reload() share one read, and its result or its failure ends in setFigures(), which tells the
 * readers.
 */
#include "features/orders/providers/today_order_stats_state.h"

#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "features/orders/orders_module.h"

TodayOrderStatsState::TodayOrderStatsState(QObject *parent) : FutureState(parent)
{
    // The callback in reload() takes only figures that were read, so a failure is caught here
    // through the status and clears the old ones.
    connect(this, &FutureState::statusChanged, this, [this] {
        if (status() == Failed)
            setFigures(std::nullopt);
    });
}

void TodayOrderStatsState::begin()
{
    reload();
}

QString TodayOrderStatsState::countText() const
{
    return QString::number(m_figures ? m_figures->orderCount : 0);
}

QString TodayOrderStatsState::revenueText() const
{
    return m_figures ? Formatters::amount(m_figures->totalRevenue) : QStringLiteral("0");
}

QString TodayOrderStatsState::averageText() const
{
    return m_figures ? Formatters::amount(m_figures->averageOrder) : QStringLiteral("0");
}

void TodayOrderStatsState::reload()
{
    load(scope().module<OrdersModule>().orderRepository().getTodayStats(),
         [this](TodayOrderStats figures) { setFigures(figures); });
}

void TodayOrderStatsState::setFigures(std::optional<TodayOrderStats> figures)
{
    m_figures = figures;
    // Emitted even when the figures are equal, so each reload refreshes the texts.
    Q_EMIT figuresChanged();
}
