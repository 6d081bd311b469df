// What the dashboard's cards show beyond the stored figures: the chart selection with its
// steps and labels, the change badges, the trend total pill, the axis labels and scales, and
// the refresh that starts a sync and computes the figures again.

#include "core/sync/sync_state_controller.h"
#include "dashboard_fixture.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"
#include "features/dashboard/dashboard_module.h"
#include "features/dashboard/providers/dashboard_state.h"
#include "features/dashboard/ui/charts/donut_chart_item.h"
#include "features/dashboard/ui/charts/trend_chart_item.h"
#include "support/manual_timer_source.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The list is passed by value, so the coroutine frame holds its own copy and the caller's list may
// go away before the task is read.
QCoro::Task<QVariantList> ready(QVariantList values)
{
    co_return values;
}

// A figure holding `values` (none: still loading).
std::unique_ptr<DashboardFigure> figureOf(std::optional<QVariantList> values)
{
    // The callback copies the optional instead of referring to it, because the figure is returned
    // and outlives this function's parameter. Without values it never calls show, so the figure
    // stays loading for as long as the test holds it.
    auto figure = std::make_unique<DashboardFigure>([values](DashboardFigure &f) {
        if (values)
            f.show(ready(*values), [](const QVariantList &list) { return list; });
    });
    // A figure without values is not waited for, since it would only run into the wait's timeout.
    // A failed wait is just a warning: QVERIFY returns without a value and so cannot be used in a
    // function that returns one. The caller's own comparisons then fail.
    if (values)
        if (!QTest::qWaitFor([&figure] { return figure->isReady(); }))
            qWarning("The figure did not become ready");
    return figure;
}

} // namespace

