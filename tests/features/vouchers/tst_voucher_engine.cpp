// The voucher engine on the device: the checks of a new voucher, approval under the cash
// guard, reversal, deletion, the statuses each accepts, the server payload and when it goes
// directly, and the watched list.

#include "core/sync/data_sync_service.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_statement_repository.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/reports/data/ledger_reports.h"
#include "features/vouchers/data/quick_voucher.h"
#include "support/test_environment.h"
#include "vouchers_fixture.h"

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;
using Lines = QList<VoucherItemInput>;
using F = VouchersFixture;

// Makes the type known to QMetaType, through which test columns and QFETCH carry their values.
Q_DECLARE_METATYPE(VoucherItemInput)

namespace {
// Runs the task to its end and gives its failure as text, empty when it succeeded, so a single
// QCOMPARE can check either outcome. The task is moved in and cannot be used again.
template <typename T> QString failureOf(QCoro::Task<T> task)
{
    return failureText(runTask(std::move(task)));
}
} // namespace

// A slot that goes offline looks at the device's books and its queue; one that stays online also
// looks at what the fake server received and stored. Expected balances start from the fixture's
// 30.0 in cash and 0 in the other accounts.
class VoucherEngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Debits and credits compared in cents: a difference of one cent passes, whatever the size.
    void createChecksTheLines_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no lines") << Lines{} << u"VoucherValidationException: Voucher must have at least one item"_s;
        // Whether 100.005 is taken as 100.00 or as 100.01, it is at most one cent away from
        // 100.00.
        QTest::newRow("100.000 against 100.005")
            << Lines{F::line(F::rent, 100.0, 0), F::line(F::cash, 0, 100.005)} << QString();
        QTest::newRow("100.01 against 100.00")
            << Lines{F::line(F::rent, 100.01, 0), F::line(F::cash, 0, 100.0)} << QString();
        // The same cent as in the row above at another size. As doubles 100.01 - 100.0 comes out
        // slightly above 0.01 and 10.01 - 10.0 slightly below it, so comparing the raw difference
        // with 0.01 would judge the two rows differently.
        QTest::newRow("10.01 against 10.00")
            << Lines{F::line(F::rent, 10.01, 0), F::line(F::cash, 0, 10.0)} << QString();
        QTest::newRow("100.00 against 100.02") << Lines{F::line(F::rent, 100.0, 0), F::line(F::cash, 0, 100.02)}
                                               << u"VoucherUnbalancedException: debit=100.0, credit=100.02"_s;
        // The engine asks for one item and a difference of at most a cent, and this line meets
        // both. The minimum of two lines belongs to the journal entry's save, not to the engine.
        QTest::newRow("one line of 0.01") << Lines{F::line(F::rent, 0.01, 0)} << QString();
        // The sides agree at 0, so the refusal comes from the total, which must be above 0.
        QTest::newRow("all zero") << Lines{F::line(F::rent, 0, 0), F::line(F::cash, 0, 0)}
                                  << u"VoucherValidationException: Voucher total amount must be > 0"_s;
    }

    void createChecksTheLines()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, refusal);
        VouchersFixture f;
        f.goOffline();
        const QString failure =
            failureOf(f.vouchers.create(u"Rent"_s, lines, u"JV"_s, QDateTime(QDate(2026, 3, 5), QTime(9, 0))));
        QCOMPARE(failure, refusal);
        // A refusal leaves neither a voucher nor a queue row; a success leaves one of each, as the
        // device is offline.
        QCOMPARE(f.voucherCount(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(f.queued().size(), refusal.isEmpty() ? 1 : 0);
    }

    void aNewVoucherIsANumberedDraftWithItsLinesInOrder()
    {
        VouchersFixture f;
        f.goOffline();
        const QString id =
            f.create(u"JV"_s, {F::line(F::rent, 40, 0), F::line(F::bank, 60, 0), F::line(F::cash, 0, 100)}, F::amal);
        const VoucherWithItems stored = waitForTask(f.vouchers.getVoucherWithItems(id)).value();
        // The draft number ends in eight upper-case hexadecimal digits.
        // theListFiltersAndSearchesNewestFirst() relies on this alphabet for a number that no
        // other draft can match.
        QVERIFY(QRegularExpression(u"^DRAFT-[0-9A-F]{8}$"_s).match(stored.voucher.voucherNumber).hasMatch());
        QCOMPARE(stored.voucher.status, u"draft"_s);
        // The total is the sum of one side, 40 + 60, not of both sides.
        QCOMPARE(stored.voucher.totalAmount, 100.0);
        QCOMPARE(stored.voucher.contactId, std::optional(F::amal));
        QVERIFY(!stored.voucher.synced);
        QCOMPARE(stored.items.size(), 3);
        QCOMPARE(stored.items.at(0).accountId, F::rent);
        QCOMPARE(stored.items.at(1).accountId, F::bank);
        QCOMPARE(stored.items.at(2).credit, 100.0);
        // A draft books nothing: the cash stays at 30 until approval.
        QCOMPARE(f.balances(), (QList<double>{30, 0, 0, 0, 0}));
        // An unknown id gives an empty result; the task itself does not fail.
        QVERIFY(!waitForTask(f.vouchers.getVoucherWithItems(u"missing"_s)));
    }

    // Each line moves its account on the side of its nature; a cash account (code "111...")
    // may not end below zero, compared in cents; a refusal leaves every balance and the status.
    void approvalMovesBalancesUnderTheCashGuard_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QList<double>>("balances"); // cash, bank, receivable, sales, rent
        // The debit raises cash from 30 to 130. Sales grows on the credit side, so its credit of
        // 100 shows as +100.
        QTest::newRow("receipt") << Lines{F::line(F::cash, 100, 0), F::line(F::sales, 0, 100)} << QString()
                                 << QList<double>{130, 0, 0, 100, 0};
        // 30 - 50 would leave -20. The refusal names the balance before the line and the line's
        // change, not the result.
        QTest::newRow("payment above the cash")
            << Lines{F::line(F::rent, 50, 0), F::line(F::cash, 0, 50)}
            << u"CashNegativeBalanceException: Main Cash (1111) balance=30.0, change=-50.0"_s
            << QList<double>{30, 0, 0, 0, 0};
        // Ending at exactly 0 is allowed; the guard refuses what lies below.
        QTest::newRow("payment of the whole cash")
            << Lines{F::line(F::rent, 30, 0), F::line(F::cash, 0, 30)} << QString() << QList<double>{0, 0, 0, 0, 30};
        // 30.004 is booked as 30.00, so cash ends at 0 and not at -0.004, and rent receives 30 as
        // well.
        QTest::newRow("a fraction of a cent below zero")
            << Lines{F::line(F::rent, 30.004, 0), F::line(F::cash, 0, 30.004)} << QString()
            << QList<double>{0, 0, 0, 0, 30};
        // The guard goes by the account's code, so the bank may end at -80 where cash would be
        // refused.
        QTest::newRow("a 112 account may go below zero")
            << Lines{F::line(F::rent, 80, 0), F::line(F::bank, 0, 80)} << QString() << QList<double>{30, -80, 0, 0, 80};
        // The first line takes cash from 30 to 10, and the second would take it to -10. The
        // balance of 10.0 in the refusal shows that it was tested against the running figure; the
        // stored 30 afterwards shows that the first line was undone.
        QTest::newRow("the second cash line sees the first")
            << Lines{F::line(F::cash, 0, 20), F::line(F::cash, 0, 20), F::line(F::rent, 40, 0)}
            << u"CashNegativeBalanceException: Main Cash (1111) balance=10.0, change=-20.0"_s
            << QList<double>{30, 0, 0, 0, 0};
        // The voucher is approved although one account is not on the device: its line moves
        // nothing, while the other line still adds 25 to sales.
        QTest::newRow("a missing account is skipped")
            << Lines{F::line(localId("gone"), 25, 0), F::line(F::sales, 0, 25)} << QString()
            << QList<double>{30, 0, 0, 25, 0};
    }

    void approvalMovesBalancesUnderTheCashGuard()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, refusal);
        QFETCH(QList<double>, balances);
        VouchersFixture f;
        f.goOffline();
        // Creating a voucher does not look at the cash, so the draft exists even in the rows whose
        // approval is refused.
        const QString id = f.create(u"JV"_s, lines);
        QCOMPARE(failureOf(f.vouchers.writer().apply(id, voucherkind::approveAction)), refusal);
        QCOMPARE(f.balances(), balances);
        QCOMPARE(f.voucher(id).status, refusal.isEmpty() ? u"approved"_s : u"draft"_s);
    }

    void reversalBooksTheLinesBackAsANewApprovedVoucher()
    {
        VouchersFixture f;
        f.goOffline();
        // The third line has no amount and names an account the device does not hold; it is there
        // to show that the reversal copies such a line too.
        const QString id =
            f.create(u"RV"_s, {F::line(F::cash, 100, 0), F::line(F::sales, 0, 100), F::line(localId("gone"), 0, 0)});
        waitForTask(f.vouchers.writer().apply(id, voucherkind::approveAction));
        // Thirty hours put the reversal on a later day than the original, so that its date can be
        // told from a copied one.
        f.http.test->clock().advanceSeconds(30 * 3600);
        const QString reversalId = waitForTask(f.vouchers.reverseVoucher(id));
        // Cash goes 30, 130, 30 and sales 0, 100, 0: the reversal is booked at once, without an
        // approval of its own.
        QCOMPARE(f.balances(), (QList<double>{30, 0, 0, 0, 0}));
        QCOMPARE(f.voucher(id).status, u"reversed"_s);
        const VoucherWithItems reversal = waitForTask(f.vouchers.getVoucherWithItems(reversalId)).value();
        QCOMPARE(reversal.voucher.status, u"approved"_s);
        QCOMPARE(reversal.voucher.type, u"RV"_s);
        QCOMPARE(reversal.voucher.description, std::optional(u"Reversal of "_s + f.voucher(id).voucherNumber));
        // The reversal is dated at the moment it is made, not on the date of the voucher it
        // reverses.
        QCOMPARE(reversal.voucher.voucherDate, f.http.test->clock().now());
        QCOMPARE(reversal.voucher.totalAmount, 100.0);
        QCOMPARE(reversal.items.size(), 3);
        // Sides are swapped line by line and the order is kept: the cash debit of 100 becomes a
        // credit at the same position, the sales credit a debit.
        QCOMPARE(reversal.items.at(0).credit, 100.0);
        QCOMPARE(reversal.items.at(1).debit, 100.0);
        // A reversal is not reversed in its turn: that would book the original again while it
        // still says "reversed" (the server refuses it too).
        QCOMPARE(failureOf(f.vouchers.reverseVoucher(reversalId)),
                 u"VoucherValidationException: A reversal voucher cannot be reversed"_s);
        // The refused attempt must not have moved a balance before it failed.
        QCOMPARE(f.balances(), (QList<double>{30, 0, 0, 0, 0}));
        QCOMPARE(f.voucher(reversalId).status, u"approved"_s);
        // Nor is one the server made, named for the voucher it reverses.
        const QString pulled = f.create(u"RV"_s, {F::line(F::cash, 0, 100), F::line(F::sales, 100, 0)});
        const QString described = u"Reversal of "_s + f.voucher(id).voucherNumber;
        // Status and description are written straight to the row, past the writer, so no balance
        // moves. This voucher did not come from reverseVoucher() here; what marks it as a reversal
        // is its description with the number of a voucher on the device.
        waitForTask(f.db.run([described, pulled](db::Connection &c) {
            c.execute(u"UPDATE vouchers SET status = 'approved', description = ? WHERE id = ?"_s, {described, pulled});
        }));
        QCOMPARE(failureOf(f.vouchers.reverseVoucher(pulled)),
                 u"VoucherValidationException: A reversal voucher cannot be reversed"_s);
    }

    // A line is stored, sent and booked to the cent: two vouchers of half a cent each (a
    // computed amount) are two cents in the stored balance, the trial balance and the
    // account's statement alike (summing first made one cent of them in one place and two in
    // another).
    void halfCentsAreOneFigureEverywhere()
    {
        VouchersFixture f;
        f.goOffline();
        for (int i = 0; i < 2; ++i)
            waitForTask(
                f.vouchers.writer().apply(f.create(u"JV"_s, {F::line(F::rent, 0.005, 0), F::line(F::sales, 0, 0.005)}),
                                          voucherkind::approveAction));
        // The figures are compared as Money, in whole cents, so that double noise cannot decide
        // the result.
        const Money twoCents = Money::fromCents(2);
        QCOMPARE(Money::fromDouble(f.balance(F::rent)), twoCents);
        const TrialBalanceData trial = waitForTask(ledgerreports::trialBalance(f.db, {}));
        for (const TrialBalanceEntry &entry : trial.entries) {
            if (entry.accountCode == u"5100")
                QCOMPARE(entry.debit, twoCents);
        }
        QVERIFY(trial.isBalanced());
        const QList<StatementEntry> statement =
            waitForTask(f.scope.module<AccountsModule>().statementRepository().getStatementLocal(F::rent, {}));
        // The running balance ends at 0.01 + 0.01, and the lines show one cent each: rounding
        // comes before adding up, not after.
        QCOMPARE(statement.last().balance, twoCents);
        for (const StatementEntry &line : statement)
            QCOMPARE(line.debit, Money::fromCents(1));
    }

    void eachStepTakesOnlyItsStatus()
    {
        VouchersFixture f;
        f.goOffline();
        // Two vouchers with the same lines, of which one gets approved, so the refusals below can
        // differ by status alone.
        const QString draft = f.create(u"JV"_s, {F::line(F::rent, 5, 0), F::line(F::bank, 0, 5)});
        const QString approved = f.create(u"JV"_s, {F::line(F::rent, 5, 0), F::line(F::bank, 0, 5)});
        waitForTask(f.vouchers.writer().apply(approved, voucherkind::approveAction));
        const QString prefix = u"VoucherValidationException: "_s;
        QCOMPARE(failureOf(f.vouchers.writer().apply(approved, voucherkind::approveAction)),
                 prefix + u"Only draft vouchers can be approved"_s);
        QCOMPARE(failureOf(f.vouchers.reverseVoucher(draft)), prefix + u"Only approved vouchers can be reversed"_s);
        QCOMPARE(failureOf(f.vouchers.writer().remove(approved)), prefix + u"Only draft vouchers can be deleted"_s);
        // An id without a voucher is reported as not found by all three steps, not as a wrong
        // status.
        QCOMPARE(failureOf(f.vouchers.writer().apply(u"missing"_s, voucherkind::approveAction)),
                 prefix + u"Voucher not found"_s);
        QCOMPARE(failureOf(f.vouchers.writer().remove(u"missing"_s)), prefix + u"Voucher not found"_s);
        QCOMPARE(failureOf(f.vouchers.reverseVoucher(u"missing"_s)), prefix + u"Voucher not found"_s);
        // The lines are deleted directly in the table because create() refuses a voucher without
        // items. The voucher is still a draft, so approval passes the status test and stops at the
        // missing lines.
        waitForTask(f.db.run([draft](db::Connection &c) {
            c.deleteFrom(VoucherItemsTable::instance())
                .where(VoucherItemsTable::instance().voucherId.equals(draft))
                .go();
        }));
        QCOMPARE(failureOf(f.vouchers.writer().apply(draft, voucherkind::approveAction)),
                 prefix + u"Voucher has no items"_s);
        // Deleting a draft does not depend on its having lines. The voucher that remains is the
        // approved one.
        waitForTask(f.vouchers.writer().remove(draft));
        QCOMPARE(f.voucherCount(), 1);
    }

    // The status test and the write are one transaction: of two overlapping approvals one
    // posts, the other is refused.
    void overlappingApprovalsPostOnce()
    {
        VouchersFixture f;
        f.goOffline();
        const QString id = f.create(u"RV"_s, {F::line(F::cash, 10, 0), F::line(F::sales, 0, 10)});
        // Both tasks are created before either is waited for; awaiting the first here would make
        // them run one after the other and prove nothing about overlap.
        auto first = f.vouchers.writer().apply(id, voucherkind::approveAction);
        auto second = f.vouchers.writer().apply(id, voucherkind::approveAction);
        QVERIFY(runTask(std::move(first)).succeeded());
        QCOMPARE(failureOf(std::move(second)), u"VoucherValidationException: Only draft vouchers can be approved"_s);
        // 30 + 10 once; a double posting would show 50.
        QCOMPARE(f.balance(F::cash), 40.0);
    }

    // References are server ids, as integers when they are; any other (a text server id, a
    // local id) sends the creation to the queue even online.
    void thePayloadNamesTheServersRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("payload"); // with <cash>, <sales>, ... for the server ids
        QTest::addColumn<bool>("direct");
        const Lines receipt{F::line(F::cash, 100, 0), F::line(F::sales, 0, 100)};
        // For a receipt account_id is the debited account and contra_account_id the credited one,
        // and the amount stands once instead of a list of items.
        QTest::newRow("receipt")
            << u"RV"_s << receipt << QString()
            << uR"({"type":"RV","voucher_date":"2026-03-05","description":"Test","amount":100.0,"account_id":<cash>,"contra_account_id":<sales>})"_s
            << true;
        // The lines are those of the receipt, but a payment names the credited account first, so
        // the two ids change places.
        QTest::newRow("payment, same lines")
            << u"PV"_s << receipt << QString()
            << uR"({"type":"PV","voucher_date":"2026-03-05","description":"Test","amount":100.0,"account_id":<sales>,"contra_account_id":<cash>})"_s
            << true;
        QTest::newRow("contact 12")
            << u"RV"_s << receipt << F::amal
            << uR"({"type":"RV","voucher_date":"2026-03-05","description":"Test","contact_id":12,"amount":100.0,"account_id":<cash>,"contra_account_id":<sales>})"_s
            << true;
        // The contact's server id is text, so it goes out in quotes and the creation waits in the
        // queue although the device is online.
        QTest::newRow("contact C-12")
            << u"RV"_s << receipt << F::badr
            << uR"({"type":"RV","voucher_date":"2026-03-05","description":"Test","contact_id":"C-12","amount":100.0,"account_id":<cash>,"contra_account_id":<sales>})"_s
            << false;
        // A journal sends its lines as items, without amount or account pair. The second account
        // has no server id yet, so its local id stands there as text, and that one reference is
        // enough to queue the whole voucher.
        QTest::newRow("journal")
            << u"JV"_s << Lines{F::line(F::rent, 10, 0), F::line(F::unsent, 0, 10)} << QString()
            << uR"({"type":"JV","voucher_date":"2026-03-05","description":"Test","items":[{"account_id":<rent>,"debit":10.0,"credit":0.0,"description":null},{"account_id":"<unsent>","debit":0.0,"credit":10.0,"description":null}]})"_s
            << false;
        // With three lines a payment carries both forms: the items, and a summary with the total
        // of 15, the credited cash account and the first debited account, rent.
        QTest::newRow("payment of three lines")
            << u"PV"_s << Lines{F::line(F::rent, 10, 0), F::line(F::bank, 5, 0), F::line(F::cash, 0, 15)} << QString()
            << uR"({"type":"PV","voucher_date":"2026-03-05","description":"Test","items":[{"account_id":<rent>,"debit":10.0,"credit":0.0,"description":null},{"account_id":<bank>,"debit":5.0,"credit":0.0,"description":null},{"account_id":<cash>,"debit":0.0,"credit":15.0,"description":null}],"amount":15.0,"account_id":<cash>,"contra_account_id":<rent>})"_s
            << true;
    }

    void thePayloadNamesTheServersRows()
    {
        QFETCH(QString, type);
        QFETCH(Lines, lines);
        QFETCH(QString, contact);
        QFETCH(QString, payload);
        QFETCH(bool, direct);
        VouchersFixture f;
        // The server ids are looked up in the fixture while the test runs, so the expected texts
        // hold names in angle brackets that are replaced here.
        for (const auto &[name, id] : {std::pair(u"cash"_s, F::cash), std::pair(u"sales"_s, F::sales),
                                       std::pair(u"rent"_s, F::rent), std::pair(u"bank"_s, F::bank)})
            payload.replace(u'<' + name + u'>', QString::number(f.serverIds.value(id)));
        // The quotes around this name stay in the expected text, since a local id is sent as a
        // string and not as a number.
        payload.replace(u"<unsent>"_s, F::unsent);
        const QString id = f.create(type, lines, contact.isEmpty() ? std::nullopt : std::optional(contact));

        const QList<RecordedRequest> sent = f.http.server.requestsTo(u"/vouchers"_s);
        // The fixture starts online, so creating the voucher is what sends the request; nothing
        // else triggers it.
        QCOMPARE(sent.size(), direct ? 1 : 0);
        if (direct) {
            // The comparison is made on the text, so the order of the keys and forms such as 100.0
            // count as well as the values.
            QCOMPARE(jsonText(sent.first().json()), payload);
            QVERIFY(f.queued().isEmpty());
            const Voucher stored = f.voucher(id);
            // The server id comes from the reply to the direct request and has to be the id of the
            // row the server stored.
            QCOMPARE(stored.serverId, std::optional(QString::number(f.store.items(u"vouchers"_s).begin()->first)));
            QVERIFY(stored.synced);
        } else {
            QCOMPARE(f.queued().size(), 1);
            // The queue row holds the same payload that a direct request would have sent.
            QCOMPARE(f.queued().first().payload, payload);
            QCOMPARE(f.queued().first().endpoint, u"/vouchers"_s);
        }
    }

    // The direct request and its queue row share one key: a request that failed leaves a row
    // that the server, had it booked the request, answers without booking it again.
    void aFailedDirectRequestLeavesItsRowUnderTheSameKey()
    {
        VouchersFixture f;
        // The server answers this POST with 503, so the voucher exists on the device while the
        // request has failed.
        f.http.server.routeSequence("POST", u"/vouchers"_s, {FakeReply::json(503, {{"message", "busy"}})});
        const QString id = f.create(u"RV"_s, {F::line(F::cash, 10, 0), F::line(F::sales, 0, 10)});
        const QList<RecordedRequest> sent = f.http.server.requestsTo(u"/vouchers"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(f.queued().size(), 1);
        // The count was checked first, so first() has an element. The key sent in the header must
        // be the one kept in the row, because the later attempt is recognised by it.
        QCOMPARE(f.queued().first().idempotencyKey, QString::fromUtf8(*sent.first().header("Idempotency-Key")));
        // A failed request brings no server id, so the voucher still counts as unknown to the
        // server.
        QVERIFY(!f.voucher(id).serverId);
    }

    void approvalAndReversalOfAKnownVoucherGoDirectly()
    {
        VouchersFixture f;
        const QString id = f.create(u"RV"_s, {F::line(F::cash, 100, 0), F::line(F::sales, 0, 100)});
        // Created online, the voucher got its server id from the reply; the addresses below need
        // it.
        const QString serverId = *f.voucher(id).serverId;
        waitForTask(f.vouchers.writer().apply(id, voucherkind::approveAction));
        // The address names the server id; a local id there would mean nothing to the server.
        QCOMPARE(f.requestsTo(u"/vouchers/%1/approve"_s.arg(serverId)), 1);
        QVERIFY(f.voucher(id).synced);
        const QString reversalId = waitForTask(f.vouchers.reverseVoucher(id));
        QCOMPARE(f.requestsTo(u"/vouchers/%1/reverse"_s.arg(serverId)), 1);
        QVERIFY(f.voucher(id).synced);
        const Voucher reversal = f.voucher(reversalId);
        QVERIFY(reversal.synced);
        // The reversal is a voucher of its own on the server and must not take over the original's
        // id. The presence test stands first because the id is optional.
        QVERIFY(reversal.serverId && *reversal.serverId != serverId);
        // The id recorded on the device must lead to a row the server really holds.
        QVERIFY(f.store.find(u"vouchers"_s, reversal.serverId->toLongLong()));
        QVERIFY(f.queued().isEmpty());
        // Device and server book separately, so equal figures show that both applied the approval
        // and the reversal in the same way.
        QCOMPARE(f.serverBalance(F::cash), f.balance(F::cash));
        QCOMPARE(f.serverBalance(F::sales), f.balance(F::sales));
    }

    // Without a server id nothing is sent: the change is queued naming the local id.
    void changesOfAVoucherNotOnTheServerAreQueued()
    {
        VouchersFixture f;
        f.goOffline();
        const QString id = f.create(u"RV"_s, {F::line(F::cash, 10, 0), F::line(F::sales, 0, 10)});
        // The connection is back, yet the voucher was created offline and has no server id. What
        // sends the next steps to the queue is the missing id, not the missing connection.
        f.goOnline();
        waitForTask(f.vouchers.writer().apply(id, voucherkind::approveAction));
        waitForTask(f.vouchers.reverseVoucher(id));
        QVERIFY(f.http.server.requests().isEmpty());
        const QList<SyncQueueData> rows = f.queued();
        // Creation, approval and reversal, in the order they were made. The order matters: the
        // later rows refer to a voucher that the first one has yet to create.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).endpoint, u"/vouchers/%1/approve"_s.arg(id));
        QCOMPARE(rows.at(1).payload, uR"({"id":"%1","status":"approved"})"_s.arg(id));
        QCOMPARE(rows.at(2).endpoint, u"/vouchers/%1/reverse"_s.arg(id));
        // The reversal's row has an entity type of its own but points to the original voucher, the
        // one its address names.
        QCOMPARE(rows.at(2).entityType, voucherkind::reversalEntityType);
        QCOMPARE(rows.at(2).entityId, id);
    }

    void deletingADraftTellsTheServerOnlyWhenItKnowsIt()
    {
        VouchersFixture f;
        const QString known = f.create(u"RV"_s, {F::line(F::cash, 10, 0), F::line(F::sales, 0, 10)});
        const QString serverId = *f.voucher(known).serverId;
        f.goOffline();
        const QString unsentDraft = f.create(u"RV"_s, {F::line(F::cash, 10, 0), F::line(F::sales, 0, 10)});
        waitForTask(f.vouchers.writer().remove(unsentDraft));
        // Removing the draft also took its waiting creation out of the queue; if that row stayed,
        // the server would later book a voucher that is gone from the device.
        QVERIFY(f.queued().isEmpty());
        waitForTask(f.vouchers.writer().remove(known));
        QCOMPARE(f.voucherCount(), 0);
        // The voucher's row no longer exists on the device, so the queue row itself has to carry
        // the server id, in its address and in its payload.
        QCOMPARE(f.queued().size(), 1);
        QCOMPARE(f.queued().first().method, u"DELETE"_s);
        QCOMPARE(f.queued().first().endpoint, u"/vouchers/"_s + serverId);
        QCOMPARE(f.queued().first().payload, uR"({"server_id":"%1"})"_s.arg(serverId));
        // The deletion was made offline, so it waits in the queue and no request has gone out for
        // it.
        QCOMPARE(f.requestsTo(u"/vouchers/"_s + serverId), 0);
    }

    void theListFiltersAndSearchesNewestFirst()
    {
        VouchersFixture f;
        f.goOffline();
        QStringList ids;
        for (const char *type : {"RV", "PV", "RV"}) {
            ids << f.create(QLatin1StringView(type), {F::line(F::rent, 5, 0), F::line(F::bank, 0, 5)});
            // One minute between the vouchers gives each its own time, so that "newest first" has
            // a definite order to check.
            f.http.test->clock().advanceSeconds(60);
        }
        waitForTask(f.vouchers.writer().apply(ids.at(0), voucherkind::approveAction));
        // The companion sets one column, and the update leaves the others as they are.
        waitForTask(f.db.run([id = ids.at(1)](db::Connection &c) {
            VouchersCompanion row;
            row.voucherNumber = u"DRAFT-KQ7Z0001"_s; // letters no made-up draft number holds
            c.updateRowById(VouchersTable::instance(), id, row);
        }));
        // Gives the ids in the order of the list, so the comparisons check the sorting together
        // with the filters.
        const auto listed = [&f](std::optional<QString> status, std::optional<QString> type,
                                 std::optional<QString> search) {
            QStringList found;
            for (const Voucher &voucher : waitForTask(f.vouchers.selectAll(status, type, search).get()))
                found << voucher.id;
            return found;
        };
        QCOMPARE(listed(std::nullopt, std::nullopt, std::nullopt), (QStringList{ids.at(2), ids.at(1), ids.at(0)}));
        // An empty text means no filter, just like an absent one; taken literally it would find no
        // voucher by status or type.
        QCOMPARE(listed(u""_s, u""_s, u""_s), (QStringList{ids.at(2), ids.at(1), ids.at(0)}));
        QCOMPARE(listed(std::nullopt, u"RV"_s, std::nullopt), (QStringList{ids.at(2), ids.at(0)}));
        QCOMPARE(listed(u"approved"_s, std::nullopt, std::nullopt), QStringList{ids.at(0)});
        // The number is stored in upper case and searched in lower case, so the search must ignore
        // case and accept a part of the number.
        QCOMPARE(listed(std::nullopt, std::nullopt, u"kq7z"_s), QStringList{ids.at(1)});
    }

    // A quick receipt debits the cash side, a payment credits it; a payment whose approval
    // fails leaves nothing, so saving again books one voucher.
    void quickVouchersBookTwoLines_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QList<double>>("lineAmounts"); // debit, credit of line 1 then of line 2
        // The first line is the debit: 250 on the cash account, against a credit of 250 on the
        // counter account.
        QTest::newRow("receipt") << u"RV"_s << 250.0 << false << QString() << QList<double>{250, 0, 0, 250};
        // A payment of 25 fits into the 30 of cash, so approval goes through in the same call.
        QTest::newRow("payment approved") << u"PV"_s << 25.0 << true << QString() << QList<double>{25, 0, 0, 25};
        // 30 - 250 falls below zero. The voucher is refused at approval, after its draft was made,
        // so this row is the one that tests the cleaning up.
        QTest::newRow("payment above the cash")
            << u"PV"_s << 250.0 << true
            << u"CashNegativeBalanceException: Main Cash (1111) balance=30.0, change=-250.0"_s << QList<double>{};
        QTest::newRow("amount 0") << u"RV"_s << 0.0 << false
                                  << u"VoucherValidationException: Amount must be greater than 0"_s << QList<double>{};
    }

    void quickVouchersBookTwoLines()
    {
        QFETCH(QString, type);
        QFETCH(double, amount);
        QFETCH(bool, approve);
        QFETCH(QString, refusal);
        QFETCH(QList<double>, lineAmounts);
        VouchersFixture f;
        f.goOffline();
        const QuickVoucherInput input{.type = type,
                                      .amount = amount,
                                      .cashAccountId = F::cash,
                                      .cashAccountName = u"Main Cash"_s,
                                      .counterAccountId = F::rent,
                                      .counterAccountName = u"Rent"_s,
                                      .description = u""_s,
                                      .voucherDate = f.http.test->clock().now(),
                                      .contactId = F::amal,
                                      .approveAtOnce = approve};
        auto outcome = runTask(createQuickVoucher(f.vouchers, input));
        QCOMPARE(failureText(outcome), refusal);
        if (!refusal.isEmpty()) {
            // No voucher, no queue row and the old cash balance: the creation that came before the
            // failed approval has to be undone in all three places.
            QCOMPARE(f.voucherCount(), 0);
            QVERIFY(f.queued().isEmpty());
            QCOMPARE(f.balance(F::cash), 30.0);
            return;
        }
        const VoucherWithItems stored = waitForTask(f.vouchers.getVoucherWithItems(*outcome.value)).value();
        QCOMPARE(stored.voucher.status, approve ? u"approved"_s : u"draft"_s);
        // The input's description is an empty text; it is stored as absent.
        QCOMPARE(stored.voucher.description, std::nullopt);
        const bool receipt = type == u"RV";
        QCOMPARE(stored.items.at(0).accountId, receipt ? F::cash : F::rent);
        QCOMPARE(stored.items.at(1).accountName, receipt ? u"Rent"_s : u"Main Cash"_s);
        QCOMPARE((QList<double>{stored.items.at(0).debit, stored.items.at(0).credit, stored.items.at(1).debit,
                                stored.items.at(1).credit}),
                 lineAmounts);
    }

    // A customer's balance is one figure in the contact list (the stored balance), the
    // contact's detail and on the tenant, before and after a receipt made on the device is
    // sent: a balance of 90 with a receipt of 40 is 50 everywhere. A contact pull before the
    // receipt reaches the server keeps the device's figure; a reversal books it back.
    void aCustomersBalanceIsOneFigureEverywhere()
    {
        VouchersFixture f;
        // The receivable account gets the same role on the server here and on the device just
        // below, so that both have the same account to tie the customer's balance to.
        f.store.update(u"accounts"_s, f.serverIds.value(F::receivable), {{"default_for", "accounts_receivable"}});
        waitForTask(f.db.run([](db::Connection &c) {
            AccountsCompanion role;
            role.defaultFor = u"accounts_receivable"_s;
            c.updateRowById(AccountsTable::instance(), F::receivable, role);
        }));
        // The customer is created on the server alone, with a balance of 90, and reaches the
        // device through the first pull.
        const qint64 saraOnServer =
            f.store.insert(u"contacts"_s, {{"name", "Sara"}, {"is_customer", true}, {"balance", 90}});
        const auto service = f.scope.dataSyncService();
        const auto pullContacts = [&] { waitForTask(service->pull(u"contact"_s)); };
        pullContacts();
        const ContactsTable &contacts = ContactsTable::instance();
        // Reads the row again at each call, since its balance changes between the checks. The
        // contact is found by its server id because the device gives it a local id of its own.
        const auto stored = [&] {
            return waitForTask(
                f.db.select(contacts).where(contacts.serverId.equals(QString::number(saraOnServer))).getSingle());
        };
        // Vouchers and statements on the device refer to the contact by its local id.
        const QString sara = stored().id;
        ContactStatementRepository &statements = f.scope.module<ContactsModule>().statements();
        const auto onTenant = [&] { return f.store.find(u"contacts"_s, saraOnServer)->value("balance", 0.0); };
        // This figure comes from the statement repository and not from the contact's row, so it
        // can disagree with stored() if one of them misses a booking.
        const auto detail = [&] { return waitForTask(statements.balance(sara)).balance.toDouble(); };
        QCOMPARE(stored().balance, 90.0);
        QCOMPARE(detail(), 90.0);

        f.goOffline();
        // Cash is debited and the receivable account credited with 40, so the customer owes 90 -
        // 40 = 50.
        const QString receipt = f.create(u"RV"_s, {F::line(F::cash, 40, 0), F::line(F::receivable, 0, 40)}, sara);
        waitForTask(f.vouchers.writer().apply(receipt, voucherkind::approveAction));
        QCOMPARE(stored().balance, 50.0);
        QCOMPARE(detail(), 50.0);
        // Nothing has been sent yet, so the server still says 90. That is the figure that must not
        // overwrite the device's 50 in the pull below.
        QCOMPARE(onTenant(), 90.0);
        pullContacts();
        QCOMPARE(stored().balance, 50.0);

        f.goOnline();
        // Sends what was queued offline, the creation and the approval of the receipt; the server
        // then arrives at 50 by its own booking.
        f.pushAll();
        QVERIFY(f.voucher(receipt).synced);
        QCOMPARE(onTenant(), 50.0);
        QCOMPARE(detail(), 50.0);
        // The server's 50 now includes the receipt. Subtracting it once more on the device would
        // give 10.
        pullContacts();
        QCOMPARE(stored().balance, 50.0);

        waitForTask(f.vouchers.reverseVoucher(receipt));
        // Clears whatever the reversal left in the queue, so that the server's figure can be
        // compared right after.
        f.pushAll();
        // 50 + 40 = 90: the reversal brings the contact's stored balance back too, not just the
        // accounts.
        QCOMPARE(stored().balance, 90.0);
        QCOMPARE(onTenant(), 90.0);
        QCOMPARE(detail(), 90.0);
    }
};

LEDROVA_TEST_MAIN(VoucherEngineTest)
#include "tst_voucher_engine.moc"
