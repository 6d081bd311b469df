// Vouchers written offline reach the tenant through the push, each change once, naming the
// server's rows; afterwards the tenant and the device agree on statuses and balances.

#include "core/db/tables/sync_archive_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_queue_dao.h"
#include "features/vouchers/data/voucher_kind.h"
#include "support/test_environment.h"
#include "vouchers_fixture.h"

using namespace Qt::StringLiterals;
using F = VouchersFixture;

class VoucherPushTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offlineApprovalAndReversalReachTheTenantOnceEach()
    {
        VouchersFixture f;
        f.goOffline();
        const QString receipt = f.create(u"RV"_s, {F::line(F::cash, 100, 0), F::line(F::sales, 0, 100)});
        waitForTask(f.vouchers.writer().apply(receipt, voucherkind::approveAction));
        const QString reversal = waitForTask(f.vouchers.reverseVoucher(receipt));
        const QString payment = f.create(u"PV"_s, {F::line(F::rent, 10, 0), F::line(F::cash, 0, 10)});
        waitForTask(f.vouchers.writer().apply(payment, voucherkind::approveAction));
        QVERIFY(f.http.server.requests().isEmpty());

        f.goOnline();
        f.pushAll();
        QCOMPARE(f.unsettled(), qsizetype(0));

        const QString receiptOnServer = f.voucher(receipt).serverId.value();
        const QString paymentOnServer = f.voucher(payment).serverId.value();
        QCOMPARE(f.requestsTo(u"/vouchers"_s), 2);
        QCOMPARE(f.requestsTo(u"/vouchers/%1/approve"_s.arg(receiptOnServer)), 1);
        QCOMPARE(f.requestsTo(u"/vouchers/%1/reverse"_s.arg(receiptOnServer)), 1);
        QCOMPARE(f.requestsTo(u"/vouchers/%1/approve"_s.arg(paymentOnServer)), 1);
        for (const RecordedRequest &request : f.http.server.requests()) {
            for (const QString &localId : {receipt, reversal, payment})
                QVERIFY2(!request.path.contains(localId), qPrintable(request.path));
        }

        // The same vouchers on both sides, the reversal linked to the server's copy.
        const auto serverStatus = [&f](const QString &serverId) {
            return QString::fromStdString(
                f.store.find(u"vouchers"_s, serverId.toLongLong())->value("status", std::string()));
        };
        QCOMPARE(f.store.count(u"vouchers"_s), 3);
        const Voucher reversalHere = f.voucher(reversal);
        QVERIFY(reversalHere.serverId && reversalHere.synced);
        // Numbered by the answer to the reversal, not left a draft until a pull.
        QCOMPARE(reversalHere.voucherNumber,
                 QString::fromStdString(
                     f.store.find(u"vouchers"_s, reversalHere.serverId->toLongLong())->value("voucher_number", "")));
        for (const QString &id : {receipt, reversal, payment}) {
            const Voucher here = f.voucher(id);
            QVERIFY(here.synced);
            QCOMPARE(serverStatus(*here.serverId), here.status);
        }
        QCOMPARE(f.voucher(receipt).status, u"reversed"_s);
        for (const QString &account : {F::cash, F::sales, F::rent})
            QCOMPARE(f.serverBalance(account), f.balance(account));
        QCOMPARE(f.balance(F::cash), 20.0);
    }

    // A voucher made and approved offline whose creation the server refused for good, withdrawn:
    // taken back on the device in one transaction, its approval's balances moved back, its
    // rows and its waiting approval gone, the refusal kept in the sync log's archive.
    void aRefusedVoucherWithdrawnIsTakenBack()
    {
        VouchersFixture f;
        f.goOffline();
        const double cash = f.balance(F::cash);
        const double sales = f.balance(F::sales);
        const qsizetype vouchers = f.voucherCount();
        const QString receipt = f.create(u"RV"_s, {F::line(F::cash, 100, 0), F::line(F::sales, 0, 100)});
        waitForTask(f.vouchers.writer().apply(receipt, voucherkind::approveAction));
        QCOMPARE(f.balance(F::cash), cash + 100);
        waitForTask(f.db.run([receipt](db::Connection &c) {
            c.execute(u"UPDATE sync_queue SET status = 'failed', retry_count = ?, error_message = 'Refused' "
                      "WHERE entity_id = ? AND operation = 'create'"_s,
                      {SyncQueueDao::maxRetryCount, receipt});
        }));
        QCOMPARE(waitForTask(f.vouchers.writer().withdrawRefused(receipt)), DocumentWriter::Withdrawal::Removed);
        QCOMPARE(f.balance(F::cash), cash);
        QCOMPARE(f.balance(F::sales), sales);
        QCOMPARE(f.voucherCount(), vouchers);
        QCOMPARE(f.unsettled(), qsizetype(0));
        QCOMPARE(waitForTask(f.db.select(SyncArchiveTable::instance()).get()).size(), 1);
    }

    // A draft deleted offline here while another device approved it: the tenant refuses the
    // deletion for good, and the voucher comes back on this device, marked with why, the pull
    // bringing the approval onto the same row. Sent again, it goes and is refused again;
    // withdrawn, it stays as the server holds it, nothing left waiting.
    void aDraftDeletedWhileApprovedElsewhereComesBack()
    {
        VouchersFixture f;
        const QString receipt = f.create(u"RV"_s, {F::line(F::cash, 100, 0), F::line(F::sales, 0, 100)});
        const QString onServer = f.voucher(receipt).serverId.value();
        f.goOffline();
        waitForTask(f.vouchers.writer().remove(receipt));
        QCOMPARE(f.voucherCount(), 0);
        f.store.update(u"vouchers"_s, onServer.toLongLong(), {{"status", "approved"}});
        const auto refused = [&f, &receipt] {
            return waitForTask(f.db.run([receipt](db::Connection &c) {
                return SyncQueueDao::refusedChange(c, voucherkind::entityType, receipt);
            }));
        };

        f.goOnline();
        f.pushAll();
        QCOMPARE(f.requestsTo(u"/vouchers/%1"_s.arg(onServer)), 1);
        QCOMPARE(f.voucherCount(), 1);
        QCOMPARE(f.voucher(receipt).serverId, std::optional(onServer));
        QCOMPARE(waitForTask(f.db.run([&](db::Connection &c) { return voucherkind::itemsOf(c, receipt); })).size(), 2);
        QVERIFY(refused() && refused()->removal);
        QVERIFY(refused()->error.contains(u"Only draft vouchers can be deleted"_s));
        waitForTask(f.scope.dataSyncService()->pull(voucherkind::entityType));
        QCOMPARE(f.voucherCount(), 1);
        QCOMPARE(f.voucher(receipt).status, voucherkind::approved);
        QVERIFY(refused());

        waitForTask(f.queue.retryRefused(refused()->row, u"vouchers"_s, receipt));
        QCOMPARE(f.voucherCount(), 0);
        f.pushAll();
        QCOMPARE(f.requestsTo(u"/vouchers/%1"_s.arg(onServer)), 2);
        QCOMPARE(f.voucher(receipt).status, voucherkind::approved);

        QCOMPARE(waitForTask(f.vouchers.writer().withdrawRefused(receipt)), DocumentWriter::Withdrawal::ToServerCopy);
        QCOMPARE(f.voucherCount(), 1);
        QVERIFY(f.voucher(receipt).synced);
        QVERIFY(!refused());
        QCOMPARE(f.unsettled(), qsizetype(0));
        QCOMPARE(f.store.count(u"vouchers"_s), 1);
    }

    // A change that could go at once waits behind an earlier change of the same voucher still
    // in the queue: a reversal made online while the approval made offline waits is sent
    // after it, not refused ahead of it.
    void aReversalWaitsBehindItsApproval()
    {
        VouchersFixture f;
        const QString payment = f.create(u"PV"_s, {F::line(F::rent, 10, 0), F::line(F::cash, 0, 10)});
        QVERIFY(f.voucher(payment).serverId);
        f.goOffline();
        waitForTask(f.vouchers.writer().apply(payment, voucherkind::approveAction));
        f.goOnline();
        waitForTask(f.vouchers.reverseVoucher(payment));
        QCOMPARE(f.requestsTo(u"/vouchers/%1/reverse"_s.arg(*f.voucher(payment).serverId)), 0);
        f.pushAll();
        QCOMPARE(f.unsettled(), qsizetype(0));
        QCOMPARE(
            QString::fromStdString(
                f.store.find(u"vouchers"_s, f.voucher(payment).serverId->toLongLong())->value("status", std::string())),
            u"reversed"_s);
        QCOMPARE(f.serverBalance(F::cash), f.balance(F::cash));
    }

    // A voucher pushed from this device takes the server's number with the push's answer, in
    // place of its draft number, and comes back with the pull under its server id: the one
    // row takes the server's status and keeps its number, party and lines.
    void aPushedVoucherTakesTheServersNumberOnThePull()
    {
        VouchersFixture f;
        const QString receipt = f.create(u"RV"_s, {F::line(F::cash, 40, 0), F::line(F::receivable, 0, 40)}, F::amal);
        f.pushAll();
        const Voucher pushed = f.voucher(receipt);
        QVERIFY(pushed.serverId && pushed.synced);
        const qint64 onServer = pushed.serverId->toLongLong();
        QCOMPARE(pushed.voucherNumber,
                 QString::fromStdString(f.store.find(u"vouchers"_s, onServer)->value("voucher_number", std::string())));
        f.store.update(u"vouchers"_s, onServer, {{"status", "approved"}});

        waitForTask(f.scope.dataSyncService()->pull(voucherkind::entityType));

        QCOMPARE(f.voucherCount(), 1);
        const Voucher pulled = f.voucher(receipt);
        QCOMPARE(pulled.voucherNumber,
                 QString::fromStdString(f.store.find(u"vouchers"_s, onServer)->value("voucher_number", std::string())));
        QVERIFY(!pulled.voucherNumber.startsWith(voucherkind::numberPrefix));
        QCOMPARE(pulled.status, voucherkind::approved);
        QCOMPARE(pulled.contactId, std::optional(F::amal));
        QCOMPARE(pulled.totalAmount, 40.0);
        QCOMPARE(waitForTask(f.db.run([&](db::Connection &c) { return voucherkind::itemsOf(c, receipt); })).size(), 2);
    }

    // A draft deleted before its creation was pushed never reaches the tenant; one deleted
    // while its creation is on its way is deleted there once the creation is answered.
    void aDeletedDraftLeavesNothingOnTheTenant()
    {
        VouchersFixture f;
        f.goOffline();
        const QString withdrawn = f.create(u"RV"_s, {F::line(F::cash, 5, 0), F::line(F::sales, 0, 5)});
        waitForTask(f.vouchers.writer().remove(withdrawn));
        QVERIFY(f.queued().isEmpty());

        const QString onItsWay = f.create(u"RV"_s, {F::line(F::cash, 5, 0), F::line(F::sales, 0, 5)});
        f.goOnline();
        std::optional<TenantHttpServer::Release> held;
        f.http.server.setAnswerGate([&held](TenantHttpServer::Release release) { held = std::move(release); });
        auto push = f.scope.syncEngine().pushPending();
        QVERIFY(QTest::qWaitFor([&] { return held.has_value(); }));
        QCOMPARE(f.store.count(u"vouchers"_s), 1);
        waitForTask(f.vouchers.writer().remove(onItsWay));
        f.http.server.setAnswerGate({});
        (*held)(true);
        waitForTask(std::move(push));
        f.pushAll();

        QCOMPARE(f.unsettled(), qsizetype(0));
        QCOMPARE(f.store.count(u"vouchers"_s), 0);
        QCOMPARE(f.requestsTo(u"/vouchers"_s), 1);
        QCOMPARE(f.voucherCount(), 0);
    }
};

LEDROVA_TEST_MAIN(VoucherPushTest)
#include "tst_voucher_push.moc"