// The tests come in two kinds. Some call static functions or chart items with plain values and
// need no database; the others run a DashboardState over a DashboardFixture, where figures arrive
// through the event loop. There the QTRY macros wait for a result, while a plain QCOMPARE or
// QVERIFY right after a call checks what holds before the event loop runs again.
class TestDashboardState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectionStarts_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<QDateTime>("week");
        const auto at = [](int day, int hour, int minute) {
            return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC);
        };
        // A week starts on its Monday: 9 December 2026 is a Wednesday, so its week starts on the
        // 7th at 00:00.
        QTest::newRow("wednesday") << at(9, 10, 0) << at(9, 0, 0) << at(7, 0, 0);
        QTest::newRow("monday") << at(7, 8, 0) << at(7, 0, 0) << at(7, 0, 0);
        // Sunday is the last day of its week, so even a minute before midnight the 13th still
        // belongs to the week begun on the 7th, not to the one starting on the 14th.
        QTest::newRow("sunday 23:59") << at(13, 23, 59) << at(13, 0, 0) << at(7, 0, 0);
    }
    void selectionStarts()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, day);
        QFETCH(QDateTime, week);
        const ChartSelection selection(std::make_shared<FixedClock>(now));
        QCOMPARE(selection.selectedDay(), day);
        QCOMPARE(selection.selectedWeek(), week);
    }

    void selectionSteps()
    {
        // The 13th is a Sunday, the last day of the current week, so both the day and the week
        // start at the newest position they can have.
        auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 12, 13), QTime(14, 5), Qt::UTC));
        ChartSelection selection(clock);
        QCOMPARE(selection.dayLabel(), ChartSelection::Today);
        QVERIFY(!selection.canGoNext());
        // At today a step forward is ignored rather than refused with an error: the label stays
        // Today, so no future day can be reached.
        selection.next();
        QCOMPARE(selection.dayLabel(), ChartSelection::Today);
        selection.previous();
        QCOMPARE(selection.dayLabel(), ChartSelection::Yesterday);
        QVERIFY(selection.canGoNext());
        selection.previous();
        QCOMPARE(selection.dayLabel(), ChartSelection::OtherDay);
        // Two steps back from the 13th give the 11th, at midnight and not at the clock's 14:05.
        QCOMPARE(selection.selectedDay(), QDateTime(QDate(2026, 12, 11), QTime(0, 0), Qt::UTC));

        selection.setPeriod(ChartSelection::WeekView);
        // The 11th and the 13th lie in the same week, so the current week shows and there is no
        // later one to go to.
        QCOMPARE(selection.weekLabel(), QStringLiteral("7/12 - 13/12"));
        QVERIFY(!selection.canGoNext());
        selection.previous();
        // Seven days before Monday 7/12 is 30/11, so the label crosses a month's end. Day and
        // month are written without leading zeros.
        QCOMPARE(selection.weekLabel(), QStringLiteral("30/11 - 6/12"));
        QVERIFY(selection.canGoNext());
        // Past midnight the shown day stays, now yesterday's.
        selection.setPeriod(ChartSelection::DayView);
        clock->set(clock->now().addDays(2));
        // The clock now stands at the 15th, yet the 11th stays selected. This also shows that the
        // step back in the week view moved the week alone and left the day where it was.
        QCOMPARE(selection.selectedDay(), QDateTime(QDate(2026, 12, 11), QTime(0, 0), Qt::UTC));
    }

    void changeBadge_data()
    {
        QTest::addColumn<double>("change");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("text");
        // Whether the badge shows depends on the exact change, not on the rounded text: 0.4 reads
        // as 0% and is still shown as a rise.
        QTest::newRow("small rise") << 0.4 << true << true << QStringLiteral("0%");
        // The text carries the rounded size without its sign, -12.6 giving 13%; the direction is
        // told by "up" alone.
        QTest::newRow("fall") << -12.6 << true << false << QStringLiteral("13%");
        // Only a change of exactly 0 hides the badge, and "up" is then still true because 0 does
        // not count as a fall.
        QTest::newRow("no change") << 0.0 << false << true << QStringLiteral("0%");
        QTest::newRow("from nothing") << 100.0 << true << true << QStringLiteral("100%");
    }
    void changeBadge()
    {
        QFETCH(double, change);
        const QVariantMap badge = DashboardState::changeBadge(change);
        // QTEST compares with the current row's column of the given name, which is why the
        // expected values are not fetched above.
        QTEST(badge.value(QStringLiteral("shown")).toBool(), "shown");
        QTEST(badge.value(QStringLiteral("up")).toBool(), "up");
        QTEST(badge.value(QStringLiteral("text")).toString(), "text");
    }

    void totalPill_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("previous");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("text");
        // The change is measured against the previous total: (500 - 400) / 400 is 25.0%, with one
        // decimal, unlike the whole percentages of changeBadge.
        QTest::newRow("up") << 500.0 << 400.0 << true << true << true << QStringLiteral("25.0%");
        QTest::newRow("down") << 300.0 << 400.0 << true << true << false << QStringLiteral("25.0%");
        // With a previous total of 0 there is nothing to divide by: the pill shows the total, but
        // the badge is left out and its text falls back to 0.0%.
        QTest::newRow("nothing before") << 100.0 << 0.0 << true << false << true << QStringLiteral("0.0%");
        // The pill goes away only when both totals are 0; in the next row a previous total of 100
        // is enough to keep it.
        QTest::newRow("nothing at all") << 0.0 << 0.0 << false << false << true << QStringLiteral("0.0%");
        QTest::newRow("nothing now") << 0.0 << 100.0 << true << true << false << QStringLiteral("100.0%");
        // A total below zero can fall by more than everything: (-50 - 100) / 100 is -150%, written
        // as 150.0% with "up" false.
        QTest::newRow("returns above sales") << -50.0 << 100.0 << true << true << false << QStringLiteral("150.0%");
    }
    void totalPill()
    {
        QFETCH(double, current);
        QFETCH(double, previous);
        // Spread over the hours: the totals are sums of the series.
        QVariantList now(24, 0.0);
        // Each half is exact in a double, so the two add up to the total again without a rounding
        // error.
        now[3] = current / 2;
        now[20] = current / 2;
        QVariantList before(24, 0.0);
        before[10] = previous;
        const auto currentFigure = figureOf(now);
        const auto previousFigure = figureOf(before);
        const QVariantMap view = DashboardState::trendView(*currentFigure, *previousFigure);
        QCOMPARE(view.value(QStringLiteral("total")).toDouble(), current);
        QTEST(view.value(QStringLiteral("pillShown")).toBool(), "pill");
        QTEST(view.value(QStringLiteral("badgeShown")).toBool(), "badge");
        QTEST(view.value(QStringLiteral("badgeUp")).toBool(), "up");
        QTEST(view.value(QStringLiteral("badgeText")).toString(), "text");
        // A total of 0 or less counts as no data, even when the pill and badge show, as in
        // "nothing now" and "returns above sales".
        QCOMPARE(view.value(QStringLiteral("noData")).toBool(), current <= 0);
    }

    // A previous series still loading draws no dashed line and counts as 0; a current one
    // still loading shows nothing but the spinner.
    void trendWhileLoading()
    {
        // This figure never receives a task, so it stays loading through both calls and can stand
        // first for the previous and then for the current series.
        const auto loading = figureOf(std::nullopt);
        const auto data = figureOf(QVariantList{1.0, 2.0});
        QVariantMap view = DashboardState::trendView(*data, *loading);
        QCOMPARE(view.value(QStringLiteral("previous")).toList().size(), 0);
        QCOMPARE(view.value(QStringLiteral("previousTotal")).toDouble(), 0.0);
        view = DashboardState::trendView(*loading, *data);
        QVERIFY(view.value(QStringLiteral("loading")).toBool());
        // The keys of the finished view are absent, not false, while the current series loads,
        // whatever the state of the previous one.
        QVERIFY(!view.contains(QStringLiteral("pillShown")));
    }

    // Every third hour in the layout's language (right to left: the screen's digits and its
    // morning and evening marks), and the weekdays from Monday.
    void axisLabels_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QString>("monday");
        QTest::addColumn<QString>("sunday");
        QTest::newRow("left to right") << false << QStringList{"12am", "3am", "6am", "9am", "12pm", "3pm", "6pm", "9pm"}
                                       << "Mon"
                                       << "Sun";
        QTest::newRow("right to left") << true << QStringList{"١٢ ص", "٣ ص", "٦ ص", "٩ ص", "١٢ م", "٣ م", "٦ م", "٩ م"}
                                       << "الاثنين"
                                       << "الأحد";
    }
    void axisLabels()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QStringList, hours);
        QFETCH(QString, monday);
        QFETCH(QString, sunday);
        QStringList shown = DashboardState::hourLabels(rightToLeft);
        // The list has one entry for each hour, blank where no label is due, so that an index is
        // also the hour. The blanks are removed below to compare the eight texts.
        QCOMPARE(shown.size(), 24);
        // A null QString equals an empty one, so this removes blanks of either kind.
        shown.removeAll(QString());
        QCOMPARE(shown, hours);
        QCOMPARE(DashboardState::weekdayLabels(rightToLeft).first(), monday);
        QCOMPARE(DashboardState::weekdayLabels(rightToLeft).size(), 7);
        QCOMPARE(DashboardState::weekdayLabels(rightToLeft).last(), sunday);
    }

    void scale_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariantList>("previous");
        QTest::addColumn<double>("top");
        // The top never drops below 1: a largest value of 0.5 with its headroom would give less,
        // and the axis stays at 1.
        QTest::newRow("sparkline below 1") << true << QVariantList{0.5, 0.2} << QVariantList{} << 1.0;
        // A compact chart leaves a fifth above its largest value: 10 gives 12.
        QTest::newRow("sparkline") << true << QVariantList{10.0, 5.0} << QVariantList{} << 12.0;
        QTest::newRow("trend below 1") << false << QVariantList{0.5} << QVariantList{} << 1.0;
        // The full chart leaves a quarter: 1000 gives 1250. In the next row the previous series
        // holds the larger value, so 2000 sets the top at 2500 and the dashed line stays inside
        // the plot.
        QTest::newRow("trend") << false << QVariantList{1000.0, 10.0} << QVariantList{} << 1250.0;
        QTest::newRow("trend, previous larger") << false << QVariantList{10.0} << QVariantList{2000.0} << 2500.0;
    }
    void scale()
    {
        QFETCH(bool, compact);
        QFETCH(QVariantList, values);
        QFETCH(QVariantList, previous);
        TrendChartItem chart;
        // The property is set by its name at run time, so renaming it in the chart would still
        // compile here and show only as wrong results in the compact rows.
        chart.setProperty("compact", compact);
        chart.setValues(values);
        chart.setPrevious(previous);
        QTEST(chart.axisTop(), "top");
    }

    // The hour labels below the sales trend never run together: at desktop width every third
    // hour shows, and a phone's chart (wider Arabic labels) leaves some out, never two in a row.
    void hourLabelsKeepApart_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<double>("width");
        for (const bool rtl : {false, true}) {
            const char *language = rtl ? "Arabic" : "English";
            QTest::addRow("%s, desktop", language) << rtl << 900.0;
            QTest::addRow("%s, phone", language) << rtl << 340.0;
            QTest::addRow("%s, narrow", language) << rtl << 260.0;
        }
    }
    void hourLabelsKeepApart()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(double, width);
        TrendChartItem chart;
        chart.setSize(QSizeF(width, 240));
        chart.setValues(QVariantList(24, 1.0));
        const QStringList labels = DashboardState::hourLabels(rightToLeft);
        chart.setProperty("xLabels", labels);
        const QList<int> shown = chart.shownXLabels();
        // The gaps below are measured in this font, so it has to match the one the chart uses for
        // its labels; otherwise the 12 px would be checked against other widths.
        QFont font;
        font.setPointSizeF(9);
        font.setWeight(QFont::Medium);
        const QFontMetricsF metrics(font);
        const QRectF area = chart.plotArea();
        // Gives the left and right edge of label i, centred on its point. The 24 points have 23
        // gaps between them, hence the division by 23: in a plot 690 px wide an hour takes 30 px,
        // and hour 3 lies 90 px from the left.
        const auto span = [&](int i) {
            const double x = area.left() + area.width() * i / 23;
            const double half = metrics.horizontalAdvance(labels.at(i)) / 2;
            return std::pair(x - half, x + half);
        };
        // Checked before first() is called, which must not be used on an empty list.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), 0);
        for (qsizetype k = 1; k < shown.size(); ++k) {
            QVERIFY2(span(shown.at(k)).first - span(shown.at(k - 1)).second >= 12, qPrintable(labels.at(shown.at(k))));
            // Labels are due every 3 hours, so a step of 6 means one was left out, and a step of 9
            // would mean two in a row.
            QVERIFY(shown.at(k) - shown.at(k - 1) <= 6);
        }
        if (width > 800)
            QCOMPARE(shown, (QList<int>{0, 3, 6, 9, 12, 15, 18, 21}));
    }

    void topProductBars_data()
    {
        QTest::addColumn<QList<double>>("revenues");
        QTest::addColumn<QList<double>>("shares");
        // Each share is the revenue over the largest one, but at least 0.05 so that a bar stays
        // visible: 10 / 1000 is 0.01 and becomes 0.05.
        QTest::newRow("against the best") << QList<double>{1000, 500, 10} << QList<double>{1, 0.5, 0.05};
        // When the best revenue is itself 0 there is no ratio to take, and both bars get the least
        // share.
        QTest::newRow("best sold for nothing") << QList<double>{0, 0} << QList<double>{0.05, 0.05};
    }
    void topProductBars()
    {
        QFETCH(QList<double>, revenues);
        DashboardFixture f;
        f.order(QStringLiteral("o"), 0, f.todayAt(1));
        for (qsizetype i = 0; i < revenues.size(); ++i)
            f.line(QStringLiteral("o"), QStringLiteral("p%1").arg(i), 1, revenues.at(i));
        // Declared after the fixture, so it is destroyed before the fixture whose repository,
        // clock and timers it was given.
        DashboardState state(DashboardState::Services{.repository = f.repository(),
                                                      .currency = f.scope().module<CurrencyModule>().baseSymbol(),
                                                      .clock = f.scope().sharedClock(),
                                                      .timers = f.scope().sharedTimers(),
                                                      .startFullSync = [] {}});
        QTRY_VERIFY(state.topProducts()->isReady());
        QList<double> shares;
        for (const QVariant &row : state.topProducts()->value().toList())
            shares.append(row.toMap().value(QStringLiteral("share")).toDouble());
        // The lists are compared by position, so the products must come back in the order in which
        // their revenues are listed in the row.
        QTEST(shares, "shares");
    }

    // Sections start at the top and run clockwise around a hole of 52 px.
    void donutSections_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("section");
        // Values 3 and 1 split the circle into 270 and 90 degrees. This point is 40 px right of
        // and 40 px above the centre, so it lies at 45 degrees, about 57 px out: past the hole and
        // in the first section.
        QTest::newRow("right of the top") << QPointF(90 + 40, 90 - 40) << 0;
        // 60 px left of and 45 px above the centre is 75 px out at about 307 degrees, within the
        // second section's 270 to 360.
        QTest::newRow("left of the top") << QPointF(90 - 60, 90 - 45) << 1;
        QTest::newRow("centre") << QPointF(90, 90) << -1;
        // 89 px away on both axes is about 126 px from the centre, beyond the 90 px that a 180 px
        // item has room for, so no section is hit.
        QTest::newRow("outside") << QPointF(1, 1) << -1;
    }
    void donutSections()
    {
        QFETCH(QPointF, point);
        DonutChartItem donut;
        donut.setSize(QSizeF(180, 180));
        donut.setValues({3.0, 1.0});
        QTEST(donut.sectionAt(point), "section");
    }

    // The figures stay as computed until a refresh, which starts a sync, computes them all
    // again and holds the refreshing flag for 300 ms.
    void refresh()
    {
        DashboardFixture f;
        int syncs = 0;
        DashboardState state(DashboardState::Services{.repository = f.repository(),
                                                      .currency = f.scope().module<CurrencyModule>().baseSymbol(),
                                                      .clock = f.scope().sharedClock(),
                                                      .timers = f.scope().sharedTimers(),
                                                      .startFullSync = [&syncs] { ++syncs; }});
        // Both first reads must be over before anything is written; a read still under way could
        // pick up the new order, and the checks for 0 below would fail or prove nothing.
        QTRY_VERIFY(state.statsWithTrend()->isReady());
        QTRY_VERIFY(state.recentOrders()->isReady());
        QCOMPARE(state.stats().value(QStringLiteral("todayOrders")).toLongLong(), 0);
        f.order(QStringLiteral("new"), 12.5, f.todayAt(10));
        f.product(QStringLiteral("low"), 1);
        QCoreApplication::processEvents();
        QCOMPARE(state.stats().value(QStringLiteral("todayOrders")).toLongLong(), 0);

        state.refresh();
        // Counted without a wait: refresh has to call startFullSync before it returns, and exactly
        // once.
        QCOMPARE(syncs, 1);
        QVERIFY(state.refreshing());
        // The last figures stay while the new ones are computed.
        QCOMPARE(state.stats().value(QStringLiteral("todayOrders")).toLongLong(), 0);
        QTRY_COMPARE(state.stats().value(QStringLiteral("todayOrders")).toLongLong(), 1);
        // The sales need no wait of their own, since they come in the same stats as the order
        // count awaited above.
        QCOMPARE(state.stats().value(QStringLiteral("todaySales")).toDouble(), 12.5);
        QTRY_COMPARE(state.recentOrders()->value().toList().size(), 1);
        QTRY_COMPARE(state.lowStock()->value().toList().size(), 1);
        QTRY_COMPARE(state.trend().value(QStringLiteral("total")).toDouble(), 12.5);
        // The fixture's timers move only when advanced, so the flag cannot drop by itself, however
        // long the waits above took.
        f.test.timers().advance(300ms);
        QVERIFY(!state.refreshing());
    }

    // The cards' amounts come written: the sales, the trend's total and a top product's
    // revenue with the base currency's symbol, which they follow when it changes; a recent
    // order's amount without one.
    void amountTexts()
    {
        DashboardFixture f;
        f.order(QStringLiteral("o"), 1234.5, f.todayAt(1));
        f.line(QStringLiteral("o"), QStringLiteral("p"), 1, 1234.5);
        DashboardState state(DashboardState::Services{.repository = f.repository(),
                                                      .currency = f.scope().module<CurrencyModule>().baseSymbol(),
                                                      .clock = f.scope().sharedClock(),
                                                      .timers = f.scope().sharedTimers(),
                                                      .startFullSync = [] {}});
        // Gathers the four texts afresh on each call so that QTRY_COMPARE can poll it. A list
        // still without rows gives an empty text, since first() must not be called on it.
        const auto texts = [&state] {
            const auto first = [](DashboardFigure *figure, const QString &key) {
                const QVariantList rows = figure->value().toList();
                return rows.isEmpty() ? QString() : rows.first().toMap().value(key).toString();
            };
            return QStringList{state.stats().value(QStringLiteral("todaySalesText")).toString(),
                               state.trend().value(QStringLiteral("totalText")).toString(),
                               first(state.topProducts(), QStringLiteral("revenueText")),
                               first(state.recentOrders(), QStringLiteral("amountText"))};
        };
        QTRY_COMPARE(texts(), (QStringList{u"1,234.50"_s, u"1,234.50"_s, u"1,234.50"_s, u"1,234.50"_s}));
        // Set up only after the first texts have settled, so the signals it holds come from the
        // currency change and not from the first read.
        QSignalSpy stats(&state, &DashboardState::statsChanged);
        f.scope().module<CurrencyModule>().repository().loadFromServer(
            {nlohmann::ordered_json::parse(R"({"code": "SAR", "symbol": "SR", "exchange_rate": 1})")});
        QVERIFY(!stats.isEmpty());
        QTRY_COMPARE(texts(), (QStringList{u"SR1,234.50"_s, u"SR1,234.50"_s, u"SR1,234.50"_s, u"1,234.50"_s}));
    }

    // What a sync stored shows once the sync ends (the sign-in's first sync fills the shop
    // after the dashboard has read it empty); the stats follow its pages meanwhile, the
    // first stored at once, the later ones at most every followEvery, so 50,000 products in
    // the file never read as 0.
    void aSyncsPagesShowAsTheyAreStoredAndItsEndReadsEverything()
    {
        DashboardFixture f;
        // The module's own state is used here instead of one built from Services, because it is
        // the one that follows the sync state and the stored writes.
        DashboardState &state = f.scope().module<DashboardModule>().state();
        QTRY_VERIFY(state.statsWithTrend()->isReady());
        QTRY_VERIFY(state.recentOrders()->isReady());
        const auto stat = [&state](const char *key) { return state.stats().value(QLatin1String(key)).toLongLong(); };
        SyncState syncing;
        syncing.isSyncing = true;
        f.scope().syncState().publish(syncing);

        // The first write of the sync shows without any timer being advanced; it also starts the
        // pause that holds back the contact and the order written next.
        f.product(QStringLiteral("pulled-1"), 5);
        QTRY_COMPARE(stat("totalProducts"), 1);
        f.contact(QStringLiteral("pulled-customer"), true);
        f.order(QStringLiteral("pulled"), 20.0, f.todayAt(9));
        // Past the watchers of those writes: the next read waits for the pause.
        waitForTask(f.db().run([](db::Connection &) {}));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Still 0 although the write is stored and its watchers have run: the read waits for a
        // timer that has not been advanced yet.
        QCOMPARE(stat("totalCustomers"), 0);
        f.test.timers().advance(DashboardState::followEvery);
        QTRY_COMPARE(stat("totalCustomers"), 1);
        QTRY_COMPARE(stat("todayOrders"), 1);
        // During a sync only the stats follow the pages. The order is already counted in
        // todayOrders, while the recent orders wait for the sync's end.
        QVERIFY(state.recentOrders()->value().toList().isEmpty());

        // A default SyncState is not syncing, so publishing it ends the sync and has everything
        // read again.
        f.scope().syncState().publish(SyncState{});
        QTRY_COMPARE(state.recentOrders()->value().toList().size(), 1);
    }

    // A sale stored on the device shows without a refresh: the orders written outside a sync
    // read the figures again, the recent orders with them.
    void aLocalSaleReadsTheFiguresAgain()
    {
        DashboardFixture f;
        DashboardState &state = f.scope().module<DashboardModule>().state();
        QTRY_VERIFY(state.statsWithTrend()->isReady());
        QTRY_VERIFY(state.recentOrders()->isReady());
        QCOMPARE(state.stats().value(QStringLiteral("todayOrders")).toLongLong(), 0);
        // No sync is published and no timer advanced, so the figures must follow this write by
        // themselves.
        f.order(QStringLiteral("sold-here"), 20.0, f.todayAt(9));
        QTRY_COMPARE(state.stats().value(QStringLiteral("todayOrders")).toLongLong(), 1);
        QTRY_COMPARE(state.recentOrders()->value().toList().size(), 1);
    }

    // Moving the day computes that day's series again; the stats stay as they were.
    void movingTheDay()
    {
        DashboardFixture f;
        // Ten hours before today's start is 14:00 yesterday, so the order falls in the previous
        // series while today is selected.
        f.order(QStringLiteral("yesterday"), 40, f.todayAt(-10));
        DashboardState state(DashboardState::Services{.repository = f.repository(),
                                                      .currency = f.scope().module<CurrencyModule>().baseSymbol(),
                                                      .clock = f.scope().sharedClock(),
                                                      .timers = f.scope().sharedTimers(),
                                                      .startFullSync = [] {}});
        QTRY_COMPARE(state.trend().value(QStringLiteral("previousTotal")).toDouble(), 40.0);
        QCOMPARE(state.trend().value(QStringLiteral("total")).toDouble(), 0.0);
        state.selection()->previous();
        // The move has to put the trend into loading at once; otherwise today's figures would
        // stand under yesterday's label until the read ends.
        QVERIFY(state.trend().value(QStringLiteral("loading")).toBool());
        // The 40 that was the previous total is now the selected day's own.
        QTRY_COMPARE(state.trend().value(QStringLiteral("total")).toDouble(), 40.0);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included after it, as
// below; without it the test's meta-object would be missing at link time.
LEDROVA_TEST_MAIN(TestDashboardState)

#include "tst_dashboard_state.moc"
