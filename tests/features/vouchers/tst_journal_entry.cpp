// The journal entry's state: its lines, their totals to the cent, and the rules of its save;
// the form's edits of its lines.

#include "features/vouchers/providers/journal_entry_controller.h"
#include "features/vouchers/providers/journal_entry_state.h"
#include "features/vouchers/providers/voucher_entry_facts.h"
#include "support/test_environment.h"
#include "vouchers_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using JournalLines = QList<JournalEntryLine>;

namespace {
// Builds a line without account name or description. A std::nullopt account gives a line that
// holds an amount but names no account, the kind a save leaves out.
JournalEntryLine entryLine(std::optional<QString> account, double debit, double credit)
{
    return {.accountId = std::move(account), .accountName = std::nullopt, .debit = debit, .credit = credit};
}
} // namespace

// Qt Test runs a slot that has a _data twin once for each row, and each body builds its own state
// or fixture, so no row sees what another one left.
class JournalEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totalsAgreeToTheCent_data()
    {
        QTest::addColumn<JournalLines>("lines");
        QTest::addColumn<double>("difference");
        QTest::addColumn<bool>("balanced");
        // Both sides are 0 and so agree, yet the entry is not balanced: an equal difference is not
        // enough while nothing has been entered.
        QTest::newRow("new entry") << JournalLines{{}, {}} << 0.0 << false;
        // The engine's rule: a cent apart at most is balanced, two cents are not.
        QTest::newRow("100 against 99.99")
            << JournalLines{entryLine(u"a"_s, 100, 0), entryLine(u"b"_s, 0, 99.99)} << 0.01 << true;
        QTest::newRow("100 against 99.98")
            << JournalLines{entryLine(u"a"_s, 100, 0), entryLine(u"b"_s, 0, 99.98)} << 0.02 << false;
        // The expected difference is exactly 0.0, not 0.005: half a cent must not show up in the
        // totals.
        QTest::newRow("50 against 49.995")
            << JournalLines{entryLine(u"a"_s, 50, 0), entryLine(u"b"_s, 0, 49.995)} << 0.0 << true;
        // The totals count the 100 of a line without account. A save treats the same two lines
        // differently, see "one valid line" in saveRules_data().
        QTest::newRow("lines without account count")
            << JournalLines{entryLine(u"a"_s, 100, 0), entryLine(std::nullopt, 0, 100)} << 0.0 << true;
        // The difference is a size without direction: 10 against 12.5 gives 2.5, not -2.5.
        QTest::newRow("credits above debits")
            << JournalLines{entryLine(u"a"_s, 10, 0), entryLine(u"b"_s, 0, 12.5)} << 2.5 << false;
    }

    void totalsAgreeToTheCent()
    {
        QFETCH(JournalLines, lines);
        QFETCH(double, difference);
        QFETCH(bool, balanced);
        const JournalEntryTotals totals = JournalEntryTotals::of(lines);
        // QCOMPARE on doubles allows a tiny relative error, which absorbs the noise of 100 -
        // 99.99, but an expected 0.0 accepts nothing except zero.
        QCOMPARE(totals.difference, difference);
        // -0.0 compares equal to 0.0, so the line above would let it pass; the sign bit has to be
        // tested by itself.
        QVERIFY(!std::signbit(totals.difference));
        QCOMPARE(totals.isBalanced, balanced);
    }

    void linesAreAddedReplacedAndRemovedWithinBounds()
    {
        JournalEntryState state;
        QSignalSpy changed(&state, &JournalEntryState::linesChanged);
        QCOMPARE(state.lines(), (JournalLines{{}, {}}));
        QCOMPARE(state.type(), u"JV"_s);
        // An entry keeps at least two lines, so removing one of two does nothing.
        state.removeLine(0);
        QCOMPARE(state.lines().size(), 2);
        // With two lines, index 2 is one past the end and -1 lies before the start; both calls are
        // ignored and emit no signal.
        state.updateLine(2, entryLine(u"a"_s, 1, 0));
        state.updateLine(-1, entryLine(u"a"_s, 1, 0));
        QCOMPARE(changed.size(), 0);
        state.addLine();
        // The same index 2 is valid now that a third line exists.
        state.updateLine(2, entryLine(u"c"_s, 7, 0));
        QCOMPARE(state.totalDebit(), 7.0);
        // Three lines are above the minimum, so this removal goes through and the later lines move
        // up: the 7.0 goes from index 2 to index 1.
        state.removeLine(0);
        QCOMPARE(state.lines(), (JournalLines{{}, entryLine(u"c"_s, 7, 0)}));
        // One signal each for the added, the updated and the removed line; the refused calls
        // before them added none.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(state.lineMaps().at(1).toMap().value(u"hasAccount"_s), QVariant(true));

        // copyWith() keeps whatever its argument leaves unset. An unset description therefore
        // cannot mean "remove it", which is why clearDescription is a flag of its own.
        const JournalEntryLine described = entryLine(u"c"_s, 7, 0).copyWith({.description = u"Rent"_s});
        QCOMPARE(described.description, std::optional(u"Rent"_s));
        QCOMPARE(described.copyWith({.credit = 2.0}).description, std::optional(u"Rent"_s));
        QCOMPARE(described.copyWith({.clearDescription = true}).description, std::nullopt);
    }

    // Only the valid lines reach the engine, which checks them again; the draft is never
    // approved.
    void saveRules_data()
    {
        using F = VouchersFixture;
        QTest::addColumn<JournalLines>("lines");
        QTest::addColumn<QString>("refusal");
        // The empty third line must not block the save; two items are expected in the stored
        // voucher.
        QTest::newRow("two valid lines") << JournalLines{entryLine(F::rent, 100, 0), entryLine(F::cash, 0, 100), {}}
                                         << QString();
        QTest::newRow("unbalanced") << JournalLines{entryLine(F::rent, 100, 0), entryLine(F::cash, 0, 90)}
                                    << u"VoucherUnbalancedException: debit=100.0, credit=90.0"_s;
        // On the form these lines balance at 100. Without the line that has no account one is
        // left, and its 100 against 0 would be unbalanced too, so the refusal shows that the
        // number of lines is tested first.
        QTest::newRow("one valid line")
            << JournalLines{entryLine(F::rent, 100, 0), entryLine(std::nullopt, 0, 100)}
            << u"VoucherValidationException: Voucher must have at least 2 valid line items"_s;
        // The form sees 100 against 60 + 40. The 40 has no account and is left out, so the refusal
        // names 60 as the credit.
        QTest::newRow("amounts left out")
            << JournalLines{entryLine(F::rent, 100, 0), entryLine(F::cash, 0, 60), entryLine(std::nullopt, 0, 40)}
            << u"VoucherUnbalancedException: debit=100.0, credit=60.0"_s;
    }

    void saveRules()
    {
        QFETCH(JournalLines, lines);
        QFETCH(QString, refusal);
        VouchersFixture f;
        f.goOffline();
        JournalEntryState state;
        // A new state has two lines and updateLine() ignores an index past the end, so the third
        // line must exist before a row of three is copied in. For a row of two it stays empty.
        state.addLine();
        for (qsizetype i = 0; i < lines.size(); ++i)
            state.updateLine(i, lines.at(i));
        state.setType(u"CV"_s);
        auto outcome = runTask(state.save(f.vouchers));
        // The text is empty when the save succeeded, so one comparison covers both outcomes.
        QCOMPARE(failureText(outcome), refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.voucherCount(), 0);
            return;
        }
        // The value is the new voucher's id; it is there to be read because the refused rows have
        // returned above.
        const VoucherWithItems stored = waitForTask(f.vouchers.getVoucherWithItems(*outcome.value)).value();
        QCOMPARE(stored.voucher.type, u"CV"_s);
        QCOMPARE(stored.voucher.status, u"draft"_s);
        // No description was set on the entry, and it is stored as absent, not as an empty text.
        QCOMPARE(stored.voucher.description, std::nullopt);
        QCOMPARE(stored.items.size(), 2);
        QCOMPARE(stored.items.first().accountName, QString());
    }

    // The form's amount fields: a typed amount above 0 takes its side and empties the other;
    // 0, a negative or an unreadable text empties its own side only.
    void anAmountAboveZeroEmptiesTheOtherSide_data()
    {
        QTest::addColumn<QStringList>("typed"); // "d:<text>" into debit, "c:<text>" into credit
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::newRow("credit then debit") << QStringList{u"c:50"_s, u"d:100"_s} << 100.0 << 0.0;
        QTest::newRow("debit then credit") << QStringList{u"d:12.5"_s, u"c:3"_s} << 0.0 << 3.0;
        QTest::newRow("0 keeps the other side") << QStringList{u"c:50"_s, u"d:0"_s} << 0.0 << 50.0;
        // The -5 empties the debit's own 20 and does not turn into a credit of 5.
        QTest::newRow("a negative counts as 0") << QStringList{u"d:20"_s, u"d:-5"_s} << 0.0 << 0.0;
        QTest::newRow("unreadable counts as 0") << QStringList{u"c:7"_s, u"d:abc"_s} << 0.0 << 7.0;
        QTest::newRow("a trailing point") << QStringList{u"d:12."_s} << 12.0 << 0.0;
    }
    void anAmountAboveZeroEmptiesTheOtherSide()
    {
        QFETCH(QStringList, typed);
        QFETCH(double, debit);
        QFETCH(double, credit);
        VouchersFixture f;
        JournalEntryController form(f.vouchers, QDate(2026, 3, 5), nullptr);
        // The edits are replayed in the order typed, since the result depends on which amount came
        // last; mid(2) cuts off the side's prefix.
        for (const QString &edit : std::as_const(typed)) {
            if (edit.startsWith(u"d:"))
                form.setDebitText(1, edit.mid(2));
            else
                form.setCreditText(1, edit.mid(2));
        }
        QCOMPARE(form.entry()->lines().at(1).debit, debit);
        QCOMPARE(form.entry()->lines().at(1).credit, credit);
        QCOMPARE(form.entry()->lines().at(0), JournalEntryLine());
        // An empty text takes the description away again instead of storing an empty one.
        form.setLineDescription(1, u"Rent"_s);
        form.setLineDescription(1, QString());
        QCOMPARE(form.entry()->lines().at(1).description, std::nullopt);
        // The last date is one year after the date given to the controller, here 5 March 2026.
        QCOMPARE(form.lastDate(), QDate(2027, 3, 5));
    }

    // A card's amount field once its line changed: what the user typed stays while it denotes
    // the line's amount (1 then 2 gives 12), else the line's amount as plain text.
    void aFieldFollowsItsLine_data()
    {
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("current");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typing goes on") << 1.0 << 12.0 << u"12"_s << u"12"_s;
        QTest::newRow("a trailing point stays") << 12.0 << 12.0 << u"12."_s << u"12."_s;
        // The line's amount fell to 0 while the field still reads 50; the field becomes empty and
        // does not show "0.0".
        QTest::newRow("emptied by the other side") << 50.0 << 0.0 << u"50"_s << QString();
        QTest::newRow("a moved-up line") << 0.0 << 70.0 << QString() << u"70.0"_s;
        // With the same amount before and after, the field is left alone even though its text
        // denotes no number.
        QTest::newRow("unchanged amount") << 5.0 << 5.0 << u"abc"_s << u"abc"_s;
        // An unreadable text counts as 0, which is just what the line now holds, so the text
        // stays.
        QTest::newRow("0 over an unreadable text") << 3.0 << 0.0 << u"x"_s << u"x"_s;
    }
    void aFieldFollowsItsLine()
    {
        QFETCH(double, previous);
        QFETCH(double, current);
        QFETCH(QString, fieldText);
        QFETCH(QString, shown);
        QCOMPARE(VoucherEntryFacts::followedFieldText(previous, current, fieldText), shown);
    }

    // One row per line position; a line added or removed adds or removes the last row only.
    void theCardPositionsFollowTheCount()
    {
        VouchersFixture f;
        JournalEntryController form(f.vouchers, QDate(2026, 3, 5), nullptr);
        // The tester follows the model's signals during the changes below and fails this test if
        // they contradict its rows.
        QAbstractItemModelTester tester(form.linePositions(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(form.linePositions(), &QAbstractItemModel::modelReset);
        QCOMPARE(form.linePositions()->rowCount(), 2);
        form.entry()->addLine();
        form.entry()->addLine();
        QCOMPARE(form.linePositions()->rowCount(), 4);
        QSignalSpy removed(form.linePositions(), &QAbstractItemModel::rowsRemoved);
        form.entry()->removeLine(0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 3);
        form.setDebitText(0, u"4"_s); // a change of a line leaves the positions alone
        QCOMPARE(removed.size(), 1);
        QCOMPARE(form.lineCount(), 3);
        // The changes have to arrive as inserted and removed rows; a reset would make a view build
        // its cards anew.
        QCOMPARE(reset.size(), 0);
    }
};

// The include below brings in the class's meta-object code, needed here because Q_OBJECT stands in
// a .cpp.
LEDROVA_TEST_MAIN(JournalEntryTest)
#include "tst_journal_entry.moc"
