/*
 * Prepares the daily sales figures as texts, chart bars and day cards for the screen. The
 * constructor sets the range to the current month, and read() later queries the days of that range
 * and passes show() a callback that rebuilds everything from one result. Bars and cards come from
 * the same list of days, but barsOf limits and reverses it while the cards keep its order.
 */
#include "features/reports/providers/daily_sales_state.h"

#include "core/utils/clock.h"
#include "features/receipts/data/receipt_data.h"
#include "features/reports/data/daily_sales.h"
#include "features/reports/providers/report_text.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using reporttext::plainAmount;

// The stored methods' labels (as the receipts name them) in the active language; any other
// method is shown as stored.
[[maybe_unused]] constexpr const char *methodLabels[] = {
    QT_TRANSLATE_NOOP("DailySalesReport", "Cash"),
    QT_TRANSLATE_NOOP("DailySalesReport", "Card"),
    QT_TRANSLATE_NOOP("DailySalesReport", "Bank Transfer"),
};

// The label is used as a translation key, so it must match a string marked above under the same
// "DailySalesReport" context. When no translation is found, Qt returns the key itself, which is
// how other methods stay readable.
QString methodLabel(const QString &method)
{
    return QCoreApplication::translate("DailySalesReport", receipts::paymentMethodLabel(method).toUtf8().constData());
}

QVariantList paymentsOf(const DailySalesEntry &day)
{
    QVariantList payments;
    for (const PaymentMethodBreakdown &payment : day.payments)
        payments.append(QVariantMap{
            {QStringLiteral("label"), methodLabel(payment.method)},
            {QStringLiteral("value"), QStringLiteral("%1 (%2)").arg(plainAmount(payment.total)).arg(payment.count)},
        });
    return payments;
}

// Weekday and month in the screen's language: "Wed, Dec 16", in Arabic its own names and digits.
QString cardDateText(const QDate &day)
{
    // The layout direction stands in for the language here: right to left selects Arabic, anything
    // else English, whatever the system locale is.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return QLocale(QLocale::Arabic).toString(day, QStringLiteral("ddd، d MMM"));
    return QLocale(QLocale::English).toString(day, QStringLiteral("ddd, MMM d"));
}

QVariantList barsOf(const DailySalesData &data)
{
    Money top;
    // The peak is taken over all the days, not just those charted, so a higher day outside the
    // chart still makes the visible bars shorter.
    for (const DailySalesEntry &day : data.days)
        top = std::max(top, day.netSales);
    QVariantList bars;
    const qsizetype shown = std::min<qsizetype>(data.days.size(), DailySalesReport::chartDays);
    // Takes the first entries of the list but walks them backwards, so entry 0 becomes the last
    // bar; three days are read as 2, 1, 0. The index is signed so that it can pass below 0 and end
    // the loop, and an empty list gives no bars.
    for (qsizetype index = shown - 1; index >= 0; --index) {
        const DailySalesEntry &day = data.days.at(index);
        // With a peak of 200.00, a day of 50.00 gives 5000 / 20000, a quarter of barMaxHeight. The
        // test on `top` avoids dividing by zero, and the clamp below raises zero or negative days
        // to barMinHeight.
        const double height =
            top.isPositive() ? double(day.netSales.cents()) / double(top.cents()) * DailySalesReport::barMaxHeight : 0;
        bars.append(QVariantMap{
            {QStringLiteral("dayOfMonth"), QString::number(day.date.day())},
            {QStringLiteral("height"),
             std::clamp(height, DailySalesReport::barMinHeight, DailySalesReport::barMaxHeight)},
            {QStringLiteral("tip"), reporttext::dayText(day.date) + QLatin1Char('\n') + plainAmount(day.netSales)},
        });
    }
    return bars;
}

} // namespace

// The base class gets a copy of the clock pointer; it is initialized before m_clock, so the move
// afterwards does not leave it with an empty one.
DailySalesReport::DailySalesReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    LedgerReport(database, clock, parent),
    m_clock(std::move(clock))
{
    // The range this month so far, set before anything reads it.
    const QDate today = range()->latestDay();
    // Holds back the range's signals until the constructor ends, so setting the first range does
    // not announce a change. On 16 December the range becomes 1 to 16 December.
    const QSignalBlocker quiet(range());
    range()->setRange(QDate(today.year(), today.month(), 1), today);
}

void DailySalesReport::read()
{
    // The clock's time is converted to local time before the date is taken; near midnight the date
    // could otherwise be a neighbouring day.
    show(dailysales::get(m_database, range()->daysOfYearTo(m_clock->now().toLocalTime().date())),
         [this](DailySalesData data) {
             m_totalSales = plainAmount(data.totalSales);
             m_orderCount = QString::number(data.totalOrders);
             m_averageOrder = plainAmount(data.averageOrder());
             m_totalTax = plainAmount(data.totalTax);
             m_bars = barsOf(data);
             // Cleared so that a repeated read replaces the cards instead of adding to them.
             m_days.clear();
             for (const DailySalesEntry &day : data.days)
                 m_days.append(QVariantMap{
                     {QStringLiteral("dateText"), cardDateText(day.date)},
                     {QStringLiteral("orderCount"), QString::number(day.orderCount)},
                     {QStringLiteral("netSales"), plainAmount(day.netSales)},
                     {QStringLiteral("tax"), plainAmount(day.netTax)},
                     {QStringLiteral("discount"), plainAmount(day.discount)},
                     {QStringLiteral("average"), plainAmount(day.averageOrder())},
                     {QStringLiteral("payments"), paymentsOf(day)},
                 });
         });
}
