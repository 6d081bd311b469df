/*
 * Turns the repository's rows into the maps and lists QML binds to, and decides when each is read
 * again. Every figure holds a source that starts a repository read and hands the result to a
 * converter; the hourly and weekly series then pass through trendView for the trend card. A new
 * day or week restarts two series, a refresh invalidates all the figures, and newly stored rows
 * invalidate just the two stats figures at a limited rate. Texts with the currency symbol are
 * added on each call of stats() and trend(), except the top products', which are written at
 * conversion.
 */
#include "features/dashboard/providers/dashboard_state.h"

#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/utils/clock.h"
#include "core/utils/formatters.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "features/currency/providers/base_currency_symbol.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/orders/data/order_number.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kSecondsInDay = 24 * 60 * 60;
// How long refreshing() stays true, whatever time the reads or the sync take.
constexpr auto kRefreshHold = 300ms;
constexpr double kSmallestBar = 0.05;
// The limit itself counts: a quantity of 3 is critical, 3.5 is not.
constexpr double kCriticalStock = 3;
constexpr qint64 kSoonDays = 7;

const QColor green(0x22, 0xC5, 0x5E);
const QColor amber(0xF5, 0x9E, 0x0B);
const QColor red(0xEF, 0x44, 0x44);
const QColor blue(0x3B, 0x82, 0xF6);
const QColor slate(0x94, 0xA3, 0xB8);
const QColor orange(0xFF, 0x98, 0x00);

bool isPositive(double value)
{
    return value > 0;
}

QVariantList numbers(const QList<Money> &amounts)
{
    QVariantList list;
    for (Money amount : amounts)
        list.append(amount.toDouble());
    return list;
}

QVariantList numbers(const QList<double> &values)
{
    QVariantList list;
    for (double value : values)
        list.append(value);
    return list;
}

// The way back from numbers(): a figure's stored value becomes plain doubles again. An invalid
// QVariant gives an empty list.
QList<double> numbersOf(const QVariant &value)
{
    QList<double> list;
    for (const QVariant &entry : value.toList())
        list.append(entry.toDouble());
    return list;
}

double total(const QList<double> &values)
{
    return money::sumOf(values).toDouble();
}

// Serves both stats figures and the zero fallback of stats(), so the map has the same keys in each
// case. An empty trend list makes its sparkline flag false.
QVariantMap statsValue(const DashboardStatsWithTrend &figures)
{
    return {
        {QStringLiteral("todaySales"), figures.stats.todaySales.toDouble()},
        {QStringLiteral("todayOrders"), figures.stats.todayOrders},
        {QStringLiteral("totalProducts"), figures.stats.totalProducts},
        {QStringLiteral("totalCustomers"), figures.stats.totalCustomers},
        {QStringLiteral("revenueTrend"), numbers(figures.revenueTrend)},
        {QStringLiteral("ordersTrend"), numbers(figures.ordersTrend)},
        // A sparkline needs a value above 0.
        {QStringLiteral("revenueSparkline"), std::ranges::any_of(figures.revenueTrend, &Money::isPositive)},
        {QStringLiteral("ordersSparkline"), std::ranges::any_of(figures.ordersTrend, isPositive)},
        {QStringLiteral("revenueBadge"), DashboardState::changeBadge(figures.revenueChange)},
        {QStringLiteral("ordersBadge"), DashboardState::changeBadge(figures.ordersChange)},
    };
}

// A missing name becomes an invalid QVariant, undefined in QML, and so stays distinct from a
// stored empty text.
QVariant nameArOf(const std::optional<QString> &nameAr)
{
    return nameAr ? QVariant(*nameAr) : QVariant();
}

QVariantList lowStockValue(const QList<Product> &products)
{
    QVariantList rows;
    for (const Product &product : products)
        rows.append(QVariantMap{{QStringLiteral("id"), product.id},
                                {QStringLiteral("name"), product.name},
                                {QStringLiteral("nameAr"), nameArOf(product.nameAr)},
                                {QStringLiteral("quantityText"), Formatters::plainNumber(product.quantity)},
                                {QStringLiteral("critical"), product.quantity <= kCriticalStock}});
    return rows;
}

