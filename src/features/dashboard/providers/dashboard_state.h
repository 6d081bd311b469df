#pragma once

#include "core/utils/timer_source.h"
#include "features/dashboard/providers/chart_selection.h"
#include "features/dashboard/providers/dashboard_figure.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class BaseCurrencySymbol;
class Clock;
class DashboardRepository;

// The home dashboard's figures and the sales trend card's selection, kept for the life of
// the application (QML's Dashboard). Each figure is computed once and kept; refresh() starts
// a full sync without waiting for it and computes every figure again from the local tables
// as they stand, so rows that sync brings in show at the next refresh. Moving the day or week
// computes that view's two series again. What the cards show beyond the figures (badges,
// totals, shares, pills, the amounts' texts in the base currency) is worked out here, so the
// screen only binds.
class DashboardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The QML singleton Dashboard")
    Q_PROPERTY(DashboardFigure *statsWithTrend READ statsWithTrend CONSTANT)
    Q_PROPERTY(DashboardFigure *recentOrders READ recentOrders CONSTANT)
    Q_PROPERTY(DashboardFigure *lowStock READ lowStock CONSTANT)
    Q_PROPERTY(DashboardFigure *expiringProducts READ expiringProducts CONSTANT)
    Q_PROPERTY(DashboardFigure *topProducts READ topProducts CONSTANT)
    Q_PROPERTY(DashboardFigure *orderStatus READ orderStatus CONSTANT)
    Q_PROPERTY(ChartSelection *selection READ selection CONSTANT)
    // The stats grid's figures (and todaySalesText); all zero when they could not be computed.
    Q_PROPERTY(QVariantMap stats READ stats NOTIFY statsChanged)
    // The sales trend card of the shown view (see trendView(); and totalText once computed).
    Q_PROPERTY(QVariantMap trend READ trend NOTIFY trendChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    struct Services
    {
        DashboardRepository &repository;
        // The symbol the amounts are written with; a change rewrites them.
        const BaseCurrencySymbol &currency;
        std::shared_ptr<Clock> clock;
        std::shared_ptr<TimerSource> timers;
        std::function<void()> startFullSync;
    };

    explicit DashboardState(Services services, QObject *parent = nullptr);
    ~DashboardState() override;

    DashboardFigure *statsFigure() const { return m_stats; }
    DashboardFigure *statsWithTrend() const { return m_statsWithTrend; }
    DashboardFigure *recentOrders() const { return m_recentOrders; }
    DashboardFigure *lowStock() const { return m_lowStock; }
    DashboardFigure *expiringProducts() const { return m_expiring; }
    DashboardFigure *topProducts() const { return m_topProducts; }
    DashboardFigure *orderStatus() const { return m_orderStatus; }
    DashboardFigure *hourlyRevenue() const { return m_hourly; }
    DashboardFigure *prevDayHourlyRevenue() const { return m_prevHourly; }
    DashboardFigure *weeklyRevenue() const { return m_weekly; }
    DashboardFigure *prevWeekRevenue() const { return m_prevWeekly; }
    ChartSelection *selection() const { return m_selection; }
    QVariantMap stats() const;
    QVariantMap trend() const;
    bool refreshing() const { return m_refreshTimer != nullptr; }

    // Starts a full sync and computes every figure again; `refreshing` holds for 300 ms.
    Q_INVOKABLE void refresh();

    // A stat card's change badge: shown unless exactly 0, up at 0 or more, the rounded
    // absolute percentage ("13%").
    Q_INVOKABLE static QVariantMap changeBadge(double change);
    // The labels of the trend chart's x axis in the layout's language: every third hour
    // ("12am", "3am", ...; "١٢ ص", "٣ ص", ... right to left) with empty texts between, or the
    // weekdays from Monday.
    Q_INVOKABLE static QStringList hourLabels(bool rightToLeft);
    Q_INVOKABLE static QStringList weekdayLabels(bool rightToLeft);
    // The number of orders of the status chart's list.
    Q_INVOKABLE static qint64 orderCount(const QVariantList &shares);
    // A status's colour in the status chart, and in the recent orders; invalid where the
    // theme's colour applies.
    Q_INVOKABLE static QColor chartStatusColor(const QString &status);
    Q_INVOKABLE static QColor orderStatusColor(const QString &status);
    // The shared named text of a status the screens translate, or empty: the stored text is
    // shown as it is.
    Q_INVOKABLE static QString statusTextName(const QString &status);

    // The trend card's values from its current and previous series: loading, failed,
    // values, previous (empty while not there), total, previousTotal, noData, pillShown,
    // badgeShown, badgeUp, badgeText ("25.0%").
    static QVariantMap trendView(const DashboardFigure &current, const DashboardFigure &previous);

    // Reads every figure again; the shown values stay until the new ones arrive.
    void invalidateAll();
    // Rows the stats count were stored (a sync's pages, an import): the stats are read again
    // at once, then at most once per followEvery while more come, so they follow the file as
    // pages arrive without a read per page.
    void countedRowsStored();
    static constexpr std::chrono::milliseconds followEvery{2000};

Q_SIGNALS:
    void statsChanged();
    void trendChanged();
    void refreshingChanged();

private:
    DashboardFigure *figure(DashboardFigure::Source source);

    Services m_services;
    ChartSelection *m_selection;
    DashboardFigure *m_stats;
    DashboardFigure *m_statsWithTrend;
    DashboardFigure *m_recentOrders;
    DashboardFigure *m_lowStock;
    DashboardFigure *m_hourly;
    DashboardFigure *m_prevHourly;
    DashboardFigure *m_weekly;
    DashboardFigure *m_prevWeekly;
    DashboardFigure *m_orderStatus;
    DashboardFigure *m_topProducts;
    DashboardFigure *m_expiring;
    std::unique_ptr<TimerSource::Timer> m_refreshTimer;
    std::unique_ptr<TimerSource::Timer> m_followTimer;
    bool m_followPending = false;
};
