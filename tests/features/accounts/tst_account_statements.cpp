/*
 * Checks account statements built from locally stored vouchers, the fallback to the server when a
 * range has no local lines, and two helpers: reading runs of timestamps as local dates, and
 * showing balances as text and colour. Qt Test calls each slot ending in _data first, then runs
 * its partner once per row, and each run of a statement test builds its own AccountsFixture. Where
 * lines are needed, addLedger writes one fixed set of vouchers, so a change to one of them shifts
 * the expected figures of several tests. Results are flattened to strings, by shown for the lines,
 * so one comparison covers order, sides and running balances.
 */
#include "accounts_fixture.h"
#include "features/accounts/data/local_date_times.h"
#include "features/accounts/providers/ledger_facts.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"

#include <ctime>

namespace {

// A local time in 2026 on the full hour. The default of 9:00 gives vouchers without an hour of
// their own the same time of day, so the four of 10 March share one exact moment.
QDateTime day(int month, int dayOfMonth, int hour = 9)
{
    return QDateTime(QDate(2026, month, dayOfMonth), QTime(hour, 0));
}

// The whole days of two moments; a side without one has no bound.
LocalDayRange daysOf(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    return {start ? std::optional(start->date()) : std::nullopt, end ? std::optional(end->date()) : std::nullopt};
}

// Each line becomes "date number description debit/credit=balance type", joined by "; ", and an
// empty list gives an empty string. The time of day is dropped. Amounts use the default number
// format of six significant digits, so 10.0 prints as 10, but larger test amounts could lose
// digits or turn to exponents.
QString shown(const QList<StatementEntry> &entries)
{
    QStringList lines;
    for (const StatementEntry &entry : entries) {
        lines << QStringLiteral("%1 %2 %3 %4/%5=%6 %7")
                     .arg(entry.date.date().toString(Qt::ISODate), entry.voucherNumber, entry.description)
                     .arg(entry.debit.toDouble())
                     .arg(entry.credit.toDouble())
                     .arg(entry.balance.toDouble())
                     .arg(entry.voucherType);
    }
    return lines.join(QStringLiteral("; "));
}

// The ledger of Main Cash (a2): each voucher holds one line on it and one on Bank (a3).
void addLedger(AccountsFixture &f)
{
    // One row of the test ledger, from which two balancing voucher items are written. The trailing
    // fields have defaults, so a row names only what differs from an unsent voucher between a2 and
    // a3.
    struct Voucher
    {
        const char *number;
        const char *status;
        QDateTime date;
        // The sign picks the side: 10 debits the cash account and credits the other, -30 credits
        // the cash account by 30 and debits the other.
        double cashDebit;
        // Null leaves the line without a description of its own; the statement then shows the
        // voucher's, as in "Voucher V2".
        const char *lineDescription;
        const char *serverId = nullptr;
        const char *cash = "a2";
        const char *other = "a3";
    };
    // On a2 the lines that count add up as 10, 110, 140, 110, 90: V1, V2, V4, V5, V6. The draft V3
    // and the cancelled V7 add nothing. V2 at 23:00 and V5 at midnight sit at the edges of their
    // days, so a range that compared times instead of days would lose one of them.
    const QList<Voucher> ledger{
        {"V1", "approved", day(3, 2), 10, "Float"},
        {"V2", "approved", day(3, 5, 23), 100, nullptr},
        {"V3", "draft", day(3, 6), 40, "Draft"},
        {"V4", "reversed", day(3, 6, 8), 30, "Rent"},
        {"V5", "approved", day(3, 7, 0), -30, "Reversal of V4"},
        {"V6", "posted", day(3, 8), -20, "Wages"},
        {"V7", "cancelled", day(3, 8), 70, "Other"},
        // Four vouchers of one moment on Petty Cash (a4), written here in another order than
        // the server took them (its ids 7, 9, 12), the one not sent yet last written first.
        {"W-c", "approved", day(3, 10), 5, nullptr, nullptr, "a4", "a5"},
        {"W-a", "approved", day(3, 10), -50, nullptr, "12", "a4", "a5"},
        {"W-b", "approved", day(3, 10), 30, nullptr, "9", "a4", "a5"},
        {"W-d", "approved", day(3, 10), 20, nullptr, "7", "a4", "a5"},
    };
    // All vouchers go in as one transaction, and the wait ends only when it is done, so the tests
    // that follow read the full ledger.
    waitForTask(f.db.transaction([ledger](db::Connection &c) {
        for (const Voucher &voucher : ledger) {
            const QString id = QLatin1StringView(voucher.number);
            VouchersCompanion header = VouchersCompanion::insert({.id = id,
                                                                  .voucherNumber = id,
                                                                  .type = QStringLiteral("JV"),
                                                                  .status = QLatin1StringView(voucher.status),
                                                                  .description = QStringLiteral("Voucher ") + id,
                                                                  .voucherDate = voucher.date});
            // Left unset, the server id marks the voucher as not sent yet, which puts it after the
            // sent ones of the same date.
            if (voucher.serverId)
                header.serverId = QString::fromLatin1(voucher.serverId);
            c.into(VouchersTable::instance()).insert(header);
            const double amount = std::abs(voucher.cashDebit);
            const bool cashDebited = voucher.cashDebit > 0;
            // Writes one side of the voucher. Called twice with opposite debit flags and the same
            // amount, it keeps debits equal to credits; the suffix keeps the two item ids apart.
            const auto line = [&](const char *suffix, const QString &account, bool debit) {
                VoucherItemsCompanion row = VoucherItemsCompanion::insert(
                    {.id = id + QLatin1StringView(suffix), .voucherId = id, .accountId = account, .accountName = ""});
                row.debit = debit ? amount : 0.0;
                row.credit = debit ? 0.0 : amount;
                if (voucher.lineDescription)
                    row.description = QLatin1StringView(voucher.lineDescription);
                c.into(VoucherItemsTable::instance()).insert(row);
            };
            line("-cash", localId(voucher.cash), cashDebited);
            line("-bank", localId(voucher.other), !cashDebited);
        }
    }));
}

} // namespace