// A product without an expiry date is measured as if it expired at now, which gives 0 days.
QVariantList expiringValue(const QList<Product> &products, const QDateTime &now)
{
    QVariantList rows;
    for (const Product &product : products) {
        // Whole days left, toward zero; a date passed since the read gives 0 or less.
        const qint64 daysLeft = now.secsTo(product.expiryDate.value_or(now)) / kSecondsInDay;
        // The two flags exclude each other: 0 or less is expired, 1 to 7 is soon, 8 or more is
        // neither. With 36 hours left, 129600 / 86400 gives 1, so soon; with 20 hours left it
        // gives 0, so expired.
        rows.append(QVariantMap{{QStringLiteral("id"), product.id},
                                {QStringLiteral("name"), product.name},
                                {QStringLiteral("nameAr"), nameArOf(product.nameAr)},
                                {QStringLiteral("daysLeft"), daysLeft},
                                {QStringLiteral("expired"), daysLeft < 1},
                                {QStringLiteral("soon"), daysLeft >= 1 && daysLeft <= kSoonDays}});
    }
    return rows;
}

QVariantList recentOrdersValue(const QList<Order> &orders)
{
    QVariantList rows;
    for (const Order &order : orders)
        rows.append(QVariantMap{{QStringLiteral("id"), order.id},
                                {QStringLiteral("title"), QLatin1Char('#') + orderNumberOf(order.id)},
                                {QStringLiteral("createdAt"), order.createdAt},
                                {QStringLiteral("amountText"), Formatters::amount(order.orderAmount)},
                                {QStringLiteral("status"), order.orderStatus},
                                {QStringLiteral("statusColor"), DashboardState::orderStatusColor(order.orderStatus)}});
    return rows;
}

QVariantList topProductsValue(const QList<TopProductData> &top, const BaseCurrencySymbol &currency)
{
    // Every bar is measured against the first product, so the list has to arrive best first; a
    // later product with more revenue would be cut to a share of 1.
    const Money best = top.isEmpty() ? Money() : top.first().revenue;
    QVariantList rows;
    for (const TopProductData &product : top) {
        // Revenues of 200.00 and 50.00 give shares of 1 and 0.25. When the best is 0 or less the
        // division is skipped, and the clamp below lifts the 0 to 0.05.
        const double share = best.isPositive() ? double(product.revenue.cents()) / double(best.cents()) : 0;
        rows.append(QVariantMap{{QStringLiteral("name"), product.name},
                                {QStringLiteral("nameAr"), nameArOf(product.nameAr)},
                                {QStringLiteral("quantity"), product.quantity},
                                {QStringLiteral("revenueText"), currency.amount(product.revenue.toDouble())},
                                {QStringLiteral("share"), std::clamp(share, kSmallestBar, 1.0)}});
    }
    return rows;
}

// Each percentage is rounded by itself, so the texts need not add up to 100: three equal shares
// show 33% each.
QVariantList orderStatusValue(const QList<OrderStatusData> &shares)
{
    QVariantList rows;
    for (const OrderStatusData &share : shares)
        rows.append(QVariantMap{{QStringLiteral("status"), share.status},
                                {QStringLiteral("count"), share.count},
                                {QStringLiteral("percentText"), QString::number(qRound(share.percentage)) + u'%'},
                                {QStringLiteral("color"), DashboardState::chartStatusColor(share.status)},
                                {QStringLiteral("textName"), DashboardState::statusTextName(share.status)}});
    return rows;
}

QVariantList hourlyValue(const QList<HourlyRevenue> &hours)
{
    QVariantList amounts;
    for (const HourlyRevenue &hour : hours)
        amounts.append(hour.amount.toDouble());
    return amounts;
}

QVariantList weeklyValue(const QList<DailyRevenue> &days)
{
    QVariantList amounts;
    for (const DailyRevenue &day : days)
        amounts.append(day.amount.toDouble());
    return amounts;
}

} // namespace

