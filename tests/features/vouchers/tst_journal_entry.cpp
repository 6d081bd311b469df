// The journal entry's state: its lines, their totals to the cent, and the rules of its save.

#include "features/vouchers/providers/journal_entry_state.h"
#include "support/test_environment.h"
#include "vouchers_fixture.h"

using namespace Qt::StringLiterals;
using Lines = QList<JournalEntryLine>;

namespace {
JournalEntryLine entryLine(std::optional<QString> account, double debit, double credit)
{
    return {.accountId = std::move(account), .accountName = std::nullopt, .debit = debit, .credit = credit};
}
} // namespace

class JournalEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totalsAgreeToTheCent_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<double>("difference");
        QTest::addColumn<bool>("balanced");
        QTest::newRow("new entry") << Lines{{}, {}} << 0.0 << false;
        QTest::newRow("100 against 99.99")
            << Lines{entryLine(u"a"_s, 100, 0), entryLine(u"b"_s, 0, 99.99)} << 0.01 << false;
        QTest::newRow("50 against 49.995")
            << Lines{entryLine(u"a"_s, 50, 0), entryLine(u"b"_s, 0, 49.995)} << 0.0 << true;
        QTest::newRow("lines without account count")
            << Lines{entryLine(u"a"_s, 100, 0), entryLine(std::nullopt, 0, 100)} << 0.0 << true;
        QTest::newRow("credits above debits")
            << Lines{entryLine(u"a"_s, 10, 0), entryLine(u"b"_s, 0, 12.5)} << 2.5 << false;
    }

    void totalsAgreeToTheCent()
    {
        QFETCH(Lines, lines);
        QFETCH(double, difference);
        QFETCH(bool, balanced);
        const JournalEntryTotals totals = JournalEntryTotals::of(lines);
        QCOMPARE(totals.difference, difference);
        QVERIFY(!std::signbit(totals.difference));
        QCOMPARE(totals.isBalanced, balanced);
    }

    void linesAreAddedReplacedAndRemovedWithinBounds()
    {
        JournalEntryState state;
        QSignalSpy changed(&state, &JournalEntryState::linesChanged);
        QCOMPARE(state.lines(), (Lines{{}, {}}));
        QCOMPARE(state.type(), u"JV"_s);
        state.removeLine(0);
        QCOMPARE(state.lines().size(), 2);
        state.updateLine(2, entryLine(u"a"_s, 1, 0));
        state.updateLine(-1, entryLine(u"a"_s, 1, 0));
        QCOMPARE(changed.size(), 0);
        state.addLine();
        state.updateLine(2, entryLine(u"c"_s, 7, 0));
        QCOMPARE(state.totalDebit(), 7.0);
        state.removeLine(0);
        QCOMPARE(state.lines(), (Lines{{}, entryLine(u"c"_s, 7, 0)}));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(state.lineMaps().at(1).toMap().value(u"hasAccount"_s), QVariant(true));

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
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("two valid lines") << Lines{entryLine(F::rent, 100, 0), entryLine(F::cash, 0, 100), {}}
                                         << QString();
        QTest::newRow("unbalanced") << Lines{entryLine(F::rent, 100, 0), entryLine(F::cash, 0, 90)}
                                    << u"VoucherUnbalancedException: debit=100.0, credit=90.0"_s;
        QTest::newRow("one valid line")
            << Lines{entryLine(F::rent, 100, 0), entryLine(std::nullopt, 0, 100)}
            << u"VoucherValidationException: Voucher must have at least 2 valid line items"_s;
        QTest::newRow("amounts left out")
            << Lines{entryLine(F::rent, 100, 0), entryLine(F::cash, 0, 60), entryLine(std::nullopt, 0, 40)}
            << u"VoucherUnbalancedException: debit=100.0, credit=60.0"_s;
    }

    void saveRules()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, refusal);
        VouchersFixture f;
        f.goOffline();
        JournalEntryState state;
        state.addLine();
        for (qsizetype i = 0; i < lines.size(); ++i)
            state.updateLine(i, lines.at(i));
        state.setType(u"CV"_s);
        auto outcome = runTask(state.save(f.vouchers));
        QCOMPARE(failureText(outcome), refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(f.voucherCount(), 0);
            return;
        }
        const VoucherWithItems stored = waitForTask(f.vouchers.getVoucherWithItems(*outcome.value)).value();
        QCOMPARE(stored.voucher.type, u"CV"_s);
        QCOMPARE(stored.voucher.status, u"draft"_s);
        QCOMPARE(stored.voucher.description, std::nullopt);
        QCOMPARE(stored.items.size(), 2);
        QCOMPARE(stored.items.first().accountName, QString());
    }
};

LEDROVA_TEST_MAIN(JournalEntryTest)
#include "tst_journal_entry.moc"
