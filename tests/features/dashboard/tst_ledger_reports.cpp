// The trial balance, profit and loss and balance sheet over a fixture ledger (date bounds by
// whole local days, reversed vouchers beside their reversals, types and natures in any case,
// the balance test on cents), their rules on single rows, and the report states that screens
// show (the date range, loading, error with Retry, a refresh that keeps the figures).

#include "core/db/ledger_day_sums.h"
#include "core/utils/local_days.h"
#include "features/accounts/data/account_statement_repository.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/reports/data/aging_report.h"
#include "features/reports/data/ledger_reports.h"
#include "features/reports/providers/ledger_report_states.h"
#include "ledger_fixture.h"
#include "support/ledger_day_sums_check.h"
#include "support/test_environment.h"
#include "support/zone_for_test.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <random>

namespace {

QString amountText(Money amount)
{
    return amount.isZero() ? QString() : QString::number(amount.toDouble(), 'f', 2);
}

QString shown(const TrialBalanceData &data)
{
    QStringList rows;
    for (const TrialBalanceEntry &entry : data.entries)
        rows << QStringLiteral("%1 %2/%3").arg(entry.accountCode, amountText(entry.debit), amountText(entry.credit));
    return rows.join(QStringLiteral("; "));
}

QString shown(const QList<ReportEntry> &entries)
{
    QStringList rows;
    for (const ReportEntry &entry : entries)
        rows << QStringLiteral("%1 %2").arg(entry.accountCode, QString::number(entry.amount.toDouble(), 'f', 2));
    return rows.join(QStringLiteral("; "));
}

// A day of March 2026; a negative day is one of February.
std::optional<QDate> dayOf(int day)
{
    if (day < 0)
        return QDate(2026, 2, -day);
    return day ? std::optional(QDate(2026, 3, day)) : std::nullopt;
}

LedgerAccountRow rowOf(const char *type, const char *nature, double debit, double credit, double opening = 0)
{
    LedgerAccountRow row;
    row.code = QStringLiteral("X");
    row.name = QStringLiteral("X");
    row.type = QLatin1StringView(type);
    row.nature = QLatin1StringView(nature);
    row.debit = Money::fromDouble(debit);
    row.credit = Money::fromDouble(credit);
    row.opening = Money::fromDouble(opening);
    return row;
}

// Awaits `task`, then notes `label` in `order`: the order in which jobs' callers resume.
template <typename T> QCoro::Task<T> noted(QCoro::Task<T> task, QStringList *order, QString label)
{
    T value = co_await std::move(task);
    order->append(label);
    co_return value;
}

} // namespace

class TestLedgerReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trialBalance_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("totals");
        // Each account counts its opening balance by its nature (140: -50 on a debit account
        // is a credit of 50) and its lines; 130 and 131 hold less than a cent and are not
        // listed; Payables' reversed line and its mirror net to nothing but keep it listed.
        // The fixture's openings (120 and -50) are themselves 70 apart.
        const char *allDays =
            "1100 1350.00/; 120 120.00/; 140 /50.00; 2100 /; 3100 /1000.00; 4100 /550.00; 5100 200.00/";
        QTest::newRow("all days") << 0 << 0 << allDays << "1670.00 1600.00 unbalanced 70.00";
        // Balances at the range's end, those at its start brought forward; the last day counts
        // whole: V3 at 00:00 and V4 at 18:00 both fall within.
        QTest::newRow("5 to 10") << 5 << 10 << allDays << "1670.00 1600.00 unbalanced 70.00";
        QTest::newRow("to the 9th") << 0 << 9
                                    << "1100 1500.00/; 120 120.00/; 140 /50.00; 2100 /; 3100 /1000.00; "
                                       "4100 /500.00; 5100 /"
                                    << "1620.00 1550.00 unbalanced 70.00";
        QTest::newRow("from the 10th") << 10 << 0 << allDays << "1670.00 1600.00 unbalanced 70.00";
        // A range without activity: the opening balances and what came before it.
        QTest::newRow("the 2nd alone") << 2 << 2 << "1100 1000.00/; 120 120.00/; 140 /50.00; 3100 /1000.00"
                                       << "1120.00 1050.00 unbalanced 70.00";
        QTest::newRow("February") << 0 << -28 << "120 120.00/; 140 /50.00"
                                  << "120.00 50.00 unbalanced 70.00";
    }
    void trialBalance()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        // Local days in zones behind and ahead of UTC too: a day's end then lies within a UTC
        // day, before or after its middle.
        for (const char *zone : {"UTC", "Asia/Riyadh", "America/New_York", "Asia/Kolkata"}) {
            const ZoneForTest inZone(zone);
            LedgerFixture f;
            f.seed();
            const TrialBalanceData data =
                waitForTask(ledgerreports::trialBalance(f.db, LocalDayRange{dayOf(from), dayOf(to)}));
            QTEST(shown(data), "rows");
            QTEST(QStringLiteral("%1 %2 %3 %4")
                      .arg(data.totalDebit.toDouble(), 0, 'f', 2)
                      .arg(data.totalCredit.toDouble(), 0, 'f', 2)
                      .arg(data.isBalanced() ? QStringLiteral("balanced") : QStringLiteral("unbalanced"))
                      .arg(data.difference().toDouble(), 0, 'f', 2),
                  "totals");
        }
    }

    // The day sums that balances at a day's end read follow every write to the vouchers and
    // their lines, whatever makes it: after each change the sums agree with the lines, and the
    // trial balance to each day of the month with one summed from the lines.
    void daySumsFollowEveryWrite_data()
    {
        QTest::addColumn<QStringList>("writes");
        const auto rows = [](std::initializer_list<const char *> sql) {
            QStringList list;
            for (const char *statement : sql)
                list << QLatin1StringView(statement);
            return list;
        };
        QTest::newRow("as seeded") << QStringList();
        QTest::newRow("a line's amounts edited")
            << rows({"UPDATE voucher_items SET debit = 612.345 WHERE id = 'V2-d'",
                     "UPDATE voucher_items SET credit = 612.345 WHERE id = 'V2-c'"});
        QTest::newRow("a line moved to another account")
            << rows({"UPDATE voucher_items SET account_id = '2100' WHERE id = 'V2-c'"});
        QTest::newRow("a line moved to another voucher")
            << rows({"UPDATE voucher_items SET voucher_id = 'V5' WHERE id = 'V1-d'"});
        QTest::newRow("a draft approved") << rows({"UPDATE vouchers SET status = 'approved' WHERE id = 'V5'"});
        QTest::newRow("approved back to draft") << rows({"UPDATE vouchers SET status = 'draft' WHERE id = 'V3'"});
        QTest::newRow("reversed with its mirror")
            << rows({"UPDATE vouchers SET status = 'reversed' WHERE id = 'V2'",
                     "INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, created_at) SELECT 'V2r', "
                     "'V2r', 'JV', 'approved', voucher_date + 86400 * 3 + 7, 0 FROM vouchers WHERE id = 'V2'",
                     "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) SELECT id "
                     "|| 'r', 'V2r', account_id, '', credit, debit FROM voucher_items WHERE voucher_id = 'V2'"});
        QTest::newRow("dated to another day")
            << rows({"UPDATE vouchers SET voucher_date = voucher_date + 86400 * 9 + 3600 WHERE id = 'V1'"});
        QTest::newRow("deleted with its lines")
            << rows({"DELETE FROM voucher_items WHERE voucher_id = 'V2'", "DELETE FROM vouchers WHERE id = 'V2'"});
        QTest::newRow("deleted before its lines")
            << rows({"DELETE FROM vouchers WHERE id = 'V4'", "DELETE FROM voucher_items WHERE voucher_id = 'V4'"});
        QTest::newRow("lines before their voucher")
            << rows({"INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) VALUES "
                     "('P-d', 'P', '1100', '', 0.125, 0), ('P-c', 'P', '4100', '', 0, 0.125)",
                     "INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, created_at) VALUES ('P', "
                     "'P', 'JV', 'posted', 1772794800, 0)"});
        QTest::newRow("id written back") << rows(
            {"UPDATE vouchers SET id = 'S1' WHERE id = 'V1'",
             "UPDATE voucher_items SET voucher_id = 'S1' WHERE voucher_id = 'V1'"});
        QTest::newRow("all cleared") << rows({"DELETE FROM vouchers", "DELETE FROM voucher_items"});
    }
    void daySumsFollowEveryWrite()
    {
        QFETCH(QStringList, writes);
        const ZoneForTest inZone("Asia/Riyadh");
        LedgerFixture f;
        f.seed();
        for (const QString &write : writes)
            f.sql(write, {});
        QCOMPARE(daySumsApart(f.db), QString());
        for (int day = 1; day <= 31; ++day) {
            const LocalDayRange range{std::nullopt, dayOf(day)};
            const auto lines = [range](db::Connection &c) {
                QStringList sums;
                for (const db::QueryRow &row : c.rawSelect(
                         QStringLiteral("SELECT vi.account_id AS account, SUM(%1) AS debit, SUM(%2) AS credit FROM "
                                        "vouchers v JOIN voucher_items vi ON vi.voucher_id = v.id WHERE v.status IN "
                                        "(%3) AND v.voucher_date < ? GROUP BY vi.account_id ORDER BY vi.account_id")
                             .arg(money::sqlCents(QStringLiteral("vi.debit")),
                                  money::sqlCents(QStringLiteral("vi.credit")), countedvouchers::sqlList()),
                         {localdays::lastSecond(*range.to) + 1})) {
                    sums << QStringLiteral("%1 %2/%3")
                                .arg(row.read<QString>(QStringLiteral("account")))
                                .arg(row.read<qint64>(QStringLiteral("debit")))
                                .arg(row.read<qint64>(QStringLiteral("credit")));
                }
                return sums;
            };
            QStringList read;
            for (const LedgerAccountRow &row : waitForTask(ledgerreports::accountRows(f.db, range, {}))) {
                if (row.hasActivity())
                    read << QStringLiteral("%1 %2/%3").arg(row.code).arg(row.debit.cents()).arg(row.credit.cents());
            }
            QStringList expected;
            for (const QString &sum : waitForTask(f.db.run(lines))) {
                // The report lists the leaf active accounts alone.
                if (!sum.startsWith(QLatin1String("1 ")) && !sum.startsWith(QLatin1String("150 "))
                    && !sum.endsWith(QLatin1String(" 0/0")))
                    expected << sum;
            }
            QCOMPARE(read, expected);
        }
    }

    // Whatever the ledger and the range (none, open at either end, within a day, across many
    // blocks of days, before 1970), a report's sums are those of the counted lines of the
    // range, summed line by line: the block and day sums and the partial days agree with them.
    void everyRangeSumsItsLines()
    {
        const ZoneForTest inZone("America/St_Johns");
        LedgerFixture f;
        const QStringList accounts{"1100", "2100", "3100", "4100", "5100"};
        for (const QString &code : accounts)
            f.account(code, QStringLiteral("asset"), QStringLiteral("debit"), 1);
        const QStringList statuses{"approved", "posted", "reversed", "draft", "cancelled"};
        std::mt19937 random(20261217);
        const QDateTime first(QDate(1969, 11, 20), QTime(0, 0));
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        for (int i = 0; i < 400; ++i) {
            f.voucher(QStringLiteral("R%1").arg(i), statuses.at(pick(statuses.size())),
                      first.addSecs(qint64(pick(240 * 24)) * 3600 + pick(3600)), accounts.at(pick(5)),
                      accounts.at(pick(5)), pick(100'000) / 1000.0);
        }
        const auto linesOf = [](const LocalDayRange &range) {
            return [range](db::Connection &c) {
                QStringList sums;
                for (const db::QueryRow &row : c.rawSelect(
                         QStringLiteral("SELECT vi.account_id AS account, SUM(%1) AS debit, SUM(%2) AS credit FROM "
                                        "vouchers v JOIN voucher_items vi ON vi.voucher_id = v.id WHERE v.status IN "
                                        "(%3) AND v.voucher_date >= ? AND v.voucher_date < ? GROUP BY vi.account_id "
                                        "ORDER BY vi.account_id")
                             .arg(money::sqlCents(QStringLiteral("vi.debit")),
                                  money::sqlCents(QStringLiteral("vi.credit")), countedvouchers::sqlList()),
                         {range.firstSecond().value_or(std::numeric_limits<qint64>::min()),
                          range.endSecond().value_or(std::numeric_limits<qint64>::max())})) {
                    if (row.read<qint64>(QStringLiteral("debit")) != 0 || row.read<qint64>(QStringLiteral("credit")))
                        sums << QStringLiteral("%1 %2/%3")
                                    .arg(row.read<QString>(QStringLiteral("account")))
                                    .arg(row.read<qint64>(QStringLiteral("debit")))
                                    .arg(row.read<qint64>(QStringLiteral("credit")));
                }
                return sums;
            };
        };
        const auto dayAt = [&first](int offset) { return std::optional(first.date().addDays(offset)); };
        for (int i = 0; i < 40; ++i) {
            const int from = pick(250) - 5;
            LocalDayRange range{dayAt(from), dayAt(from + pick(3) * pick(120))};
            if (i % 5 == 1)
                range.from.reset();
            if (i % 5 == 2)
                range.to.reset();
            if (i == 3)
                range = {};
            QStringList read;
            for (const LedgerAccountRow &row : waitForTask(ledgerreports::accountRows(f.db, range, {}))) {
                if (row.hasActivity())
                    read << QStringLiteral("%1 %2/%3").arg(row.code).arg(row.debit.cents()).arg(row.credit.cents());
            }
            QCOMPARE(read, waitForTask(f.db.run(linesOf(range))));
        }
        QCOMPARE(daySumsApart(f.db), QString());
    }

    // A file's lines summed afresh in windows of a few lines give the sums the triggers kept.
    void daySumsFilledInWindowsAreThoseKept()
    {
        LedgerFixture f;
        f.seed();
        waitForTask(f.db.run([](db::Connection &c) {
            c.rawStatement(QStringLiteral("DELETE FROM ledger_day_sums"));
            for (const QString &statement : ledgerdaysums::fillStatements(
                     c.rawSelect(QStringLiteral("SELECT max(rowid) AS last FROM voucher_items"), {})
                         .constFirst()
                         .read<qint64>(QStringLiteral("last")),
                     3))
                c.rawStatement(statement);
        }));
        QCOMPARE(daySumsApart(f.db), QString());
    }

    void emptyLedgerIsBalanced()
    {
        LedgerFixture f;
        f.account(QStringLiteral("1100"), QStringLiteral("asset"), QStringLiteral("debit"));
        const TrialBalanceData data = waitForTask(ledgerreports::trialBalance(f.db, {}));
        QVERIFY(data.entries.isEmpty());
        QVERIFY(data.isBalanced());
    }

    // Lines of drafts only: whichever way the report sums them, the account has no activity and
    // drops out on its zero balance (0.1 + 0.2 + 0.3 summed in two orders differs in the last bit).
    void uncountedLinesLeaveNoTrace()
    {
        LedgerFixture f;
        f.seed();
        f.account(QStringLiteral("6100"), QStringLiteral("expense"), QStringLiteral("debit"));
        const QString draft = QStringLiteral("draft");
        f.voucher(QStringLiteral("Dc"), draft, LedgerFixture::march(4), QStringLiteral("6100"), QStringLiteral("2100"),
                  0.3);
        f.voucher(QStringLiteral("Db"), draft, LedgerFixture::march(4), QStringLiteral("6100"), QStringLiteral("2100"),
                  0.2);
        f.voucher(QStringLiteral("Da"), draft, LedgerFixture::march(4), QStringLiteral("6100"), QStringLiteral("2100"),
                  0.1);
        // All days (most vouchers count) and the 4th alone (only drafts that day).
        for (const LocalDayRange &range : {LocalDayRange{}, LocalDayRange{dayOf(4), dayOf(4)}}) {
            const TrialBalanceData data = waitForTask(ledgerreports::trialBalance(f.db, range));
            QVERIFY2(!shown(data).contains(QStringLiteral("6100")), qPrintable(shown(data)));
            const ProfitLossData profit = waitForTask(ledgerreports::profitLoss(f.db, range));
            QVERIFY2(!shown(profit.expenses).contains(QStringLiteral("6100")), qPrintable(shown(profit.expenses)));
        }
    }

    // Read in small steps, a report gives what one job gives, and a job issued after the
    // report's first step (a pull's page) runs before its last: a page never waits for a
    // whole report.
    void stepsLetOtherJobsIn()
    {
        LedgerFixture f;
        f.seed();
        for (const LocalDayRange &range :
             {LocalDayRange{}, LocalDayRange{dayOf(5), dayOf(10)}, LocalDayRange{{}, dayOf(9)}}) {
            const auto oneJob = [range](db::Connection &c) {
                return ledgerreports::trialBalanceOf(
                    ledgerreports::accountRows(c, LocalDayRange{std::nullopt, range.to}, {}));
            };
            QCOMPARE(shown(waitForTask(ledgerreports::trialBalance(f.db, range))),
                     shown(waitForTask(f.db.run(oneJob))));
        }
        QStringList order;
        auto report = noted(ledgerreports::trialBalance(f.db, {}), &order, QStringLiteral("report"));
        auto page = noted(f.db.transaction([](db::Connection &c) {
            return c.execute(QStringLiteral("INSERT INTO categories (id, name, created_at) VALUES ('c1', 'C', 0)"), {});
        }),
                          &order, QStringLiteral("page"));
        QCOMPARE(waitForTask(page), 1);
        const TrialBalanceData data = waitForTask(report);
        QCOMPARE(order, (QStringList{"page", "report"}));
        QCOMPARE(data.totalDebit, Money::fromCents(167000));
    }

    // A voucher written while a report is read in steps is in its figures whole (the read
    // starts again), never on one side only.
    void writeBetweenStepsIsReadWhole()
    {
        LedgerFixture f;
        f.seed();
        auto report = ledgerreports::trialBalance(f.db, {});
        // Lands after the first step, which read the sums, before the accounts are read.
        auto write = f.db.transaction([](db::Connection &c) {
            c.execute(QStringLiteral("INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, "
                                     "created_at) VALUES ('V10', 'V10', 'JV', 'approved', 0, 0)"),
                      {});
            const QString line = QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, "
                                                "debit, credit) VALUES (?, 'V10', ?, '', ?, ?)");
            c.execute(line, {QStringLiteral("V10-d"), QStringLiteral("1100"), 7.0, 0.0});
            c.execute(line, {QStringLiteral("V10-c"), QStringLiteral("4100"), 0.0, 7.0});
            c.notifyWritten(QStringLiteral("vouchers"));
            c.notifyWritten(QStringLiteral("voucher_items"));
        });
        waitForTask(write);
        const TrialBalanceData data = waitForTask(report);
        QCOMPARE(data.totalDebit, Money::fromCents(167700));
        QCOMPARE(data.totalCredit, Money::fromCents(160700));
        QCOMPARE(shown(data), shown(waitForTask(ledgerreports::trialBalance(f.db, {}))));
    }

    void trialBalanceSides_data()
    {
        QTest::addColumn<QString>("nature");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("row");
        QTest::newRow("debit nature, net debit") << "debit" << 300.0 << 100.0 << 0.0 << "X 200.00/";
        QTest::newRow("debit nature, net credit") << "debit" << 100.0 << 300.0 << 0.0 << "X /200.00";
        QTest::newRow("credit nature, net debit") << "credit" << 300.0 << 100.0 << 0.0 << "X 200.00/";
        QTest::newRow("credit nature, net credit") << "credit" << 100.0 << 300.0 << 0.0 << "X /200.00";
        QTest::newRow("debit nature, balance only") << "debit" << 0.0 << 0.0 << -50.0 << "X /50.00";
        QTest::newRow("credit nature, balance only") << "credit" << 0.0 << 0.0 << 75.5 << "X /75.50";
        QTest::newRow("credit nature, negative balance") << "credit" << 0.0 << 0.0 << -5.0 << "X 5.00/";
        // The opening balance counts beside the lines (never only when there is none).
        QTest::newRow("even activity over an opening") << "debit" << 100.0 << 100.0 << 999.0 << "X 999.00/";
        QTest::newRow("lines over an opening") << "credit" << 0.0 << 30.0 << 100.0 << "X /130.00";
        // Any nature but "debit" (in any case) is a credit nature.
        QTest::newRow("unknown nature") << "memo" << 40.0 << 0.0 << 0.0 << "X 40.00/";
    }
    void trialBalanceSides()
    {
        QFETCH(QString, nature);
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(double, balance);
        LedgerAccountRow row = rowOf("asset", "", debit, credit, balance);
        row.nature = nature;
        const TrialBalanceData data = ledgerreports::trialBalanceOf({row});
        QTEST(shown(data), "row");
    }

    void balanceBand_data()
    {
        QTest::addColumn<double>("debit");
        QTest::addColumn<bool>("balanced");
        QTest::addColumn<QString>("difference");
        QTest::newRow("0.004 apart") << 1000.004 << true << "0.00";
        QTest::newRow("0.005 apart") << 1000.005 << false << "0.01";
        QTest::newRow("0.01 apart") << 1000.01 << false << "0.01";
        QTest::newRow("0.02 apart") << 1000.02 << false << "0.02";
    }
    void balanceBand()
    {
        QFETCH(double, debit);
        const TrialBalanceData data =
            ledgerreports::trialBalanceOf({rowOf("asset", "debit", debit, 0), rowOf("equity", "credit", 0, 1000)});
        QTEST(data.isBalanced(), "balanced");
        QTEST(QString::number(data.difference().toDouble(), 'f', 2), "difference");
    }

    void profitLoss_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("expenses");
        QTest::addColumn<double>("net");
        QTest::newRow("all days") << 0 << 0 << "4100 550.00"
                                  << "5100 200.00" << 350.0;
        QTest::newRow("to the 9th") << 0 << 9 << "4100 500.00"
                                    << "5100 0.00" << 500.0;
        QTest::newRow("the 10th") << 10 << 10 << "4100 50.00"
                                  << "5100 200.00" << -150.0;
        // A month without vouchers shows nothing of the others'.
        QTest::newRow("February") << -1 << -28 << ""
                                  << "" << 0.0;
    }
    void profitLoss()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        LedgerFixture f;
        f.seed();
        const ProfitLossData data = waitForTask(ledgerreports::profitLoss(f.db, LocalDayRange{dayOf(from), dayOf(to)}));
        QTEST(shown(data.revenue), "revenue");
        QTEST(shown(data.expenses), "expenses");
        QTEST(data.netProfit().toDouble(), "net");
    }

    void profitLossRows()
    {
        LedgerAccountRow returned = rowOf("revenue", "credit", 50, 30);
        returned.code = QStringLiteral("A");
        // An opening balance against the account's side lowers its section, as lines would
        // (never its absolute value).
        LedgerAccountRow owed = rowOf("revenue", "credit", 0, 0, -80);
        owed.code = QStringLiteral("B");
        const ProfitLossData data = ledgerreports::profitLossOf({returned, owed, rowOf("expense", "debit", 1250, 0)});
        QCOMPARE(shown(data.revenue), QStringLiteral("A -20.00; B -80.00"));
        QCOMPARE(data.totalRevenue, Money::fromCents(-10000));
        QCOMPARE(data.netProfit(), Money::fromCents(-135000));
    }

    void balanceSheet_data()
    {
        QTest::addColumn<int>("asOf");
        QTest::addColumn<QString>("assets");
        QTest::addColumn<QString>("equity");
        QTest::addColumn<double>("netIncome");
        QTest::addColumn<double>("totalEquity");
        // An asset overdrawn from its opening stands below 0 (140: -50), never at its absolute value.
        QTest::newRow("every day") << 0 << "1100 1350.00; 120 120.00; 140 -50.00"
                                   << "3100 1000.00" << 350.0 << 1350.0;
        QTest::newRow("as of the 10th") << 10 << "1100 1350.00; 120 120.00; 140 -50.00"
                                        << "3100 1000.00" << 350.0 << 1350.0;
        QTest::newRow("as of the 9th") << 9 << "1100 1500.00; 120 120.00; 140 -50.00"
                                       << "3100 1000.00" << 500.0 << 1500.0;
        // Nothing after the day counts: the openings alone before the first voucher.
        QTest::newRow("as of February") << -28 << "120 120.00; 140 -50.00"
                                        << "" << 0.0 << 0.0;
    }
    void balanceSheet()
    {
        QFETCH(int, asOf);
        LedgerFixture f;
        f.seed();
        const BalanceSheetData data = waitForTask(ledgerreports::balanceSheet(f.db, {.to = dayOf(asOf)}));
        QTEST(shown(data.assets), "assets");
        QCOMPARE(shown(data.liabilities), asOf < 0 ? QString() : QStringLiteral("2100 0.00"));
        QTEST(shown(data.equity), "equity");
        QTEST(data.netIncome.toDouble(), "netIncome");
        QTEST(data.totalEquity().toDouble(), "totalEquity");
    }

    void balanceSheetEquation()
    {
        const QList<LedgerAccountRow> ledger{rowOf("asset", "debit", 1500, 200), rowOf("equity", "credit", 0, 1000),
                                             rowOf("revenue", "credit", 0, 500), rowOf("expense", "debit", 200, 0)};
        const BalanceSheetData data = ledgerreports::balanceSheetOf(ledger);
        QCOMPARE(data.totalAssets, Money::fromCents(130000));
        QCOMPARE(data.netIncome, Money::fromCents(30000));
        QCOMPARE(data.totalEquity(), Money::fromCents(130000));
        QVERIFY(data.equity.size() == 1 && data.assets.size() == 1);
        QVERIFY(data.isBalanced());
        QList<LedgerAccountRow> loss = ledger;
        loss.append(rowOf("expense", "debit", 400.01, 0));
        const BalanceSheetData unbalanced = ledgerreports::balanceSheetOf(loss);
        QCOMPARE(unbalanced.netIncome, Money::fromCents(-10001));
        QVERIFY(!unbalanced.isBalanced());
        QCOMPARE(unbalanced.difference(), Money::fromCents(40001));
    }

    // An account whose nature disagrees with its type (a contra account) lowers its section in
    // profit and loss and the balance sheet, stands on its own side in the trial balance, and
    // the three agree and balance: on a balanced ledger of Cash 1000 opening against Capital,
    // Cash 500 / Sales, Rent 200 / Cash, and the contra account's opening and one voucher.
    void contraAccountsAgree_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<double>("opening");
        QTest::addColumn<QString>("debited");
        QTest::addColumn<QString>("credited");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("trialRow");
        QTest::addColumn<double>("net");
        QTest::newRow("sales returns: revenue of debit nature") << "revenue"
                                                                << "debit" << 0.0 << "9"
                                                                << "1100" << 50.0 << "9 -50.00"
                                                                << "9 50.00/" << 250.0;
        QTest::newRow("discount received: expense of credit nature") << "expense"
                                                                     << "credit" << 0.0 << "1100"
                                                                     << "9" << 20.0 << "9 -20.00"
                                                                     << "9 /20.00" << 320.0;
        QTest::newRow("depreciation: asset of credit nature") << "asset"
                                                              << "credit" << 0.0 << "5100"
                                                              << "9" << 30.0 << "9 -30.00"
                                                              << "9 /30.00" << 270.0;
        QTest::newRow("drawings: equity of debit nature") << "equity"
                                                          << "debit" << 0.0 << "9"
                                                          << "1100" << 40.0 << "9 -40.00"
                                                          << "9 40.00/" << 300.0;
        QTest::newRow("a contra revenue with an opening balance") << "revenue"
                                                                  << "debit" << 60.0 << "9"
                                                                  << "1100" << 50.0 << "9 -110.00"
                                                                  << "9 110.00/" << 190.0;
        QTest::newRow("a contra asset with an opening balance") << "asset"
                                                                << "credit" << 25.0 << "5100"
                                                                << "9" << 30.0 << "9 -55.00"
                                                                << "9 /55.00" << 270.0;
    }
    void contraAccountsAgree()
    {
        QFETCH(QString, type);
        QFETCH(QString, nature);
        QFETCH(double, opening);
        QFETCH(QString, debited);
        QFETCH(QString, credited);
        QFETCH(double, amount);
        LedgerFixture f;
        const QString debit = QStringLiteral("debit");
        const QString credit = QStringLiteral("credit");
        f.account(QStringLiteral("1100"), QStringLiteral("asset"), debit, 1000);
        // Capital balances the openings: the contra's stands on its nature's side.
        f.account(QStringLiteral("3100"), QStringLiteral("equity"), credit,
                  1000 + (nature == debit ? opening : -opening));
        f.account(QStringLiteral("4100"), QStringLiteral("revenue"), credit);
        f.account(QStringLiteral("5100"), QStringLiteral("expense"), debit);
        f.account(QStringLiteral("9"), type, nature, opening);
        const QString approved = QStringLiteral("approved");
        f.voucher(QStringLiteral("V1"), approved, LedgerFixture::march(1), QStringLiteral("1100"),
                  QStringLiteral("4100"), 500);
        f.voucher(QStringLiteral("V2"), approved, LedgerFixture::march(2), QStringLiteral("5100"),
                  QStringLiteral("1100"), 200);
        f.voucher(QStringLiteral("V3"), approved, LedgerFixture::march(3), debited, credited, amount);

        const TrialBalanceData trial = waitForTask(ledgerreports::trialBalance(f.db, {}));
        const ProfitLossData profit = waitForTask(ledgerreports::profitLoss(f.db, {}));
        const BalanceSheetData sheet = waitForTask(ledgerreports::balanceSheet(f.db, {}));
        QVERIFY2(trial.isBalanced(), qPrintable(shown(trial)));
        // Sorted by code as text, the contra account (9) comes last.
        QTEST(shown(trial).split(QStringLiteral("; ")).last(), "trialRow");
        QVERIFY2(sheet.isBalanced(), qPrintable(QString::number(sheet.difference().toDouble(), 'f', 2)));
        QTEST(profit.netProfit().toDouble(), "net");
        QCOMPARE(sheet.netIncome, profit.netProfit());
        const QStringList sections{shown(profit.revenue), shown(profit.expenses), shown(sheet.assets),
                                   shown(sheet.liabilities), shown(sheet.equity)};
        QString entry;
        for (const QString &section : sections) {
            for (const QString &row : section.split(QStringLiteral("; ")))
                entry = row.startsWith(QStringLiteral("9 ")) ? row : entry;
        }
        QTEST(entry, "entry");
    }

    // The supplier dues, the contact's balance, the account's statement, the aging and the
    // trial balance count the same vouchers (approved, posted, reversed beside their
    // reversal; never a draft or a cancelled one) and round each line alike: a line stored
    // as 1.005 (a hair below it as a double) is 1.01 everywhere, as Money rounds it.
    void everyBalanceCountsTheSameVouchers()
    {
        LedgerFixture f;
        const QString payable = QStringLiteral("2100");
        const QString goods = QStringLiteral("5100");
        f.account(QStringLiteral("1100"), QStringLiteral("asset"), QStringLiteral("debit"));
        f.account(payable, QStringLiteral("liability"), QStringLiteral("credit"));
        f.account(goods, QStringLiteral("expense"), QStringLiteral("debit"));
        f.sql(QStringLiteral("UPDATE accounts SET default_for = 'accounts_payable' WHERE id = ?"), {payable});
        // Its stored balance is what its counted lines below add up to, as the server has it.
        f.sql(QStringLiteral("INSERT INTO contacts (id, name, is_supplier, balance, created_at, updated_at) "
                             "VALUES ('S1', 'Supplier', 1, -6.01, 0, 0)"),
              {});
        f.voucher(QStringLiteral("P1"), QStringLiteral("approved"), LedgerFixture::march(1), goods, payable, 1.005);
        f.voucher(QStringLiteral("P2"), QStringLiteral("posted"), LedgerFixture::march(2), goods, payable, 10);
        f.voucher(QStringLiteral("P3"), QStringLiteral("reversed"), LedgerFixture::march(3), goods, payable, 20);
        f.voucher(QStringLiteral("P4"), QStringLiteral("approved"), LedgerFixture::march(4), payable, goods, 20);
        f.voucher(QStringLiteral("P5"), QStringLiteral("draft"), LedgerFixture::march(5), goods, payable, 40);
        f.voucher(QStringLiteral("P6"), QStringLiteral("cancelled"), LedgerFixture::march(5), goods, payable, 80);
        f.voucher(QStringLiteral("P7"), QStringLiteral("approved"), LedgerFixture::march(6), payable,
                  QStringLiteral("1100"), 5);
        f.sql(QStringLiteral("UPDATE vouchers SET contact_id = 'S1'"), {});
        const Money owed = Money::fromCents(6'01);

        const auto read = [&f](auto job) { return waitForTask(f.db.run(std::move(job))); };
        QCOMPARE(read([](db::Connection &c) { return SupplierDuesRepository::supplierBalance(c, "S1"); }), owed);
        const QList<SupplierDueSummary> dues =
            read([](db::Connection &c) { return SupplierDuesRepository::supplierDues(c); });
        QCOMPARE(dues.size(), 1);
        QCOMPARE(dues.first().balance, owed);
        const ContactBalanceSummary contact =
            read([](db::Connection &c) { return ContactStatementRepository::balance(c, "S1"); });
        QCOMPARE(contact.balance, -owed);
        const QList<StatementEntry> statement =
            read([payable](db::Connection &c) { return AccountStatementRepository::statementLocal(c, payable, {}); });
        QCOMPARE(statement.last().balance, -owed);
        const AgingReportData aging = read(
            [](db::Connection &c) { return agingreport::select(c, AgingType::Payables, LedgerFixture::march(31)); });
        QCOMPARE(aging.grandTotal, owed);
        const TrialBalanceData trial = waitForTask(ledgerreports::trialBalance(f.db, {}));
        QCOMPARE(shown(trial), QStringLiteral("1100 /5.00; 2100 /6.01; 5100 11.01/"));
    }

    // A row without a type, nature or balance is refused whole: the report fails.
    void unreadableRows_data()
    {
        QTest::addColumn<int>("missing");
        // What an Arabic screen shows: the missing value named in Arabic words.
        QTest::addColumn<QString>("arabic");
        QTest::newRow("type") << 4 << QStringLiteral("الحساب 1100 بلا نوع؛ لا يمكن إعداد التقرير.");
        QTest::newRow("nature") << 5 << QStringLiteral("الحساب 1100 بلا طبيعة؛ لا يمكن إعداد التقرير.");
        QTest::newRow("balance") << 8 << QStringLiteral("الحساب 1100 بلا رصيد؛ لا يمكن إعداد التقرير.");
    }
    void unreadableRows()
    {
        QFETCH(int, missing);
        QFETCH(QString, arabic);
        const QStringList labels{"account_id",     "account_code",  "account_name",   "account_name_ar", "account_type",
                                 "account_nature", "voucher_debit", "voucher_credit", "opening_balance"};
        auto table = std::make_shared<db::QueryRow::Labels>();
        for (int i = 0; i < labels.size(); ++i)
            table->insert(labels.at(i), i);
        db::SqlValues values{QStringLiteral("a"),
                             QStringLiteral("1100"),
                             QStringLiteral("Cash"),
                             db::SqlValue(),
                             QStringLiteral("asset"),
                             QStringLiteral("debit"),
                             0.0,
                             0.0,
                             5.0};
        QCOMPARE(ledgerreports::readRow(db::QueryRow(table, values)).opening, Money::fromCents(500));
        values[missing] = db::SqlValue();
        try {
            ledgerreports::readRow(db::QueryRow(table, values));
            QFAIL("an unreadable row was read");
        } catch (const LedgerRowError &error) {
            QCOMPARE(error.messageAr(), arabic);
        }
    }

    void dateRange()
    {
        LedgerFixture f;
        ReportDateRange range(f.test.scope().sharedClock());
        QSignalSpy changed(&range, &ReportDateRange::changed);
        QVERIFY(!range.isSet());
        QCOMPARE(range.pickerFrom(), QDate(2026, 1, 1));
        QCOMPARE(range.pickerTo(), QDate(2026, 12, 13));
        QVERIFY(range.setRange(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        QCOMPARE(range.rangeText(), QStringLiteral("From: 2026-03-01  To: 2026-03-31"));
        // A month's balances say that what came before it is in them.
        QCOMPARE(range.balancesRangeText(),
                 QStringLiteral("From: 2026-03-01  To: 2026-03-31\n"
                                "Opening balances and entries before 2026-03-01 are brought forward"));
        QVERIFY(!range.setRange(QDate(2026, 3, 31), QDate(2026, 3, 1)));
        QCOMPARE(range.from(), QDate(2026, 3, 1));
        QVERIFY(!range.refusal().isEmpty());
        range.setAsOf(QDate(2026, 3, 9));
        QCOMPARE(range.rangeText(), QStringLiteral("From: ...  To: 2026-03-09"));
        QCOMPARE(range.asOfText(), QStringLiteral("As of: 2026-03-09"));
        QCOMPARE(range.balancesRangeText(),
                 QStringLiteral("From: ...  To: 2026-03-09\nOpening balances are brought forward"));
        QVERIFY(range.refusal().isEmpty());
        range.clear();
        QVERIFY(!range.isSet());
        QCOMPARE(range.balancesRangeText(), QString());
        QCOMPARE(changed.count(), 4);
    }

    // The screens' states: figures as texts, the word on sales the server has not booked, a
    // range change that reads again, a refresh that keeps the figures while it reads, a
    // failing select shown as the error without figures.
    void reportStates()
    {
        LedgerFixture f;
        f.seed();
        TrialBalanceReport report(f.db, f.test.scope().sharedClock());
        QCOMPARE(report.status(), FutureState::Loading);
        report.ensureLoaded();
        QTRY_COMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.rows().size(), 7);
        QCOMPARE(report.rows().at(2).toMap().value(QStringLiteral("credit")).toString(), QStringLiteral("50.00"));
        QCOMPARE(report.rows().at(0).toMap().value(QStringLiteral("nameAr")).toString(), QStringLiteral("الصندوق"));
        QCOMPARE(report.totalDebitText(), QStringLiteral("1670.00"));
        QVERIFY(!report.balanced());
        QCOMPARE(report.differenceText(), QStringLiteral("70.00"));
        QCOMPARE(report.unbookedText(), QString());

        // A sale the server has not taken yet is not in its books: the report says so, and
        // says nothing more once the sale has its server id.
        f.sql(QStringLiteral("INSERT INTO orders (id, order_amount, created_at) VALUES ('s1', 10, 0)"), {});
        report.refresh();
        QTRY_COMPARE(report.unbookedText(),
                     QStringLiteral("Sales waiting to be booked by the server, not in these figures: 1"));
        f.sql(QStringLiteral("UPDATE orders SET server_id = '7' WHERE id = 's1'"), {});
        report.refresh();
        QTRY_COMPARE(report.unbookedText(), QString());

        // Balances at the 9th's end.
        report.range()->setRange(QDate(2026, 3, 1), QDate(2026, 3, 9));
        QCOMPARE(report.status(), FutureState::Loading);
        QTRY_COMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.totalDebitText(), QStringLiteral("1620.00"));
        QVERIFY(!report.range()->setRange(QDate(2026, 3, 10), QDate(2026, 3, 9)));
        QCOMPARE(report.status(), FutureState::Ready);

        f.voucher(QStringLiteral("V9"), QStringLiteral("approved"), LedgerFixture::march(9, 12), QStringLiteral("1100"),
                  QStringLiteral("4100"), 5);
        report.refresh();
        QVERIFY(report.refreshing());
        QCOMPARE(report.status(), FutureState::Ready);
        QCOMPARE(report.totalDebitText(), QStringLiteral("1620.00"));
        QTRY_VERIFY(!report.refreshing());
        QCOMPARE(report.rows().at(0).toMap().value(QStringLiteral("debit")).toString(), QStringLiteral("1505.00"));

        f.sql(QStringLiteral("ALTER TABLE accounts RENAME COLUMN nature TO nature_gone"), {});
        ProfitLossReport failing(f.db, f.test.scope().sharedClock());
        failing.ensureLoaded();
        QTRY_COMPARE(failing.status(), FutureState::Failed);
        QVERIFY(!failing.errorText().isEmpty());
        QVERIFY(failing.revenueRows().isEmpty());
        failing.refresh();
        QVERIFY(failing.refreshing());
        QCOMPARE(failing.status(), FutureState::Failed);
        f.sql(QStringLiteral("ALTER TABLE accounts RENAME COLUMN nature_gone TO nature"), {});
        failing.refresh();
        QTRY_COMPARE(failing.status(), FutureState::Ready);
        QCOMPARE(failing.totalRevenueText(), QStringLiteral("555.00"));
        QVERIFY(failing.profit());
    }
};

LEDROVA_TEST_MAIN(TestLedgerReports)

#include "tst_ledger_reports.moc"