// A DashboardFigure runs its source in its own constructor, so whatever a source captures must
// exist by then; m_selection is therefore made in the initialiser list, after m_services, whose
// clock it needs. The repository and the currency are held by reference and must outlive this
// object, while the selection and the figures are its children and are deleted with it.
DashboardState::DashboardState(Services services, QObject *parent) :
    QObject(parent),
    m_services(std::move(services)),
    m_selection(new ChartSelection(m_services.clock, this))
{
    DashboardRepository &repository = m_services.repository;
    ChartSelection *selection = m_selection;
    const std::shared_ptr<Clock> clock = m_services.clock;
    // The plain stats are wrapped in the larger type so that statsValue can convert them too; the
    // trends and changes keep their defaults.
    m_stats = figure([&repository](DashboardFigure &f) {
        f.show(repository.getStats(), [](const DashboardStats &stats) {
            DashboardStatsWithTrend figures;
            figures.stats = stats;
            return statsValue(figures);
        });
    });
    m_statsWithTrend =
        figure([&repository](DashboardFigure &f) { f.show(repository.getStatsWithTrend(), statsValue); });
    m_recentOrders =
        figure([&repository](DashboardFigure &f) { f.show(repository.getRecentOrders(), recentOrdersValue); });
    m_lowStock = figure([&repository](DashboardFigure &f) { f.show(repository.getLowStockProducts(), lowStockValue); });
    // The selected day is read each time the source runs, not when the lambda is made, so a
    // restart after a step reads the new day.
    m_hourly = figure([&repository, selection](DashboardFigure &f) {
        f.show(repository.getHourlyRevenue(selection->selectedDay()), hourlyValue);
    });
    m_prevHourly = figure([&repository, selection](DashboardFigure &f) {
        f.show(repository.getHourlyRevenue(localdays::daysBefore(selection->selectedDay(), 1)), hourlyValue);
    });
    // The range includes both ends, so the Monday plus 6 days makes seven entries.
    m_weekly = figure([&repository, selection](DashboardFigure &f) {
        const QDate first = selection->selectedWeek().toLocalTime().date();
        f.show(repository.getWeeklyRevenue({.from = first, .to = first.addDays(6)}), weeklyValue);
    });
    // The same seven days one week earlier: for a selected week of 8/12 to 14/12 this reads 1/12
    // to 7/12.
    m_prevWeekly = figure([&repository, selection](DashboardFigure &f) {
        const QDate first = selection->selectedWeek().toLocalTime().date().addDays(-7);
        f.show(repository.getWeeklyRevenue({.from = first, .to = first.addDays(6)}), weeklyValue);
    });
    m_orderStatus = figure(
        [&repository](DashboardFigure &f) { f.show(repository.getOrderStatusDistribution(), orderStatusValue); });
    const BaseCurrencySymbol &currency = m_services.currency;
    m_topProducts = figure([&repository, &currency](DashboardFigure &f) {
        f.show(repository.getTopSellingProducts(),
               [&currency](const QList<TopProductData> &top) { return topProductsValue(top, currency); });
    });
    // The clock is asked when the products arrive, not when the read starts, so the days left are
    // counted from the moment the rows are built.
    m_expiring = figure([&repository, clock](DashboardFigure &f) {
        f.show(repository.getExpiringProducts(),
               [clock](const QList<Product> &products) { return expiringValue(products, clock->now()); });
    });

    // trend() depends on both the value and the status of these series. A failure can change the
    // status without a new value, so both signals have to announce it.
    for (DashboardFigure *series : {m_hourly, m_prevHourly, m_weekly, m_prevWeekly}) {
        connect(series, &DashboardFigure::valueChanged, this, &DashboardState::trendChanged);
        connect(series, &FutureState::statusChanged, this, &DashboardState::trendChanged);
    }
    // Switching the view reads nothing: the series of both views are kept, and trend() only picks
    // the other pair.
    connect(m_selection, &ChartSelection::periodChanged, this, &DashboardState::trendChanged);
    // Only the hourly pair depends on the day. It is restarted, not invalidated, so the old day's
    // bars are not shown under the new day's label.
    connect(m_selection, &ChartSelection::dayChanged, this, [this] {
        m_hourly->restart();
        m_prevHourly->restart();
    });
    connect(m_selection, &ChartSelection::weekChanged, this, [this] {
        m_weekly->restart();
        m_prevWeekly->restart();
    });
    connect(m_statsWithTrend, &DashboardFigure::valueChanged, this, &DashboardState::statsChanged);
    connect(m_statsWithTrend, &FutureState::statusChanged, this, &DashboardState::statsChanged);
    // stats() and trend() write the symbol on each call, so a signal is enough for them. The top
    // products' texts already contain the old symbol, so that figure has to be computed again.
    connect(&currency, &BaseCurrencySymbol::symbolChanged, this, [this] {
        Q_EMIT statsChanged();
        Q_EMIT trendChanged();
        m_topProducts->invalidate();
    });
}

