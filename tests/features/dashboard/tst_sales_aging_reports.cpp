// The aging report (buckets at their limits, the receivable and payable accounts' lines
// only, each contact netted across both, credit balances, reversed vouchers, returns booked
// without the contact, order) and the daily sales report (cancelled
// orders, approved returns on days with orders, local day bounds in zones with summer time),
// and the states that their screens show.

#include "features/reports/data/aging_report.h"
#include "features/reports/data/daily_sales.h"
#include "features/reports/providers/aging_report_state.h"
#include "features/reports/providers/daily_sales_state.h"
#include "sales_aging_fixture.h"
#include "support/test_environment.h"
#include "support/zone_for_test.h"

#include <QTest>

#include <ctime>

namespace {

// Checks the figures of two reports and the texts of the states built on them. Tests of the
// figures write vouchers, orders and returns through a fresh SalesAgingFixture, run the read to
// its end and compare one string made by shown(), so amounts, totals, order and absent entries are
// tested together. The two state tests seed a whole shop instead, wait for Ready and read the
// rows, cells and bars meant for a screen. The clock or the range is handed in, and tests about
// zones set the zone before building the local times they use, because day limits follow it.
const QString ar = QStringLiteral("AR");
const QString ap = QStringLiteral("AP");
const QString cash = QStringLiteral("CASH");
const QString sales = QStringLiteral("SALES");

// Two decimals with a point in any locale, so expected strings can be written out literally; a
// negative amount keeps its sign.
QString cents(Money amount)
{
    return QString::number(amount.toDouble(), 'f', 2);
}

// "name: current/31-60/61-90/90+ = total" per entry, then the totals.
QString shown(const AgingReportData &data)
{
    QStringList rows;
    // Entries keep the order the report gave them, so a comparison tests the sorting too.
    for (const AgingEntry &entry : data.entries)
        rows << QStringLiteral("%1: %2/%3/%4/%5 = %6")
                    .arg(entry.contactName, cents(entry.current), cents(entry.days31to60), cents(entry.days61to90),
                         cents(entry.days90Plus), cents(entry.total));
    // The totals are the report's own fields, not sums made here, so a total that disagrees with
    // its rows shows up. With no entries this is the whole text.
    rows << QStringLiteral("totals %1/%2/%3/%4 = %5")
                .arg(cents(data.totalCurrent), cents(data.total31to60), cents(data.total61to90),
                     cents(data.total90Plus), cents(data.grandTotal));
    return rows.join(QStringLiteral("; "));
}

// "date: count net tax discount avg [method total count, ...]" per day, then the totals.
QString shown(const DailySalesData &data)
{
    QStringList days;
    for (const DailySalesEntry &day : data.days) {
        QStringList payments;
        for (const PaymentMethodBreakdown &payment : day.payments)
            payments << QStringLiteral("%1 %2 %3").arg(payment.method, cents(payment.total)).arg(payment.count);
        // The first two arg() calls take %1 and %2; the call with several strings then fills %3 to
        // %7 in one pass.
        days << QStringLiteral("%1: %2 %3 %4 %5 %6 [%7]")
                    .arg(day.date.toString(Qt::ISODate))
                    .arg(day.orderCount)
                    .arg(cents(day.netSales), cents(day.netTax), cents(day.discount), cents(day.averageOrder()),
                         payments.join(QStringLiteral(", ")));
    }
    days << QStringLiteral("totals %1 %2 %3 %4")
                .arg(cents(data.totalSales), cents(data.totalTax))
                .arg(data.totalOrders)
                .arg(cents(data.averageOrder()));
    return days.join(QStringLiteral("; "));
}

// Waits for the read to finish, so tests stay sequential. `now` decides the buckets, which keeps
// them independent of the machine's clock.
AgingReportData agingOf(SalesAgingFixture &f, AgingType type, const QDateTime &now)
{
    return waitForTask(agingreport::get(f.db, type, now));
}

} // namespace