// QTest::addColumn and QFETCH accept only types known to the meta-object system. The macro has to
// stand at global scope, so it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(std::optional<QDateTime>)

class TestAccountStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Drafts and other statuses stay out; a reversed voucher and its reversal cancel out;
    // a range takes in whole days.
    void localStatement_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<std::optional<QDateTime>>("start");
        QTest::addColumn<std::optional<QDateTime>>("end");
        QTest::addColumn<QString>("expected");
        const std::optional<QDateTime> none;
        QTest::newRow("every day") << localId("a2") << none << none
                                   << "2026-03-02 V1 Float 10/0=10 JV; 2026-03-05 V2 Voucher V2 100/0=110 JV; "
                                      "2026-03-06 V4 Rent 30/0=140 JV; 2026-03-07 V5 Reversal of V4 0/30=110 JV; "
                                      "2026-03-08 V6 Wages 0/20=90 JV";
        QTest::newRow("5 March 14:30 to 7 March 9:00")
            << localId("a2") << std::optional(day(3, 5, 14)) << std::optional(day(3, 7, 9))
            << "2026-03-05 V2 Voucher V2 100/0=100 JV; 2026-03-06 V4 Rent 30/0=130 JV; "
               "2026-03-07 V5 Reversal of V4 0/30=100 JV";
        // The running balance of getStatementLocal starts at 0 in the range: V6 shows -20 here,
        // though it shows 90 when every day is read.
        QTest::newRow("one day") << localId("a2") << std::optional(day(3, 8)) << std::optional(day(3, 8))
                                 << "2026-03-08 V6 Wages 0/20=-20 JV";
        // The start is noon on 7 March and V5 is dated midnight of that day, yet V5 belongs in the
        // result because only the day counts.
        QTest::newRow("from a day on") << localId("a2") << std::optional(day(3, 7, 12)) << none
                                       << "2026-03-07 V5 Reversal of V4 0/30=-30 JV; 2026-03-08 V6 Wages 0/20=-50 JV";
        // The end is 9:00 on 5 March, before V2 at 23:00, and V2 still counts. Bank holds the
        // opposite side of each voucher, so its balance falls to -10 and then -110.
        QTest::newRow("the other side runs the other way")
            << localId("a3") << none << std::optional(day(3, 5))
            << "2026-03-02 V1 Float 0/10=-10 JV; 2026-03-05 V2 Voucher V2 0/100=-110 JV";
        QTest::newRow("lines only before the range") << localId("a2") << std::optional(day(4, 1)) << none << "";
        // One rule on every device and the server: on one date by the server's ids, then what
        // the device has not sent yet, whatever the local ids and the order written.
        QTest::newRow("one moment in the server's order")
            << localId("a4") << none << none
            << "2026-03-10 W-d Voucher W-d 20/0=20 JV; 2026-03-10 W-b Voucher W-b 30/0=50 JV; "
               "2026-03-10 W-a Voucher W-a 0/50=0 JV; 2026-03-10 W-c Voucher W-c 5/0=5 JV";
    }
    void localStatement()
    {
        QFETCH(QString, account);
        QFETCH(std::optional<QDateTime>, start);
        QFETCH(std::optional<QDateTime>, end);
        QFETCH(QString, expected);
        AccountsFixture f;
        addLedger(f);
        QCOMPARE(shown(waitForTask(f.statements.getStatementLocal(account, daysOf(start, end)))), expected);
    }

    // A statement opens with the balance brought forward (the account's opening balance, on
    // its nature's side, and its lines before the range) and closes at its balance, as debits
    // less credits.
    void localResultSumsTheLines_data()
    {
        QTest::addColumn<QString>("nature");
        QTest::addColumn<double>("openingBalance");
        QTest::addColumn<std::optional<QDateTime>>("start");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("figures"); // opening, closing, debits, credits
        const std::optional<QDateTime> none;
        QTest::newRow("no opening balance") << "debit" << 0.0 << none << 5 << "0 90 140 50";
        QTest::newRow("an opening balance") << "debit" << 5000.0 << none << 5 << "5000 5090 140 50";
        // V1 and V2 lie before 6 March, so the statement opens at 5000 + 110 = 5110. The three
        // lines left debit 30 and credit 50, which closes it at 5090.
        QTest::newRow("lines before the range brought forward")
            << "debit" << 5000.0 << std::optional(day(3, 6)) << 3 << "5110 5090 30 50";
        // Balances are debits less credits, so 200 on the credit side opens at -200, and the
        // lines' 90 brings it to -110.
        QTest::newRow("a credit nature's opening is a credit") << "credit" << 200.0 << none << 5 << "-200 -110 140 50";
    }
    void localResultSumsTheLines()
    {
        QFETCH(QString, nature);
        QFETCH(double, openingBalance);
        QFETCH(std::optional<QDateTime>, start);
        AccountsFixture f;
        addLedger(f);
        waitForTask(f.db.run([&](db::Connection &c) {
            // Sets the two account fields the opening figure depends on, before the statement is
            // asked for.
            c.execute(QStringLiteral("UPDATE accounts SET nature = ?, opening_balance = ? WHERE id = ?"),
                      {nature, openingBalance, localId("a2")});
        }));
        const AccountStatementResult result =
            waitForTask(f.statements.statement(localId("a2"), daysOf(start, std::nullopt)));
        // QTEST fetches the named column itself, so "entries" and "figures" need no QFETCH. A
        // wrong count ends the test here, before last() could be called on an empty list.
        QTEST(int(result.entries.size()), "entries");
        QTEST(QStringLiteral("%1 %2 %3 %4")
                  .arg(result.openingBalance.toDouble())
                  .arg(result.closingBalance.toDouble())
                  .arg(result.totalDebit.toDouble())
                  .arg(result.totalCredit.toDouble()),
              "figures");
        // Unlike getStatementLocal, statement carries the opening balance into the running
        // balances, so the last line must agree with the closing balance.
        QCOMPARE(result.entries.last().balance, result.closingBalance);
        QCOMPARE(result.accountName, QString());
        // With local lines in the range, the server must not be asked at all.
        QVERIFY(f.http.server.requests().isEmpty());
    }

    // Without local lines the server is asked (by the account's server id, whole days); any
    // failure gives the local statement without lines, never an error: it opens and closes at
    // the balance brought forward (90 before April).
    void serverFallback_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("expected");
        // The answer's own figures are used as they are, without the local 90. The credit, the
        // total credit and the description it leaves out read as 0, 0 and empty, hence the double
        // space after RV-9.
        QTest::newRow("good answer") << FakeReply::json(200,
                                                        jsonOf(R"({"data":{"account":{"name":"Main Cash","code":"11"},
                                  "opening_balance":5,"closing_balance":17.5,"total_debit":12.5,
                                  "entries":[{"date":"2026-03-06T10:00:00","voucher_number":"RV-9",
                                              "debit":12.5,"balance":17.5,"voucher_type":"RV"}]}})"))
                                     << "Main Cash 11 5 17.5 12.5 0 | 2026-03-06 RV-9  12.5/0=17.5 RV";
        // A number sent as text spoils the whole answer: 12.5 is not converted, and the local
        // statement is given. Its account name and code are empty, which leaves the two leading
        // spaces.
        QTest::newRow("debit sent as text")
            << FakeReply::json(200, jsonOf(R"({"data":{"entries":[{"date":"2026-03-06","debit":"12.5"}]}})"))
            << "  90 90 0 0 | ";
        QTest::newRow("no data object") << FakeReply::json(200, jsonOf(R"({"entries":[]})")) << "  90 90 0 0 | ";
        QTest::newRow("server error") << FakeReply::json(500, jsonOf(R"({"message":"down"})")) << "  90 90 0 0 | ";
        QTest::newRow("connection dropped") << FakeReply::dropConnection() << "  90 90 0 0 | ";
    }
    void serverFallback()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, expected);
        AccountsFixture f;
        f.http.signIn(QStringLiteral("token"));
        addLedger(f);
        f.http.server.route("GET", QStringLiteral("/accounts/12/statement"), reply);
        // The account does have local lines, but none in April. It is the range without lines that
        // sends the question to the server.
        const AccountStatementResult result =
            waitForTask(f.statements.statement(localId("a2"), daysOf(day(4, 1, 15), day(4, 30, 8))));
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 | %7")
                     .arg(result.accountName, result.accountCode)
                     .arg(result.openingBalance.toDouble())
                     .arg(result.closingBalance.toDouble())
                     .arg(result.totalDebit.toDouble())
                     .arg(result.totalCredit.toDouble())
                     .arg(shown(result.entries)),
                 expected);
        const QList<RecordedRequest> asked = f.http.server.requestsTo(QStringLiteral("/accounts/12/statement"));
        QVERIFY(!asked.isEmpty()); // an error answer may be tried again
        // The hours 15:00 and 8:00 of the range must not reach the query, which carries plain
        // dates.
        QCOMPARE(asked.first().queryValue(QStringLiteral("from")), QStringLiteral("2026-04-01"));
        QCOMPARE(asked.first().queryValue(QStringLiteral("to")), QStringLiteral("2026-04-30"));
    }

    // With no ledger written there are no local lines, so the server is asked, and the path holds
    // the local id for lack of a server id. An open range sends neither from nor to, and an empty
    // data object gives the empty result.
    void accountNotPushedGoesByItsLocalId()
    {
        AccountsFixture f;
        f.http.signIn(QStringLiteral("token"));
        const QString path = QStringLiteral("/accounts/%1/statement").arg(localId("a3"));
        f.http.server.route("GET", path, FakeReply::json(200, jsonOf(R"({"data":{}})")));
        QCOMPARE(waitForTask(f.statements.statement(localId("a3"), {})), AccountStatementResult::empty());
        QCOMPARE(f.http.server.requestsTo(path).size(), 1);
        QVERIFY(f.http.server.requestsTo(path).first().query.isEmpty());
    }

    // The dates of a run of lines read as each would alone: the same instant, day and time
    // of day, across the changes of a zone with summer time (and a half-hour one).
    void datesReadInARunAreLocal_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
        QTest::newRow("Lord Howe") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("UTC") << QByteArray("UTC");
    }
    void datesReadInARunAreLocal()
    {
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library takes up a changed TZ for certain only after tzset. The converter is
        // created afterwards, so nothing it holds comes from the previous zone.
        tzset();
        LocalDateTimes dates;
        // Every 7 minutes over 2026's spring and autumn changes (either hemisphere).
        for (const QDate &day : {QDate(2026, 3, 28), QDate(2026, 4, 4), QDate(2026, 10, 3), QDate(2026, 10, 24)}) {
            // Each window covers three days from midnight UTC, starting the day before a change:
            // 29 March and 25 October in Berlin, 5 April and 4 October on Lord Howe. Steps of 7
            // minutes put at least four readings in every half hour.
            const qint64 start = QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
            for (qint64 at = start; at < start + 3 * 86400; at += 7 * 60) {
                const QDateTime alone = QDateTime::fromSecsSinceEpoch(at);
                const QDateTime inRun = dates.at(at);
                // Comparing QDateTime values compares instants only, so a wrong local day or hour
                // could pass; date and time are checked too. The instant still matters, since an
                // hour repeated in autumn shows the same date and time twice.
                if (inRun != alone || inRun.date() != alone.date() || inRun.time() != alone.time())
                    QFAIL(qPrintable(QStringLiteral("%1: %2 for %3")
                                         .arg(at)
                                         .arg(inRun.toString(Qt::ISODate), alone.toString(Qt::ISODate))));
            }
        }
        qputenv("TZ", before);
        tzset();
    }

    // A chart balance: grouped, two decimals, in parentheses below 0 and red; the cents
    // decide the sign.
    void balanceText_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("grouped") << 1234567.891 << "1,234,567.89"
                                 << "#388e3c";
        QTest::newRow("below 0") << -1500.0 << "(1,500.00)"
                                 << "#d32f2f";
        QTest::newRow("0") << 0.0 << "0.00"
                           << "#388e3c";
        QTest::newRow("-0") << -0.0 << "0.00"
                            << "#388e3c";
        // Rounding comes before the sign is chosen: -0.004 rounds to 0.00, so it gets neither
        // parentheses nor red, while -0.005 in the next row rounds to one cent and gets both.
        QTest::newRow("below half a cent") << -0.004 << "0.00"
                                           << "#388e3c";
        QTest::newRow("half a cent") << -0.005 << "(0.01)"
                                     << "#d32f2f";
    }
    void balanceText()
    {
        QFETCH(double, balance);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        // Text and colour come from separate calls; checking both on one row keeps them agreed on
        // what counts as below 0.
        QCOMPARE(LedgerFacts::balanceText(balance), text);
        QCOMPARE(LedgerFacts::balanceColour(balance).name(), colour);
    }
};

// The test class is declared in a source file, not a header, so its moc output has to be included
// at the end, after the class is complete.
LEDROVA_TEST_MAIN(TestAccountStatements)
#include "tst_account_statements.moc"