DashboardState::~DashboardState() = default;

DashboardFigure *DashboardState::figure(DashboardFigure::Source source)
{
    return new DashboardFigure(std::move(source), this);
}

QVariantMap DashboardState::stats() const
{
    // A failed read shows zeros even when an older value is still held. While a new read is merely
    // running, the older value stays in use.
    QVariantMap stats = m_statsWithTrend->hasValue() && m_statsWithTrend->status() != FutureState::Failed
        ? m_statsWithTrend->value().toMap()
        : statsValue(DashboardStatsWithTrend{});
    stats.insert(QStringLiteral("todaySalesText"),
                 m_services.currency.amount(stats.value(QStringLiteral("todaySales")).toDouble()));
    return stats;
}

QVariantMap DashboardState::trend() const
{
    const bool week = m_selection->period() == ChartSelection::WeekView;
    QVariantMap view = trendView(week ? *m_weekly : *m_hourly, week ? *m_prevWeekly : *m_prevHourly);
    // trendView leaves the total out while loading or after a failure, and then there is no
    // totalText either.
    if (const auto total = view.constFind(QStringLiteral("total")); total != view.constEnd())
        view.insert(QStringLiteral("totalText"), m_services.currency.amount(total->toDouble()));
    return view;
}

QVariantMap DashboardState::trendView(const DashboardFigure &current, const DashboardFigure &previous)
{
    // Failure wins over loading and over a value kept from before. A series being read again with
    // a value still held is neither, so the card keeps its bars instead of going back to the
    // spinner.
    const bool failed = current.status() == FutureState::Failed;
    const bool loading = !failed && !current.hasValue();
    QVariantMap view{{QStringLiteral("loading"), loading}, {QStringLiteral("failed"), failed}};
    if (loading || failed)
        return view;
    const QList<double> values = numbersOf(current.value());
    // A previous series that is absent or failed does not hold the card back: it becomes an empty
    // list, its total is 0 and the badge is hidden.
    const QList<double> before =
        previous.hasValue() && previous.status() != FutureState::Failed ? numbersOf(previous.value()) : QList<double>();
    const double now = total(values);
    const double then = total(before);
    // Totals of 150 now and 120 before give (150 - 120) / 120 * 100 = 25, shown as "25.0%" and up.
    // Without a positive earlier total there is nothing to divide by, so the change is 0.
    const double change = then > 0 ? (now - then) / then * 100 : 0;
    view.insert(QStringLiteral("values"), numbers(values));
    view.insert(QStringLiteral("previous"), numbers(before));
    view.insert(QStringLiteral("total"), now);
    view.insert(QStringLiteral("previousTotal"), then);
    // Judged entry by entry and not by the total: amounts of 50 and -50 add up to 0 but still
    // count as data.
    view.insert(QStringLiteral("noData"), std::ranges::none_of(values, isPositive));
    // The pill needs a positive total in either period, the badge one in the earlier period, since
    // only then is the percentage meaningful.
    view.insert(QStringLiteral("pillShown"), now > 0 || then > 0);
    view.insert(QStringLiteral("badgeShown"), then > 0);
    view.insert(QStringLiteral("badgeUp"), change >= 0);
    view.insert(QStringLiteral("badgeText"), QString::number(std::abs(change), 'f', 1) + u'%');
    return view;
}

// The sync is only started here, and the reads that follow do not wait for its rows.
void DashboardState::refresh()
{
    m_services.startFullSync();
    invalidateAll();
    m_refreshTimer = m_services.timers->start(kRefreshHold, [this] {
        // refreshing() tests this pointer, so it is cleared before the signal; listeners asking in
        // response then get false.
        m_refreshTimer.reset();
        Q_EMIT refreshingChanged();
    });
    // Sent after the timer is stored, so listeners read true.
    Q_EMIT refreshingChanged();
}

void DashboardState::invalidateAll()
{
    for (DashboardFigure *figure : {m_stats, m_statsWithTrend, m_recentOrders, m_lowStock, m_hourly, m_prevHourly,
                                    m_weekly, m_prevWeekly, m_orderStatus, m_topProducts, m_expiring})
        figure->invalidate();
}

