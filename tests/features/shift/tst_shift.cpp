// The till's shift: the expected cash of each shift from its own opening count and its own
// documents, the differences booked once and only when there are any, the report in both
// languages, and each step whole or absent when the process ends before its commit.

#include "shift_fixture.h"

#include "features/shift/data/shift_errors.h"
#include "features/shift/printing/shift_report_page.h"
#include "features/shift/providers/cash_count.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A document or a step of a shift, in the order played.
struct Step
{
    // The random test picks a kind by casting a number from 0 to 5, so adding a kind means
    // widening that range, and its rules for sign and cash with it.
    enum Kind { Sale, Refund, Return, PulledSale, CashIn, CashOut } kind;
    // Written as a positive amount for every kind; `play` turns it negative where the stored
    // document needs that.
    double amount;
    const char *method = "cash";
    const char *status = "approved"; // a return's
    double tax = 0;                  // a refund's, within its amount
};

// One row of the table: what is played and what must come out. Fields left out keep their
// defaults, so a row names only what matters to it.
struct ShiftCase
{
    std::optional<double> lastClose; // a shift before, closed at this count (exactly)
    double opening;
    QList<Step> steps;
    double counted;
    // The cash before counting. The difference is not listed, as the test works it out as counted
    // less expected.
    double expected;
    int refusedCashOuts = 0;
    // Opening and closing differences together. Cash in and cash out make vouchers too, but of
    // another type, so they are not counted here.
    int differenceVouchers = 0;
};

} // namespace

// Lets QTest hold a ShiftCase in a data column. It has to stand outside any namespace and after
// the type is complete.
Q_DECLARE_METATYPE(ShiftCase)

class TestShift : public QObject
{
    Q_OBJECT

    static int play(ShiftFixture &f, const QList<Step> &steps)
    {
        // Cash outs that the repository refuses are counted rather than treated as failures, so
        // the caller can compare the number with the one it expects.
        int refused = 0;
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::Sale:
                f.order(step.amount, step.method);
                break;
            case Step::PulledSale:
                f.order(step.amount, step.method, false, true);
                break;
            case Step::Refund:
                // Amount and tax both turn negative. A refund of 23 with 3 of tax is stored as -23
                // and -3, and the drawer loses 23, not 26.
                f.order(-step.amount, "cash", true, false, -step.tax);
                break;
            case Step::Return:
                f.salesReturn(step.amount, step.method, step.status);
                break;
            case Step::CashIn:
            case Step::CashOut: {
                const bool in = step.kind == Step::CashIn;
                // runTask hands back the outcome with its error, so a refusal can be looked at
                // here; the other steps are expected to succeed and use waitForTask.
                const auto moved = runTask(
                    f.shifts().moveCash({.cashIn = in,
                                         .amount = Money::fromDouble(step.amount),
                                         .reason = in ? QStringLiteral("Change from bank") : QStringLiteral("Milk"),
                                         .accountId = in ? ShiftFixture::bank : ShiftFixture::expense}));
                if (const auto error = moved.errorAs<ShiftRefusedError>()) {
                    // QCOMPARE leaves a function with a bare return, which does not compile in one
                    // that returns int, hence the lambda.
                    [&] { QCOMPARE(error->reason(), ShiftRefusedError::Reason::AboveExpected); }();
                    ++refused;
                }
                break;
            }
            }
        }
        return refused;
    }