// Rows carry either the dates themselves or a scenario number that a switch turns into bookings.
// Some rows share a number to read the same bookings as receivables and as payables, so a change
// to one case can alter two expectations.
class TestSalesAgingReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One customer owing 100 on a voucher dated `daysBack` whole days (and `seconds` more)
    // before today's midnight; the four limits each side, a future date, and a day of the
    // week after a summer-time change (the limits are exact 24-hour days, not calendar days).
    void agingBucketLimits_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("back");
        QTest::addColumn<QString>("buckets");
        const QByteArray utc("UTC");
        // The hour shows that age is counted from the day's midnight: 13 November 00:00 is 30 days
        // old, though at 14:05 it lies 30 days and 14 hours back.
        const QDateTime now(QDate(2026, 12, 13), QTime(14, 5));
        // qint64 like the column, since QFETCH needs the exact type; that is also why the row for
        // today passes 0LL.
        const qint64 day = 86400;
        QTest::newRow("30 days: current") << utc << now << 30 * day << "100.00/0.00/0.00/0.00";
        // A limit belongs to the younger bucket: 13 November 00:00 is still current, and 12
        // November 23:59:59 is in 31-60. The next rows do the same at 14 October and 14 September.
        QTest::newRow("30 days and a second: 31-60") << utc << now << 30 * day + 1 << "0.00/100.00/0.00/0.00";
        QTest::newRow("60 days: 31-60") << utc << now << 60 * day << "0.00/100.00/0.00/0.00";
        QTest::newRow("60 days and a second: 61-90") << utc << now << 60 * day + 1 << "0.00/0.00/100.00/0.00";
        QTest::newRow("90 days: 61-90") << utc << now << 90 * day << "0.00/0.00/100.00/0.00";
        QTest::newRow("90 days and a second: 90+") << utc << now << 90 * day + 1 << "0.00/0.00/0.00/100.00";
        QTest::newRow("today: current") << utc << now << 0LL << "100.00/0.00/0.00/0.00";
        // The negative offset puts the voucher on 22 January 2027; a date after the clock's has no
        // bucket of its own and counts as current.
        QTest::newRow("in the future: current") << utc << now << -40 * day << "100.00/0.00/0.00/0.00";
        // 31 May at any hour: 1 May 00:00 is 30 days back, 30 April 23:59 is older.
        const QDateTime may31(QDate(2026, 5, 31), QTime(23, 30));
        QTest::newRow("1 May on 31 May") << utc << may31 << 30 * day << "100.00/0.00/0.00/0.00";
        QTest::newRow("30 April 23:59 on 31 May") << utc << may31 << 30 * day + 60 << "0.00/100.00/0.00/0.00";
        // Berlin: 29 March has 23 hours. The limits are calendar days, each at a local midnight:
        // 30 days before 10 April is 11 March 00:00, 30 days of 24 hours less one hour back
        // (30 days of seconds would end at 10 March 23:00, moving the debt a bucket).
        const QByteArray berlin("Europe/Berlin");
        // From 11 March 00:00 to 10 April 00:00 there are 719 hours, not 720, because of the short
        // day: 30 * 86400 - 3600 = 2588400 seconds.
        const QDateTime april10(QDate(2026, 4, 10), QTime(8, 0));
        QTest::newRow("Berlin, 30 days over the change")
            << berlin << april10 << 30 * day - 3600 << "100.00/0.00/0.00/0.00";
        QTest::newRow("Berlin, a second before") << berlin << april10 << 30 * day - 3600 + 1 << "0.00/100.00/0.00/0.00";
        // A full 720 hours back is 10 March 23:00, an hour past the limit.
        QTest::newRow("Berlin, 30 days of seconds") << berlin << april10 << 30 * day << "0.00/100.00/0.00/0.00";
    }
    void agingBucketLimits()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(qint64, back);
        QFETCH(QString, buckets);
        // Set before the local times below are built, and held in a named object that lives to the
        // end of the test; declared before the fixture, it also outlives it.
        const ZoneForTest inZone(zone);
        SalesAgingFixture f;
        f.accounts();
        f.contact(QStringLiteral("c"), QStringLiteral("Customer"), true, false);
        // The clock's day and times are local to the zone.
        const QDateTime localNow(now.date(), now.time());
        const QDateTime midnight = localNow.date().startOfDay();
        // Seconds are subtracted on the time line, so a clock change inside the span shifts the
        // local hour reached. The first account is debited and the second credited.
        f.voucher(QStringLiteral("c"), midnight.addSecs(-back), ar, sales, 100);
        QCOMPARE(shown(agingOf(f, AgingType::Receivables, localNow)),
                 QStringLiteral("Customer: %1 = 100.00; totals %1 = 100.00").arg(buckets));
    }

    // Which contacts and lines count, for each direction.
    void agingContacts_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<bool>("payables");
        QTest::addColumn<QString>("expected");
        // What shown() gives when no contact is listed.
        const QString none = QStringLiteral("totals 0.00/0.00/0.00/0.00 = 0.00");
        // 400.00 sold less 150.00 paid gives 250.00; the vouchers' other lines, on sales and cash,
        // must add nothing.
        QTest::newRow("a sale and its payment: only the receivable line counts")
            << 0 << false << "A: 250.00/0.00/0.00/0.00 = 250.00; totals 250.00/0.00/0.00/0.00 = 250.00";
        // A's 0.01 is missing from the totals as well, which would otherwise read 0.03: they cover
        // the contacts listed.
        QTest::newRow("0.01 is not listed, 0.02 is")
            << 1 << false << "B: 0.00/0.02/0.00/0.00 = 0.02; totals 0.00/0.02/0.00/0.00 = 0.02";
        QTest::newRow("a customer in credit is not listed") << 2 << false << none;
        QTest::newRow("a supplier's credits less debits")
            << 3 << true << "S: 500.00/0.00/0.00/0.00 = 500.00; totals 500.00/0.00/0.00/0.00 = 500.00";
        QTest::newRow("a supplier in debit is not listed") << 4 << true << none;
        // A payment falls in the bucket of its own date and isn't set against the older debt, so a
        // bucket can be negative: -200.00 + 500.00 = 300.00.
        QTest::newRow("a payment younger than the debt")
            << 5 << false << "A: -200.00/0.00/500.00/0.00 = 300.00; totals -200.00/0.00/500.00/0.00 = 300.00";
        QTest::newRow("drafts do not count") << 6 << false << none;
        // The reversed receipt and the voucher that undoes it both count, -300.00 and +300.00 in
        // the current bucket, which leaves the older 300.00.
        QTest::newRow("a reversed receipt leaves the debt as it was")
            << 7 << false << "A: 0.00/300.00/0.00/0.00 = 300.00; totals 0.00/300.00/0.00/0.00 = 300.00";
        // B is 1200.00 in credit and is left out of the totals too, so they stay at A's 900.00.
        QTest::newRow("largest first; one in credit skipped")
            << 8 << false << "A: 900.00/0.00/0.00/0.00 = 900.00; totals 900.00/0.00/0.00/0.00 = 900.00";
        QTest::newRow("by size, not by name") << 9 << false
                                              << "B: 0.00/0.00/0.00/700.00 = 700.00; A: 10.00/0.00/0.00/0.00 = 10.00; "
                                                 "totals 10.00/0.00/0.00/700.00 = 710.00";
        // Customer and supplier at once: netted across both accounts, as the server keeps its
        // balance; a receivable when it owes the shop on balance, a payable when owed.
        QTest::newRow("both roles, owing on balance: receivables")
            << 10 << false << "AB: 180.00/0.00/0.00/0.00 = 180.00; totals 180.00/0.00/0.00/0.00 = 180.00";
        QTest::newRow("both roles, owing on balance: payables") << 10 << true << none;
        // Paying the contact as a supplier debits the payable, which here adds to what it owes the
        // shop: 25.20 + 7.45 = 32.65.
        QTest::newRow("both roles, paid as a supplier: receivables")
            << 15 << false << "AB: 25.20/7.45/0.00/0.00 = 32.65; totals 25.20/7.45/0.00/0.00 = 32.65";
        QTest::newRow("both roles, paid as a supplier: payables") << 15 << true << none;
        // For payables the signs turn: the shop owes 100.00 from the older voucher, and the 25.20
        // sold to the contact comes off in the current bucket, leaving 74.80.
        QTest::newRow("both roles, owed on balance: payables")
            << 16 << true << "AB: -25.20/100.00/0.00/0.00 = 74.80; totals -25.20/100.00/0.00/0.00 = 74.80";
        QTest::newRow("both roles, owed on balance: receivables") << 16 << false << none;
        // A return the server books on a voucher naming no contact moves the balance on the
        // return's date, not before every line.
        QTest::newRow("a purchase return by its date")
            << 17 << true << "S: -30.00/100.00/0.00/0.00 = 70.00; totals -30.00/100.00/0.00/0.00 = 70.00";
        // 50.00 brought forward + 100.00 - 30.00 = 120.00. The return and its voucher stand for
        // the same 30.00; taken twice they would give 90.00.
        QTest::newRow("a purchase return on the supplier's voucher counts once")
            << 18 << true << "S: -30.00/100.00/0.00/50.00 = 120.00; totals -30.00/100.00/0.00/50.00 = 120.00";
        QTest::newRow("a sales return refunded to the receivable by its date")
            << 19 << false << "A: -40.00/100.00/0.00/0.00 = 60.00; totals -40.00/100.00/0.00/0.00 = 60.00";
        // S has the supplier role alone, so a line on the receivable doesn't make it a customer to
        // list.
        QTest::newRow("a supplier's receivable lines are not a customer's") << 11 << false << none;
        // What a contact owed or was owed before the vouchers the device holds (its balance
        // less their lines) is older than all of them.
        QTest::newRow("a customer's balance brought forward")
            << 12 << false << "A: 100.00/0.00/0.00/150.00 = 250.00; totals 100.00/0.00/0.00/150.00 = 250.00";
        QTest::newRow("a supplier owed from before any voucher")
            << 12 << true << "S: 0.00/0.00/0.00/80.00 = 80.00; totals 0.00/0.00/0.00/80.00 = 80.00";
        QTest::newRow("both roles: owed to it, a payable") << 13 << true
                                                           << "AB: 0.00/0.00/0.00/60.00 = 60.00; "
                                                              "totals 0.00/0.00/0.00/60.00 = 60.00";
        QTest::newRow("both roles: owed by it, a receivable") << 14 << false
                                                              << "AB: 0.00/0.00/0.00/60.00 = 60.00; "
                                                                 "totals 0.00/0.00/0.00/60.00 = 60.00";
    }
    void agingContacts()
    {
        QFETCH(int, scenario);
        QFETCH(bool, payables);
        QFETCH(QString, expected);
        SalesAgingFixture f;
        f.accounts();
        const QString a = QStringLiteral("A");
        const QString b = QStringLiteral("B");
        // The last two arguments are the customer and supplier roles. All four contacts exist in
        // each scenario, so those without bookings also test that a zero balance isn't listed.
        f.contact(a, a, true, false);
        f.contact(b, b, true, false);
        f.contact(QStringLiteral("S"), QStringLiteral("S"), false, true);
        f.contact(QStringLiteral("AB"), QStringLiteral("AB"), true, true);
        const QDateTime now(QDate(2026, 12, 13), QTime(14, 5));
        // Three days back falls in the current bucket and 45 days, 29 October, in 31-60; cases
        // that need another bucket give their own offset.
        const QDateTime recent = now.addDays(-3);
        const QDateTime older = now.addDays(-45);
        switch (scenario) {
        case 0:
            // Debiting the receivable raises what the contact owes; the next line debits cash and
            // credits the receivable, as a payment does.
            f.voucher(a, recent, ar, sales, 400);
            f.voucher(a, recent, cash, ar, 150);
            break;
        case 1:
            f.voucher(a, older, ar, sales, 0.01);
            f.voucher(b, older, ar, sales, 0.02);
            break;
        case 2:
            f.voucher(a, recent, ar, sales, 100);
            f.voucher(a, recent, cash, ar, 160);
            break;
        case 3:
            // A credit on the payable raises what the shop owes and a debit lowers it: 700 - 200 =
            // 500.
            f.voucher(QStringLiteral("S"), recent, cash, ap, 700);
            f.voucher(QStringLiteral("S"), recent, ap, cash, 200);
            break;
        case 4:
            f.voucher(QStringLiteral("S"), recent, ap, cash, 200);
            break;
        case 5:
            // 75 days back is 29 September, between the limits of 60 and 90 days.
            f.voucher(a, now.addDays(-75), ar, sales, 500);
            f.voucher(a, recent, cash, ar, 200);
            break;
        case 6:
            f.voucher(a, recent, ar, sales, 100, QStringLiteral("draft"));
            break;
        case 7:
            f.voucher(a, older, ar, sales, 300);
            // The receipt keeps its lines under the status `reversed`, and the next voucher books
            // the opposite; leaving out one of the two would move the debt by 300.
            f.voucher(a, recent, cash, ar, 300, QStringLiteral("reversed"));
            f.voucher(a, recent, ar, cash, 300);
            break;
        case 8:
            f.voucher(a, recent, ar, sales, 900);
            f.voucher(b, recent, cash, ar, 1200);
            break;
        case 9:
            f.voucher(a, recent, ar, sales, 10);
            // B has the larger debt and must come first, though A was booked first and sorts first
            // by name.
            f.voucher(b, now.addDays(-200), ar, sales, 700);
            break;
        case 10:
            f.voucher(QStringLiteral("AB"), recent, ar, sales, 300);
            f.voucher(QStringLiteral("AB"), recent, cash, ap, 120);
            break;
        case 11:
            f.voucher(QStringLiteral("S"), recent, ar, sales, 300);
            break;
        case 12:
            // A positive amount is owed by the contact, a negative one by the shop. It lands in
            // 90+, apart from the 100 that A owes since three days ago.
            f.broughtForward(a, 150);
            f.voucher(a, recent, ar, sales, 100);
            f.broughtForward(QStringLiteral("S"), -80);
            break;
        case 13:
            f.broughtForward(QStringLiteral("AB"), -60);
            break;
        case 14:
            f.broughtForward(QStringLiteral("AB"), 60);
            break;
        case 15:
            f.voucher(QStringLiteral("AB"), recent, ar, sales, 25.20);
            f.voucher(QStringLiteral("AB"), older, ap, cash, 7.45);
            break;
        case 16:
            f.voucher(QStringLiteral("AB"), recent, ar, sales, 25.20);
            f.voucher(QStringLiteral("AB"), older, cash, ap, 100);
            break;
        case 17:
            f.voucher(QStringLiteral("S"), older, cash, ap, 100);
            // No voucher is passed, so the return isn't tied to one that names S, and it must
            // still reach S's balance on its own date.
            f.purchaseReturn(QStringLiteral("S"), recent, 30);
            break;
        case 18:
            f.broughtForward(QStringLiteral("S"), -50);
            f.voucher(QStringLiteral("S"), older, cash, ap, 100);
            // The inner voucher() call runs first, and its result ties the return to that voucher,
            // which already debits S by 30.
            f.purchaseReturn(QStringLiteral("S"), recent, 30, f.voucher(QStringLiteral("S"), recent, ap, cash, 30));
            break;
        case 19:
            f.voucher(a, older, ar, sales, 100);
            f.salesReturnToReceivable(a, recent, 40);
            break;
        }
        QCOMPARE(shown(agingOf(f, payables ? AgingType::Payables : AgingType::Receivables, now)), expected);
    }

    // A worked day: 100 cash and 50 card with tax, an approved return of 30 (tax 3), and
    // around it cancelled, refunded and negative orders, returns that never count, and the
    // window's bounds.
    void dailySales_data()
    {
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("expected");
        // Net sales are 100 + 50 - 30 = 120, tax 10 + 5 - 3 = 12, discount 2 + 1 + 4 = 7 and the
        // average 120 / 2 = 60. The payments stay at what the orders took: the return isn't set
        // off there.
        QTest::newRow("two orders and a return")
            << 0 << "2026-12-10: 2 120.00 12.00 7.00 60.00 [cash 100.00 1, card 50.00 1]; totals 120.00 12.00 2 60.00";
        // 60 + 40 - 30 = 70 over three orders gives 23.33; the cancelled 80 is in neither the sum
        // nor the count.
        QTest::newRow("cancelled counts nowhere, refunded and negative orders count")
            << 1 << "2026-12-10: 3 70.00 0.00 0.00 23.33 [cash 100.00 2, card -30.00 1]; totals 70.00 0.00 3 23.33";
        QTest::newRow("returns on days without orders, drafts and reversed returns never count")
            << 2 << "2026-12-10: 1 100.00 10.00 0.00 100.00 [cash 100.00 1]; totals 100.00 10.00 1 100.00";
        // Days come newest first, and both end dates belong to the window. The orders of 10 and
        // 20, one second before it and one second after its last, must not show.
        QTest::newRow("the window's first and last seconds")
            << 3
            << "2026-12-12: 1 2.00 0.00 0.00 2.00 [cash 2.00 1]; 2026-12-01: 1 1.00 0.00 0.00 1.00 [cash 1.00 1]; "
               "totals 3.00 0.00 2 1.50";
        // 10 - 50 = -40, with tax 1 - 5 = -4: a day's figures may fall below zero and aren't cut
        // off there.
        QTest::newRow("a return larger than the day's sales")
            << 4 << "2026-12-10: 1 -40.00 -4.00 0.00 -40.00 [cash 10.00 1]; totals -40.00 -4.00 1 -40.00";
        // With no orders the average is 0.00, not a division by zero.
        QTest::newRow("only returns: no days") << 5 << "totals 0.00 0.00 0 0.00";
        QTest::newRow("a refund lowers the day's sales and counts as no order")
            << 6 << "2026-12-10: 1 70.00 0.00 0.00 70.00 [cash 70.00 1]; totals 70.00 0.00 1 70.00";
    }
    void dailySales()
    {
        QFETCH(int, scenario);
        QFETCH(QString, expected);
        SalesAgingFixture f;
        const QDateTime day(QDate(2026, 12, 10), QTime(10, 0));
        const QString completed = QStringLiteral("completed");
        switch (scenario) {
        case 0:
            // After the status come the tax and two amounts that the report adds up as the
            // discount.
            f.order(day, 100, QStringLiteral("cash"), completed, 10, 2, 1);
            f.order(day.addSecs(3600), 50, QStringLiteral("card"), completed, 5, 4);
            f.salesReturn(day.addSecs(7200), 30, 3);
            break;
        case 1:
            f.order(day, 80, QStringLiteral("cash"), QStringLiteral("cancelled"));
            f.order(day, 60, QStringLiteral("cash"), QStringLiteral("refunded"));
            f.order(day, 40, QStringLiteral("cash"), QStringLiteral("pending"));
            f.order(day, -30, QStringLiteral("card"));
            break;
        case 2:
            f.order(day, 100, QStringLiteral("cash"), completed, 10);
            // The day before has no order, so this return has no day to lower, and the totals
            // leave it out too.
            f.salesReturn(day.addDays(-1), 30, 3);
            f.salesReturn(day, 20, 2, QStringLiteral("draft"));
            f.salesReturn(day, 25, 2, QStringLiteral("reversed"));
            break;
        case 3:
            f.order(QDateTime(QDate(2026, 12, 1), QTime(0, 0)), 1);
            f.order(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)), 10);
            f.order(QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)), 2);
            f.order(QDateTime(QDate(2026, 12, 13), QTime(0, 0)), 20);
            break;
        case 4:
            f.order(day, 10, QStringLiteral("cash"), completed, 1);
            f.salesReturn(day, 50, 5);
            break;
        case 5:
            f.salesReturn(day, 50, 5);
            break;
        case 6:
            f.order(day, 100);
            // In scenario 1 a refunded status or a negative amount alone still counts as an order.
            // This row has both, and a `refund:` customer id; its -30 must lower sales and cash to
            // 70 while the count stays at 1.
            f.sql(QStringLiteral("INSERT INTO orders (id, order_amount, order_status, customer_id, created_at) "
                                 "VALUES ('R1', -30, 'refunded', 'refund:O1', ?)"),
                  {day.addSecs(60).toSecsSinceEpoch()});
            break;
        }
        QCOMPARE(shown(waitForTask(dailysales::get(f.db, {.from = QDate(2026, 12, 1), .to = QDate(2026, 12, 12)}))),
                 expected);
    }

    // Days are the zone's calendar days, also on the days the clocks change (Berlin at 02:00;
    // Havana at midnight: in spring the day starts at 01:00, in autumn midnight comes twice and
    // the day starts at the first) and at the window's bounds. The day's first and the next
    // day's first seconds are given in UTC.
    void dailySalesDaysInSummerTimeZones_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("change");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("nextStart");
        // Instants in UTC don't move with the zone under test, so the expected bounds don't rely
        // on the local conversion being tested.
        const auto utc = [](int month, int day, int hour) {
            return QDateTime(QDate(2026, month, day), QTime(hour, 0), Qt::UTC);
        };
        // From 23:00 UTC to 22:00 UTC is a day of 23 hours; the autumn row spans 25.
        QTest::newRow("Berlin, spring") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << utc(3, 28, 23)
                                        << utc(3, 29, 22);
        QTest::newRow("Berlin, autumn") << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << utc(10, 24, 22)
                                        << utc(10, 25, 23);
        // Midnight is skipped on this date, so the day begins at 01:00 local time, which is 05:00
        // UTC.
        QTest::newRow("Havana, spring") << QByteArray("America/Havana") << QDate(2026, 3, 8) << utc(3, 8, 5)
                                        << utc(3, 9, 4);
        // The first of the two midnights, 04:00 UTC, begins the day, which then has 25 hours.
        QTest::newRow("Havana, autumn") << QByteArray("America/Havana") << QDate(2026, 11, 1) << utc(11, 1, 4)
                                        << utc(11, 2, 5);
    }
    void dailySalesDaysInSummerTimeZones()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, change);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, nextStart);
        const ZoneForTest inZone(zone);
        SalesAgingFixture f;
        // The day before's last second (outside the window), the change day's first and last
        // seconds, 00:30 of the day after, and the day after that (outside).
        f.order(start.addSecs(-1), 1);
        // The amounts are powers of two, so a sum tells which orders went into it; 1 and 16 must
        // be missing.
        f.order(start, 2);
        f.order(nextStart.addSecs(-1), 4);
        f.order(nextStart.addSecs(30 * 60), 8);
        // Adding a day to a UTC time adds 24 hours, and the extra hour gives 01:00 on the second
        // day after the change.
        f.order(nextStart.addDays(1).addSecs(3600), 16);
        // Lowers the change day's net to 2 + 4 - 1 = 5.00 but not its cash of 6.00.
        f.salesReturn(start.addSecs(3 * 3600), 1, 0);
        // The overall average is 13.00 over three orders, 4.33, and not the mean of the daily 8.00
        // and 2.50.
        const QString expected =
            QStringLiteral("%1: 1 8.00 0.00 0.00 8.00 [cash 8.00 1]; %2: 2 5.00 0.00 0.00 2.50 [cash 6.00 2]; "
                           "totals 13.00 0.00 3 4.33")
                .arg(change.addDays(1).toString(Qt::ISODate), change.toString(Qt::ISODate));
        QCOMPARE(shown(waitForTask(dailysales::get(f.db, {.from = change, .to = change.addDays(1)}))), expected);
    }

    // The aging screen's texts: "-" at 0 or below, tones, the totals row written whole, and a
    // type change that reads again from Loading.
    void agingState()
    {
        SalesAgingFixture f;
        f.seedShop();
        AgingReport report(f.db, f.test.scope().sharedClock());
        // The read finishes later, so the status is polled before the rows are looked at.
        report.ensureLoaded();
        QTRY_COMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.entryCount(), 2);
        const QVariantMap first = report.rows().at(0).toMap();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Amina Stores"));
        QCOMPARE(first.value(QStringLiteral("total")).toString(), QStringLiteral("740.50"));
        // Joins text and tone, so "-|" is a dash without a tone.
        const auto cellTexts = [](const QVariantList &cells) {
            QStringList texts;
            for (const QVariant &cell : cells)
                texts << cell.toMap().value(QStringLiteral("text")).toString() + QLatin1Char('|')
                        + cell.toMap().value(QStringLiteral("tone")).toString();
            return texts.join(QLatin1Char(' '));
        };
        QCOMPARE(cellTexts(first.value(QStringLiteral("cells")).toList()),
                 QStringLiteral("400.00| 250.50|warn -| 90.00|danger"));
        // The first dash hides a negative amount: the totals have 200.00 where the other contact
        // alone has 400.00, so this one stands at -200.00.
        QCOMPARE(cellTexts(report.rows().at(1).toMap().value(QStringLiteral("cells")).toList()),
                 QStringLiteral("-| -| 500.00|warn -|"));
        // 200.00 + 250.50 + 500.00 + 90.00 = 1040.50. The two middle columns have no tone here,
        // while the oldest keeps its own.
        QCOMPARE(cellTexts(report.totalCells()), QStringLiteral("200.00| 250.50| 500.00| 90.00|danger"));
        QCOMPARE(report.grandTotalText(), QStringLiteral("1040.50"));

        report.setType(AgingReport::Payables);
        // Compared without a wait: setType() must leave Ready before it returns, or the next wait
        // would pass at once on the receivables.
        QCOMPARE(report.status(), FutureState::Loading);
        QTRY_COMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.shownType(), AgingReport::Payables);
        QCOMPARE(report.entryCount(), 1);
        QCOMPARE(report.grandTotalText(), QStringLiteral("500.00"));
    }

    // The daily sales screen's texts: the month so far by default, 14 bars of the most
    // recent days scaled against the largest day of all, the day cards' English dates.
    void dailySalesState()
    {
        SalesAgingFixture f;
        f.seedShop();
        DailySalesReport report(f.db, f.test.scope().sharedClock());
        // The default range is set before the read: from the first of the clock's month to the
        // clock's day.
        QCOMPARE(report.range()->rangeText(), QStringLiteral("From: 2026-12-01  To: 2026-12-13"));
        report.ensureLoaded();
        QTRY_COMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.days().size(), 13);
        QCOMPARE(report.orderCountText(), QStringLiteral("18"));
        const QVariantMap today = report.days().at(0).toMap();
        QCOMPARE(today.value(QStringLiteral("dateText")).toString(), QStringLiteral("Sun, Dec 13"));
        QCOMPARE(today.value(QStringLiteral("netSales")).toString(), QStringLiteral("120.00"));
        const QVariantList payments = today.value(QStringLiteral("payments")).toList();
        QCOMPARE(payments.at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Cash"));
        QCOMPARE(payments.at(0).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("100.00 (1)"));

        // 12 December's returns exceed its sales: its bar keeps 2 px.
        f.salesReturn(QDateTime(QDate(2026, 12, 12), QTime(10, 0)), 500, 0);
        // The return was written after the first read; the new range makes the state read again,
        // with Loading set by the time the call returns.
        report.range()->setRange(QDate(2026, 11, 20), QDate(2026, 12, 13));
        QCOMPARE(report.status(), FutureState::Loading);
        QTRY_COMPARE(report.status(), FutureState::Ready);
        // Days without orders have no entry: the range spans 24 dates and 20 come back.
        QCOMPARE(report.days().size(), 20);
        // Bars run oldest first, the reverse of days(): index 0 is 30 November, 12 is 12 December
        // and 13 is the 13th.
        const QVariantList bars = report.bars();
        QCOMPARE(bars.size(), DailySalesReport::chartDays);
        // Oldest first from 30 November, against 25 November's 330, the top, not shown.
        QCOMPARE(bars.first().toMap().value(QStringLiteral("dayOfMonth")).toString(), QStringLiteral("30"));
        QCOMPARE(bars.first().toMap().value(QStringLiteral("tip")).toString(), QStringLiteral("2026-11-30\n230.00"));
        // The height is the day's net over the largest net in the whole range, times 140: here
        // about 97.6.
        QCOMPARE(bars.first().toMap().value(QStringLiteral("height")).toDouble(), 230.0 / 330.0 * 140);
        QCOMPARE(bars.last().toMap().value(QStringLiteral("height")).toDouble(), 120.0 / 330.0 * 140);
        QCOMPARE(bars.at(12).toMap().value(QStringLiteral("tip")).toString(), QStringLiteral("2026-12-12\n-390.00"));
        // A net of -390.00 would give a negative height, so the bar stops at 2 while its tip keeps
        // the true amount.
        QCOMPARE(bars.at(12).toMap().value(QStringLiteral("height")).toDouble(), 2.0);
    }
};

LEDROVA_TEST_MAIN(TestSalesAgingReports)

#include "tst_sales_aging_reports.moc"