void DashboardState::countedRowsStored()
{
    // A running timer means the stats were read within the last interval, so further calls are
    // folded into one flag. Calls at 0, 0.5 and 1.5 seconds cause a read at 0 and a single one at
    // about 2 seconds.
    if (m_followTimer) {
        m_followPending = true;
        return;
    }
    m_stats->invalidate();
    m_statsWithTrend->invalidate();
    m_followTimer = m_services.timers->start(followEvery, [this] {
        // The timer has to be cleared first, or the call below would find it and merely set the
        // flag again. The exchange empties the flag as it reads it, so an interval without new
        // rows ends the cycle and the next call reads at once.
        m_followTimer.reset();
        if (std::exchange(m_followPending, false))
            countedRowsStored();
    });
}

// Visibility tests the unrounded change while the text is rounded: 12.6 gives "13%", and 0.3 is
// shown as "0%". The sign is carried by "up" alone, so -5 reads "5%" with up false.
QVariantMap DashboardState::changeBadge(double change)
{
    return {{QStringLiteral("shown"), change != 0},
            {QStringLiteral("up"), change >= 0},
            {QStringLiteral("text"), QString::number(qRound64(std::abs(change))) + u'%'}};
}

// Expects the rows orderStatusValue builds; an entry without a count adds 0.
qint64 DashboardState::orderCount(const QVariantList &shares)
{
    qint64 count = 0;
    for (const QVariant &share : shares)
        count += share.toMap().value(QStringLiteral("count")).toLongLong();
    return count;
}

// Returns one text for each of the 24 hours, blanks included, so a label's index is its hour:
// index 0 is "12am", 13 is empty, 15 is "3pm".
QStringList DashboardState::hourLabels(bool rightToLeft)
{
    QStringList labels;
    for (int hour = 0; hour < 24; ++hour) {
        if (hour % 3 != 0) {
            labels.append(QString());
            continue;
        }
        // On a 12-hour clock both midnight and noon leave a remainder of 0 and are written as 12;
        // the suffix tells them apart.
        const QString shown = QString::number(hour % 12 == 0 ? 12 : hour % 12);
        const bool morning = hour < 12;
        if (rightToLeft)
            labels.append(Formatters::arabicIndicDigits(shown)
                          + (morning ? QStringLiteral(" ص") : QStringLiteral(" م")));
        else
            labels.append(shown + (morning ? QStringLiteral("am") : QStringLiteral("pm")));
    }
    return labels;
}

// The order has to match the weekly series, which starts on the Monday that
// ChartSelection::thisWeek() finds.
QStringList DashboardState::weekdayLabels(bool rightToLeft)
{
    if (rightToLeft)
        return {QStringLiteral("الاثنين"), QStringLiteral("الثلاثاء"), QStringLiteral("الأربعاء"),
                QStringLiteral("الخميس"),  QStringLiteral("الجمعة"),   QStringLiteral("السبت"),
                QStringLiteral("الأحد")};
    return {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
            QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
}

// Letter case is ignored, so "Pending" and "pending" share a colour.
QColor DashboardState::chartStatusColor(const QString &status)
{
    const QString key = status.toLower();
    if (key == u"completed" || key == u"delivered")
        return green;
    if (key == u"pending")
        return amber;
    if (key == u"cancelled" || key == u"refunded")
        return red;
    if (key == u"processing")
        return blue;
    if (key == u"draft")
        return slate;
    return QColor();
}

// Differs from the chart's colours in two statuses: pending is orange instead of amber, and draft
// is left to the theme instead of slate. The rest is passed on.
QColor DashboardState::orderStatusColor(const QString &status)
{
    const QString key = status.toLower();
    if (key == u"pending")
        return orange;
    if (key == u"draft")
        return QColor();
    return chartStatusColor(key);
}

// The result is the lower-case key, so "Completed" gives "completed". Draft and refunded have a
// chart colour but no entry here, so they give an empty text.
QString DashboardState::statusTextName(const QString &status)
{
    const QString key = status.toLower();
    static const QStringList named{QStringLiteral("completed"), QStringLiteral("delivered"), QStringLiteral("pending"),
                                   QStringLiteral("cancelled"), QStringLiteral("processing")};
    return named.contains(key) ? key : QString();
}
