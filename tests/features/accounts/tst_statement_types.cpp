/*
 * Reads account statement answers through AccountStatementResult::fromApiBody and compares what
 * came out with one line of expected text. The two shown() overloads flatten a result into that
 * line, so a single comparison covers the account texts, the four figures and the entries in their
 * order. Each data row pairs a JSON body with either such a line or the word "refused", which
 * stands for a thrown StatementFormatError. The ready-made empty result is held to the same text
 * as an answer whose data object is empty.
 */
#include "features/accounts/data/statement_types.h"
#include "support/test_environment.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

QString shown(const StatementEntry &entry)
{
    // The date is turned to UTC, so the text ends in Z whatever zone it was read in. The three
    // texts go in with one arg() call, which fills %1 to %3 in a single pass; the figures follow
    // one by one, so a text in the test data must not itself contain a marker such as %4.
    return QStringLiteral("%1|%2|%3|%4/%5=%6|%7")
        .arg(entry.date.toUTC().toString(Qt::ISODate), entry.voucherNumber, entry.description)
        .arg(entry.debit.toDouble())
        .arg(entry.credit.toDouble())
        .arg(entry.balance.toDouble())
        .arg(entry.voucherType);
}

// The result on one line: account texts, the four figures, then each entry.
QString shown(const AccountStatementResult &result)
{
    // The first two parts are there even when nothing was read: four empty texts joined by commas
    // give ",,,", and four zero figures give "0 0 0 0". Without entries no further separator
    // follows.
    QStringList parts{
        QStringList{result.accountName, result.accountCode, result.accountType, result.accountNature}.join(
            QLatin1Char(',')),
        QStringLiteral("%1 %2 %3 %4")
            .arg(result.openingBalance.toDouble())
            .arg(result.closingBalance.toDouble())
            .arg(result.totalDebit.toDouble())
            .arg(result.totalCredit.toDouble())};
    for (const StatementEntry &entry : result.entries)
        parts.append(shown(entry));
    return parts.join(QStringLiteral(" ; "));
}

} // namespace

class TestStatementTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An answer is read whole or refused whole; "refused" marks a StatementFormatError.
    void accountStatementAnswer_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // The second entry leaves out its three texts, which come back empty, and gives a date
        // without a time, which is read as midnight UTC.
        QTest::newRow("full answer, integer and real numbers")
            << R"({"data":{"account":{"name":"Main cash","code":"1101","type":"asset","nature":"debit"},
                   "opening_balance":10,"closing_balance":22.5,"total_debit":20,"total_credit":7.5,
                   "entries":[{"date":"2026-03-05T10:00:00Z","voucher_number":"RV-1","description":"Rent",
                               "debit":20,"credit":0,"balance":30,"voucher_type":"RV"},
                              {"date":"2026-03-06","debit":0,"credit":7.5,"balance":22.5}]}})"
            << "Main cash,1101,asset,debit ; 10 22.5 20 7.5 ; 2026-03-05T10:00:00Z|RV-1|Rent|20/0=30|RV ; "
               "2026-03-06T00:00:00Z|||0/7.5=22.5|";
        QTest::newRow("no account, entries or figures") << R"({"data":{}})"
                                                        << ",,, ; 0 0 0 0";
        // Null is treated differently from a wrong type: a null account, figure or text reads like
        // a missing one, while a text in place of a number refuses the whole answer in the rows
        // below.
        QTest::newRow("null members count as absent") << R"({"data":{"account":null,"opening_balance":null,
                   "entries":[{"date":"2026-03-05T00:00:00Z","voucher_number":null,"debit":null}]}})"
                                                      << ",,, ; 0 0 0 0 ; 2026-03-05T00:00:00Z|||0/0=0|";
        QTest::newRow("account with some texts") << R"({"data":{"account":{"code":"2101"}}})"
                                                 << ",2101,, ; 0 0 0 0";

        const char *refused = "refused";
        // The entries stand beside the place where data should be. A missing data member is
        // refused, although an empty data object is accepted above.
        QTest::newRow("no data") << R"({"entries":[]})" << refused;
        QTest::newRow("data is a list") << R"({"data":[]})" << refused;
        QTest::newRow("body is a text") << R"("oops")" << refused;
        // A number inside quotes is not converted, even though 12.5 would parse, and one such
        // entry refuses the whole answer.
        QTest::newRow("debit as text") << R"({"data":{"entries":[{"date":"2026-03-05","debit":"12.5"}]}})" << refused;
        QTest::newRow("figure as text") << R"({"data":{"closing_balance":"3"}})" << refused;
        QTest::newRow("figure as boolean") << R"({"data":{"total_debit":true}})" << refused;
        QTest::newRow("voucher number as number")
            << R"({"data":{"entries":[{"date":"2026-03-05","voucher_number":17}]}})" << refused;
        QTest::newRow("account is a text") << R"({"data":{"account":"Cash"}})" << refused;
        QTest::newRow("account name as number") << R"({"data":{"account":{"name":5}}})" << refused;
        QTest::newRow("entries is an object") << R"({"data":{"entries":{"date":"2026-03-05"}}})" << refused;
        QTest::newRow("entry is a number") << R"({"data":{"entries":[3]}})" << refused;
        // The date is the one member an entry cannot do without; the rows above accept entries
        // that lack a voucher number, a description or a type.
        QTest::newRow("entry without date") << R"({"data":{"entries":[{"debit":1}]}})" << refused;
        QTest::newRow("date does not parse") << R"({"data":{"entries":[{"date":"5 March"}]}})" << refused;
        QTest::newRow("date as number") << R"({"data":{"entries":[{"date":20260305}]}})" << refused;
    }
    void accountStatementAnswer()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QString actual;
        try {
            // Only StatementFormatError becomes "refused". Malformed JSON makes the parser throw
            // its own exception type, which is not caught here, so each body has to be valid JSON.
            actual = shown(AccountStatementResult::fromApiBody(Json::parse(body.toStdString())));
        } catch (const StatementFormatError &) {
            actual = QStringLiteral("refused");
        }
        QCOMPARE(actual, expected);
    }

    void emptyResultHasNothing()
    {
        QCOMPARE(shown(AccountStatementResult::empty()), QStringLiteral(",,, ; 0 0 0 0"));
        // The text above shows just the members that shown() prints; this compares the result with
        // a default-constructed one through its own operator.
        QCOMPARE(AccountStatementResult::empty(), AccountStatementResult{});
    }
};

LEDROVA_TEST_MAIN(TestStatementTypes)
#include "tst_statement_types.moc"