private Q_SLOTS:
    void shiftsCountTheirOwnCash_data()
    {
        using S = Step;
        QTest::addColumn<ShiftCase>("shift");
        QTest::newRow("closed with no sale") << ShiftCase{.opening = 100, .counted = 100, .expected = 100};
        QTest::newRow("exact count, no voucher")
            << ShiftCase{.opening = 50, .steps = {{S::Sale, 30}, {S::Sale, 20}}, .counted = 100, .expected = 100};
        // 50 and 30 make 80 expected; the count of 70 is 10 short, and that is booked in one
        // voucher.
        QTest::newRow("short count") << ShiftCase{
            .opening = 50, .steps = {{S::Sale, 30}}, .counted = 70, .expected = 80, .differenceVouchers = 1};
        // The smallest difference there is must still be booked.
        QTest::newRow("over count by a cent") << ShiftCase{
            .opening = 0, .steps = {{S::Sale, 12.35}}, .counted = 12.36, .expected = 12.35, .differenceVouchers = 1};
        // Expected from this opening's count, not from the last closing's; the opening's
        // difference booked once, at the opening.
        QTest::newRow("opening differs from the last close") << ShiftCase{.lastClose = 100,
                                                                          .opening = 90,
                                                                          .steps = {{S::Sale, 10}},
                                                                          .counted = 100,
                                                                          .expected = 100,
                                                                          .differenceVouchers = 1};
        // 100 + 50 - 23 - 15 = 112. The tax of 3 is already inside the 23, the draft return is not
        // yet paid out, and the return of 7 went through the bank.
        QTest::newRow("cash refunds and returns") << ShiftCase{.opening = 100,
                                                               .steps = {{S::Sale, 50},
                                                                         {S::Refund, 23, "cash", "approved", 3},
                                                                         {S::Return, 15},
                                                                         {S::Return, 99, "cash", "draft"},
                                                                         {S::Return, 7, "bank"}},
                                                               .counted = 112,
                                                               .expected = 112};
        // Only the last sale is cash, so 10 + 5 = 15.
        QTest::newRow("card and transfer sales are no cash")
            << ShiftCase{.opening = 10,
                         .steps = {{S::Sale, 40, "card"}, {S::Sale, 25, "bank_transfer"}, {S::Sale, 5}},
                         .counted = 15,
                         .expected = 15};
        QTest::newRow("another device's sale is not this drawer's")
            << ShiftCase{.opening = 10, .steps = {{S::PulledSale, 40}}, .counted = 10, .expected = 10};
        // The drawer holds 20 + 10 = 30. A cent more than that is refused and changes nothing,
        // exactly 30 is allowed and leaves 0, and the cash in then makes 5.
        QTest::newRow("cash out above the expected cash refused")
            << ShiftCase{.opening = 20,
                         .steps = {{S::Sale, 10}, {S::CashOut, 30.01}, {S::CashOut, 30}, {S::CashIn, 5}},
                         .counted = 5,
                         .expected = 5,
                         .refusedCashOuts = 1};
    }

    void shiftsCountTheirOwnCash()
    {
        QFETCH(ShiftCase, shift);
        ShiftFixture f;
        if (shift.lastClose) {
            // The earlier shift's sale is none of this one's; it closes at exactly lastClose.
            waitForTask(f.shifts().open(Money::fromDouble(*shift.lastClose - 40), u"Sara"_qs, {}));
            // With lastClose at 100 the earlier shift opens at 60, and this sale brings its
            // expected cash to 100, so its closing books no difference that would blur the counts
            // below.
            f.order(40, "cash");
            waitForTask(f.shifts().close(Money::fromDouble(*shift.lastClose), {}));
        }
        // Taken before the opening, because the opening's own difference is booked in that step
        // and must be part of the movement measured below.
        const Money before = f.movedOn(ShiftFixture::cash);
        const QString id = waitForTask(f.shifts().open(Money::fromDouble(shift.opening), u"Omar"_qs, {}));
        QCOMPARE(play(f, shift.steps), shift.refusedCashOuts);
        // The same expected cash must come from the report of the running shift and, further down,
        // from the closing.
        const ShiftReport open = waitForTask(f.shifts().report(id));
        QVERIFY(open.isOpen());
        QCOMPARE(open.expected, Money::fromDouble(shift.expected));
        QVERIFY(!open.difference()); // no difference shown before the count

        const ShiftReport closed = waitForTask(f.shifts().close(Money::fromDouble(shift.counted), {}));
        QVERIFY(!closed.isOpen());
        QCOMPARE(closed.expected, Money::fromDouble(shift.expected));
        // Negative when the drawer is short: counted 70 against 80 expected gives -10.
        QCOMPARE(*closed.difference(), Money::fromDouble(shift.counted - shift.expected));
        const ShiftReport again = waitForTask(f.shifts().report(id));
        QCOMPARE(again.difference(), closed.difference()); // kept after the closing

        // Without an earlier shift there is no count to compare the opening with, so nothing is
        // booked. With a last close of 100 and an opening of 90 it is -10.
        const Money opening = shift.lastClose ? Money::fromDouble(shift.opening - *shift.lastClose) : Money();
        QCOMPARE(closed.openingDifference().value_or(Money()), opening);
        // The cash account moved by the movements and the differences only, each booked once.
        QCOMPARE(f.movedOn(ShiftFixture::cash) - before,
                 closed.cashIn - closed.cashOut + opening + *closed.difference());
        // The other side of each difference: money missing from the drawer is a debit here. The 10
        // short at the opening gives +10 on this account.
        QCOMPARE(f.movedOn(ShiftFixture::overShort), -(opening + *closed.difference()));
        QCOMPARE(f.count(QStringLiteral("vouchers WHERE type = 'JV'")), qint64(shift.differenceVouchers));
        // This also shows that nothing but vouchers is queued: neither the shift itself nor its
        // cash movements add rows of their own.
        QCOMPARE(f.count(QStringLiteral("sync_queue")), f.count(QStringLiteral("vouchers")) * 2); // created, approved
        QVERIFY(!waitForTask(f.shifts().openShift()));
    }

    void aDeviceHasOneOpenShift()
    {
        ShiftFixture f;
        waitForTask(f.shifts().open(Money::fromDouble(10), u"Omar"_qs, {}));
        // The name differs but the device is the same, and that is enough for the refusal.
        const auto second =
            runTask(f.shifts().open(Money::fromDouble(10), u"Sara"_qs, {})).errorAs<ShiftRefusedError>();
        QVERIFY(second);
        QCOMPARE(second->reason(), ShiftRefusedError::Reason::AlreadyOpen);
        // The refused opening leaves no row behind.
        QCOMPARE(f.count(QStringLiteral("shifts")), 1);
    }

    // Sales, refunds, returns and cash movements in random order and methods: the expected
    // cash is the plain sum of the cash among them, and the closing books exactly the count's
    // difference from it.
    void expectedCashIsThePlainSumOfTheCash()
    {
        // The seed is fixed, so every run plays the same steps and a failing round can be
        // repeated.
        QRandomGenerator random(20261217);
        for (int round = 0; round < 20; ++round) {
            ShiftFixture f;
            const qint64 openingCents = random.bounded(0, 50000);
            // Kept beside the repository's own figure, in whole cents, as the second way of
            // reaching the expected cash.
            qint64 plain = openingCents;
            waitForTask(f.shifts().open(Money::fromCents(openingCents), u"Omar"_qs, {}));
            const char *methods[] = {"cash", "card", "bank_transfer"};
            QList<Step> steps;
            for (int i = random.bounded(1, 25); i > 0; --i) {
                const qint64 cents = random.bounded(1, 20000);
                // The upper bound is left out, so this gives 0 to 5, which covers the six kinds.
                const auto kind = Step::Kind(random.bounded(0, 6));
                const char *method = methods[random.bounded(0, 3)];
                const double amount = double(cents) / 100;
                // The test foresees the refusal from its own sum: only an amount above it is
                // refused, one equal to it empties the drawer.
                if (kind == Step::CashOut && cents > plain) {
                    play(f, {{kind, amount}}); // refused: plain stays
                    continue;
                }
                // Sales and returns count when their method is cash. Refunds and cash movements
                // always count, whatever method was drawn, and a pulled sale never does.
                const bool cashCounts = (kind == Step::Sale || kind == Step::Return) ? method == QByteArray("cash")
                                                                                     : kind != Step::PulledSale;
                // A pulled sale also gets -1 here, which does no harm because it is never added.
                const qint64 sign = (kind == Step::Sale || kind == Step::CashIn) ? 1 : -1;
                if (cashCounts)
                    plain += sign * cents;
                play(f, {{kind, amount, kind == Step::Refund ? "cash" : method}});
            }
            // A failed check inside `play` only leaves its lambda and the rounds would go on, so
            // the failure is looked for here.
            if (QTest::currentTestFailed())
                return;
            const std::optional<Shift> open = waitForTask(f.shifts().openShift());
            QVERIFY(open);
            QCOMPARE(waitForTask(f.shifts().report(open->id)).expected, Money::fromCents(plain));
            // Up to 3.00 below the expected cash or just under that above it, but never a negative
            // count. Refunds and returns may take the sum below zero: at -5.00 the count is 0 and
            // the difference 5.00.
            const qint64 counted = std::max<qint64>(0, plain + random.bounded(-300, 300));
            const ShiftReport closed = waitForTask(f.shifts().close(Money::fromCents(counted), {}));
            QCOMPARE(*closed.difference(), Money::fromCents(counted - plain));
            // Each round has a fresh fixture and no earlier shift, so the closing's difference is
            // the only thing on this account, with the sign turned: a shortage is positive.
            QCOMPARE(f.movedOn(ShiftFixture::overShort), Money::fromCents(plain - counted));
        }
    }

    void theReportReadsInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // The figures follow from the steps played: 100 + 30.50 - 5 - 10 = 115.50 expected, and
        // 115 counted gives -0.50. The refund has its own line and is not taken off the cash
        // sales.
        QTest::newRow("English") << u"en"_qs
                                 << QStringList{u"Shift Report"_qs,
                                                u"Final Report (shift closed)"_qs,
                                                u"Device | 73C7841B"_qs,
                                                u"User | Omar"_qs,
                                                u"Opened | 2026-12-13 14:05"_qs,
                                                u"Closed | 2026-12-13 14:05"_qs,
                                                u"Opening Cash | 100.00"_qs,
                                                u"Sales"_qs,
                                                u"Card (1) | 40.00"_qs,
                                                u"Cash (2) | 30.50"_qs,
                                                u"Cash Refunds (1) | 5.00"_qs,
                                                u"Cash Returns (0) | 0.00"_qs,
                                                u"Cash Out: Milk | 10.00"_qs,
                                                u"Cash In | 0.00"_qs,
                                                u"Cash Out | 10.00"_qs,
                                                u"Expected Cash | 115.50"_qs,
                                                u"Counted Cash | 115.00"_qs,
                                                u"Difference | -0.50"_qs};
        QTest::newRow("Arabic") << u"ar"_qs
                                << QStringList{u"تقرير الوردية"_qs,
                                               u"التقرير النهائي (الوردية مغلقة)"_qs,
                                               u"الجهاز | 73C7841B"_qs,
                                               u"المستخدم | Omar"_qs,
                                               u"الفتح | 2026-12-13 14:05"_qs,
                                               u"الإغلاق | 2026-12-13 14:05"_qs,
                                               u"النقد الافتتاحي | 100.00"_qs,
                                               u"المبيعات"_qs,
                                               u"بطاقة (1) | 40.00"_qs,
                                               u"نقدي (2) | 30.50"_qs,
                                               u"المبالغ المستردة نقداً (1) | 5.00"_qs,
                                               u"المرتجعات النقدية (0) | 0.00"_qs,
                                               u"سحب نقدي: Milk | 10.00"_qs,
                                               u"إيداع نقدي | 0.00"_qs,
                                               u"سحب نقدي | 10.00"_qs,
                                               u"النقد المتوقع | 115.50"_qs,
                                               u"النقد المعدود | 115.00"_qs,
                                               u"الفرق | -0.50"_qs};
    }

    void theReportReadsInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        ShiftFixture f;
        waitForTask(f.shifts().open(Money::fromDouble(100), u"Omar"_qs, {}));
        f.order(30, "cash");
        f.order(0.5, "cash");
        f.order(40, "card");
        // The amount is already negative here, as this goes past `play`, which would turn the sign
        // itself.
        f.order(-5, "cash", true);
        play(f, {{Step::CashOut, 10}});
        ShiftReport report = waitForTask(f.shifts().close(Money::fromDouble(115), {}));
        // Replaced in the finished report, so the slip has a known id to show: its last eight
        // characters in capitals, 73C7841B.
        report.shift.deviceId = u"c9061fea-1134-4cab-bfd3-a1be73c7841b"_qs;
        // The whole list is compared, so an added, missing or moved line fails as much as a wrong
        // text.
        QCOMPARE(ShiftReportPage::slipOf(report, printlanguage::ofCode(language)).lines(), expected);
    }

    // The report on the printer's roll is as wide as the paper and long enough for every line,
    // with ink on it; as a PDF it is a PDF file; in both languages.
    void theReportPrintsOnTheRollAndAsAPdf_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("cashIns");
        QTest::newRow("English") << u"en"_qs << 0;
        QTest::newRow("Arabic") << u"ar"_qs << 0;
        // Each cash in is a line of its own: the PDF goes on over a second page.
        QTest::newRow("a long shift in Arabic") << u"ar"_qs << 150;
    }

    void theReportPrintsOnTheRollAndAsAPdf()
    {
        QFETCH(QString, language);
        QFETCH(int, cashIns);
        ShiftFixture f;
        const QString id = waitForTask(f.shifts().open(Money::fromDouble(100), u"Omar"_qs, {}));
        f.order(30, "cash");
        // With 0 the list is empty and the shift has just the one sale; with 150 each step adds
        // 1.00 and one more line.
        play(f, QList<Step>(cashIns, Step{Step::CashIn, 1}));
        // The shift is still open, so this covers printing a report before the closing, which the
        // test above does not.
        const ShiftReport report = waitForTask(f.shifts().report(id));
        const PrintLanguage printed = printlanguage::ofCode(language);
        const QImage roll = ShiftReportPage::roll(report, printed, 576);
        QCOMPARE(roll.width(), 576);
        // A lower bound of 20 pixels for each line of the report, which catches a roll that was
        // cut off before its end.
        QVERIFY(roll.height() > 20 * shiftreport::lines(report, language).size());
        bool ink = false;
        // Both loops stop at the first dark pixel; one is enough to show that the roll is not
        // blank.
        for (int y = 0; y < roll.height() && !ink; ++y) {
            for (int x = 0; x < roll.width() && !ink; ++x)
                ink = qGray(roll.pixel(x, y)) < 128;
        }
        QVERIFY(ink);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"report.pdf"_qs);
        ShiftReportPage::writePdf(report, printed, path);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray file = pdf.readAll();
        QVERIFY(file.startsWith("%PDF-"));
        // The word boundary keeps "/Type /Pages", the node that lists the pages, from being
        // counted as a page.
        static const QRegularExpression page(u"/Type\\s*/Page\\b"_qs);
        const qsizetype pages = QString::fromLatin1(file).count(page);
        QVERIFY(pages >= 1);
        // Holds both ways: the long shift must need a second page and the short ones must fit on
        // one.
        QCOMPARE(pages > 1, cashIns > 0);
    }

    // Each denomination times its count, in cents; a count that is no whole number 0 or more
    // counts nothing, and Arabic-Indic digits are digits.
    void theCalculatorAddsNotesAndCoins_data()
    {
        QTest::addColumn<QString>("currency");
        // The place in the list picks the denomination. An empty text skips one, and a list may
        // end before the smallest.
        QTest::addColumn<QStringList>("counts"); // from the largest denomination down
        QTest::addColumn<QString>("total");
        QTest::newRow("nothing counted") << u"SAR"_qs << QStringList{} << u"0.00"_qs;
        QTest::newRow("riyal notes and halalas")
            << u"SAR"_qs << QStringList{u"1"_qs, u""_qs, u"2"_qs, u""_qs, u""_qs, u""_qs, u"3"_qs, u"1"_qs, u"1"_qs}
            << u"703.75"_qs;
        // The digits read 12, and 12 notes of 500 make 6000.
        QTest::newRow("Arabic-Indic digits") << u"SAR"_qs << QStringList{u"\u0661\u0662"_qs} << u"6000.00"_qs;
        // The first three places add nothing without spoiling the rest: the single note in the
        // fourth, a 50, is still added.
        QTest::newRow("a refused count counts nothing")
            << u"SAR"_qs << QStringList{u"1.5"_qs, u"-1"_qs, u"x"_qs, u"1"_qs} << u"50.00"_qs;
        // Three quarters, a dime, a nickel and four cents: 75 + 10 + 5 + 4 = 94.
        QTest::newRow("cents of a dollar")
            << u"USD"_qs
            << QStringList{u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u"3"_qs, u"1"_qs, u"1"_qs, u"4"_qs}
            << u"0.94"_qs;
        QTest::newRow("another currency: the common set") << u"XYZ"_qs << QStringList{u"2"_qs} << u"1000.00"_qs;
    }

    void theCalculatorAddsNotesAndCoins()
    {
        QFETCH(QString, currency);
        QFETCH(QStringList, counts);
        QFETCH(QString, total);
        CashCount count(currency);
        for (int i = 0; i < counts.size(); ++i)
            count.setCount(i, counts.at(i));
        QCOMPARE(count.totalInput(), total);
        // The text for the input field and the amount must agree, as either may be used for the
        // count.
        QCOMPARE(count.total(), Money::fromDouble(total.toDouble()));
    }

    // The process ends inside each step's transaction after its last write: the step is
    // absent, the shift as it was before it, and a start over the same files finds it so.
    void aStepCutShortIsAbsent_data()
    {
        // The values beside the step are what was there before it, as the program prepares it, not
        // what the step would have made.
        QTest::addColumn<QString>("step");
        QTest::addColumn<qint64>("shifts");
        QTest::addColumn<bool>("open");
        QTest::addColumn<qint64>("vouchers");
        // The one earlier shift opened at 100 and closed at 100, so nothing was booked and no
        // shift is open.
        QTest::newRow("opening") << u"open"_qs << qint64(1) << false << qint64(0);
        // The second shift opened at 90 after a close at 100, so the one voucher is that
        // difference; the cash in would have added another.
        QTest::newRow("cash in") << u"cash_in"_qs << qint64(2) << true << qint64(1);
        QTest::newRow("closing") << u"close"_qs << qint64(2) << true << qint64(1);
    }

    void aStepCutShortIsAbsent()
    {
        QFETCH(QString, step);
        QFETCH(qint64, shifts);
        QFETCH(bool, open);
        QFETCH(qint64, vouchers);
        // Declared before the child and the fixture, so the folder is still there while either of
        // them uses it.
        QTemporaryDir dir;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(LEDROVA_SHIFT_CUT_SHORT_PROGRAM), {dir.path(), step});
        // The child must have ended before the files are opened again below.
        QVERIFY(child.waitForFinished(120'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // 3 is the code of the SQL function that ends the process, so it proves that the trigger
        // fired inside the step. A step that ran through would give 0, and wrong arguments 2.
        QCOMPARE(child.exitCode(), 3);

        // The accounts were stored by the child, so the fixture adds none and only reads what was
        // committed.
        ShiftFixture f(dir.path());
        QCOMPARE(f.count(QStringLiteral("shifts")), shifts);
        QCOMPARE(bool(waitForTask(f.shifts().openShift())), open);
        // The cash in writes its movement last, just before the end, and even that row must be
        // gone.
        QCOMPARE(f.count(QStringLiteral("shift_cash_moves")), qint64(0));
        QCOMPARE(f.count(QStringLiteral("vouchers")), vouchers);
        // The queue rows are written with the voucher in one transaction, so neither is left
        // without the other.
        QCOMPARE(f.count(QStringLiteral("sync_queue")), vouchers * 2);
    }
};

LEDROVA_TEST_MAIN(TestShift)
#include "tst_shift.moc"
