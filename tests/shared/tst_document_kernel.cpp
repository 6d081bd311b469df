// The document kernel through a kind that exists only here, over the purchase-order tables:
// created, approved and removed by the one writer, sent at once or queued under the queue
// row's key, pulled back page by page, and shown by the list and detail bases.

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/sync_archive_table.h"
#include "core/documents/document_errors.h"
#include "core/documents/document_kinds.h"
#include "core/documents/document_pull.h"
#include "core/documents/document_statuses.h"
#include "core/documents/document_writer.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/locale_notifier.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "shared/documents/document_detail.h"
#include "shared/documents/document_list_model.h"
#include "shared/documents/refused_change.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_store.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

namespace {

const QString kindName = QStringLiteral("test_document");
const QString listPath = QStringLiteral("/test-documents/list");

const PurchaseOrdersTable &headers()
{
    return PurchaseOrdersTable::instance();
}

const PurchaseOrderItemsTable &lines()
{
    return PurchaseOrderItemsTable::instance();
}

QCoro::Task<> pullTestDocuments(DataSyncService &service)
{
    return pull::pullDocuments(
        service,
        pull::DocumentPull<PurchaseOrdersTable, PurchaseOrderItemsTable>{
            .header = &headers(),
            .lines = &lines(),
            .path = listPath,
            .listKey = "documents",
            .timeKey = QStringLiteral("test_documents"),
            .columns = [](const Json &item, const QString &,
                          const QDateTime &now) -> std::optional<PurchaseOrdersCompanion> {
                PurchaseOrdersCompanion row;
                row.poNumber = JsonReaders::str(item, "number").value_or(QString());
                row.supplierId = QStringLiteral("supplier");
                row.status = JsonReaders::str(item, "status").value_or(QStringLiteral("draft"));
                row.date = now;
                row.updatedAt = now;
                return row;
            },
            .lineColumns = [](const Json &line, const QString &headerId) -> std::optional<PurchaseOrderItemsCompanion> {
                PurchaseOrderItemsCompanion row;
                row.purchaseOrderId = headerId;
                row.productId = JsonReaders::str(line, "product_id").value_or(QString());
                row.quantity = JsonReaders::real(line, "quantity").value_or(0);
                row.unitPrice = 1.0;
                row.total = row.quantity.value();
                return row;
            },
            .linesOf = [](const QString &headerId) { return lines().purchaseOrderId.equals(headerId); },
            .numberColumn = "po_number",
            .nextNumber = [](db::Connection &) { return QStringLiteral("TD-NEXT"); }});
}

// The status of each document the kind's takeBack undid, in turn.
QStringList &takenBack()
{
    static QStringList statuses;
    return statuses;
}

// The whole kind: a descriptor and its pull.
DocumentKind testKind()
{
    const auto approveMoves = [](db::Connection &connection, const DocumentRow &row) {
        PurchaseOrdersCompanion moved;
        moved.notes = QStringLiteral("moved by ") + row.number;
        connection.updateRow(headers(), row.id, moved);
    };
    return DocumentKind{
        .name = kindName,
        .label = {QStringLiteral("Test Document"), QStringLiteral("مستند تجريبي")},
        .icon = QStringLiteral("receipt"),
        .tables = {.header = PurchaseOrdersSchema::name,
                   .lines = PurchaseOrderItemsSchema::name,
                   .linesParent = "purchase_order_id",
                   .number = "po_number"},
        .numberPrefix = QStringLiteral("TD-"),
        .endpoint = QStringLiteral("/test-documents"),
        .sendsAtOnce = true,
        .statuses = {{QStringLiteral("draft"),
                      {QStringLiteral("Draft"), QStringLiteral("مسودة")},
                      statushue::amber,
                      QStringLiteral("noteEdit"),
                      false},
                     {QStringLiteral("approved"),
                      {QStringLiteral("Approved"), QStringLiteral("معتمد")},
                      statushue::green},
                     {QStringLiteral("cancelled"), {QStringLiteral("Cancelled")}, statushue::red}},
        .otherStatus = {.icon = QStringLiteral("inventory")},
        .statusPalette = StatusPalette::Solid,
        .transitions = {{.from = QStringLiteral("draft"),
                         .action = QStringLiteral("approve"),
                         .to = QStringLiteral("approved"),
                         .path = QStringLiteral("/test-documents/{id}/approve"),
                         .label = {QStringLiteral("Approve"), QStringLiteral("اعتماد")},
                         .confirmTitle = {QStringLiteral("Approve")},
                         .confirmText = {QStringLiteral("Approve it?")},
                         .confirmLabel = {QStringLiteral("Approve")},
                         .done = {QStringLiteral("Approved")},
                         .moves = approveMoves},
                        {.from = QStringLiteral("draft"),
                         .action = QStringLiteral("delete"),
                         .operation = QStringLiteral("delete"),
                         .method = QStringLiteral("DELETE"),
                         .path = QStringLiteral("/test-documents/{id}"),
                         .label = {QStringLiteral("Delete"), QStringLiteral("حذف")},
                         .done = {QStringLiteral("Deleted")},
                         .destructive = true},
                        // Every status but its own: the hook refuses a second cancellation.
                        {.from = QString(),
                         .action = QStringLiteral("cancel"),
                         .to = QStringLiteral("cancelled"),
                         .path = QStringLiteral("/test-documents/{id}/cancel"),
                         .moves =
                             [](db::Connection &, const DocumentRow &row) {
                                 if (row.status == u"cancelled")
                                     throw DocumentRefusedException(QStringLiteral("cancel"), row.status);
                             }},
                        // Every status but a draft: the table itself leaves it out.
                        {.from = QString(),
                         .except = {QStringLiteral("draft")},
                         .action = QStringLiteral("archive"),
                         .to = QStringLiteral("archived")}},
        .takeBack = [](db::Connection &, const DocumentRow &row) { takenBack().append(row.status); },
        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns, .order = 90, .run = &pullTestDocuments}}};
}

class KernelFixture : public HttpFixture
{
public:
    KernelFixture()
    {
        scope().documents().add(testKind());
        store.acceptWrites("POST", QStringLiteral("/test-documents"));
        signIn(QStringLiteral("token"));
    }

    AppDatabase &db() { return scope().appDatabase(); }
    DocumentWriter &writer() { return scope().documents().writer(kindName); }
    void setOnline(bool online)
    {
        test->connectivity().report(online ? ConnectionKinds{ConnectionKind::wifi}
                                           : ConnectionKinds{ConnectionKind::none});
        QCoreApplication::processEvents();
    }

    // A draft with `quantities.size()` lines.
    QString create(QList<double> quantities = {2, 3})
    {
        return waitForTask(writer().create(
            {.writeRows =
                 [quantities](db::Connection &connection, const DocumentRow &row) {
                     connection.into(headers()).insert(
                         PurchaseOrdersCompanion::insert({.id = row.id,
                                                          .poNumber = row.number,
                                                          .supplierId = QStringLiteral("supplier"),
                                                          .date = QDateTime::currentDateTimeUtc()}));
                     for (double quantity : quantities)
                         connection.into(lines()).insert(
                             PurchaseOrderItemsCompanion::insert({.id = newId(),
                                                                  .purchaseOrderId = row.id,
                                                                  .productId = QStringLiteral("p"),
                                                                  .quantity = quantity,
                                                                  .unitPrice = 1.0,
                                                                  .total = quantity}));
                 },
             .payload =
                 [](db::Connection &connection, const DocumentRow &row) {
                     const qsizetype count =
                         connection.select(lines()).where(lines().purchaseOrderId.equals(row.id)).get().size();
                     return DocumentWriter::Payload{PayloadWriter()
                                                        .text("local_id", row.id)
                                                        .text("number", row.number)
                                                        .integer("lines", count)
                                                        .toText()};
                 }}));
    }

    std::optional<PurchaseOrder> header(const QString &id)
    {
        return waitForTask(db().select(headers()).where(headers().id.equals(id)).getSingleOrNull());
    }
    QList<SyncQueueData> queued() { return waitForTask(scope().syncQueueDao().getAll()); }
    QList<PurchaseOrderItem> linesOf(const QString &id)
    {
        return waitForTask(db().select(lines()).where(lines().purchaseOrderId.equals(id)).get());
    }

    FakeTenantStore store{server};
};

Json listed(int id, const char *number, int lineCount)
{
    Json items = Json::array();
    for (int i = 0; i < lineCount; ++i)
        items.push_back({{"product_id", "p"}, {"quantity", i + 1}});
    return {{"id", id}, {"number", number}, {"status", "approved"}, {"items", items}};
}

} // namespace

class TestDocumentKernel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Online: the creation goes at once with its lines counted from the rows as stored, the
    // answer gives the server id; the approval claims the status, runs the hook and goes at
    // once naming the server id. Nothing is left in the queue.
    void createdAndApprovedAreSentAtOnce()
    {
        KernelFixture f;
        f.store.acceptWrites("POST", QStringLiteral("/test-documents/1000/approve"));
        const QString id = f.create();
        std::optional<PurchaseOrder> stored = f.header(id);
        QVERIFY(stored);
        QVERIFY(stored->poNumber.startsWith(u"TD-"));
        QCOMPARE(stored->serverId, QStringLiteral("1000"));
        QVERIFY(stored->synced);
        QCOMPARE(f.linesOf(id).size(), 2);
        const QList<FakeTenantStore::Booking> created = f.store.bookingsTo(QStringLiteral("/test-documents"));
        QCOMPARE(created.size(), 1);
        QCOMPARE(created[0].body.value("lines", 0), 2);
        QVERIFY(!created[0].idempotencyKey.isEmpty());

        waitForTask(f.writer().apply(id, QStringLiteral("approve")));
        stored = f.header(id);
        QCOMPARE(stored->status, QStringLiteral("approved"));
        QCOMPARE(stored->notes, QStringLiteral("moved by ") + stored->poNumber);
        const QList<FakeTenantStore::Booking> approved =
            f.store.bookingsTo(QStringLiteral("/test-documents/1000/approve"));
        QCOMPARE(approved.size(), 1);
        QCOMPARE(QString::fromStdString(approved[0].body.dump()),
                 QStringLiteral(R"({"id":"1000","status":"approved"})"));
        QVERIFY(f.queued().isEmpty());
    }

    // Offline: the rows wait in the queue, and the push sends them under the very keys
    // queued; an approval of a document the server does not know yet names its local id.
    void offlineChangesWaitUnderTheirKeys()
    {
        KernelFixture f;
        f.setOnline(false);
        const QString id = f.create();
        waitForTask(f.writer().apply(id, QStringLiteral("approve")));
        const QList<SyncQueueData> rows = f.queued();
        QCOMPARE(rows.size(), 2);
        for (const SyncQueueData &row : rows)
            QCOMPARE(row.status, SyncQueueDao::pending);
        QVERIFY(f.store.bookings().isEmpty());
        const auto approval =
            std::find_if(rows.begin(), rows.end(), [](const SyncQueueData &row) { return row.operation == u"update"; });
        QCOMPARE(approval->endpoint, QStringLiteral("/test-documents/") + id + QStringLiteral("/approve"));

        f.setOnline(true);
        waitForTask(f.scope().syncEngine().pushPending());
        const QList<FakeTenantStore::Booking> created = f.store.bookingsTo(QStringLiteral("/test-documents"));
        QCOMPARE(created.size(), 1);
        const auto creation = std::find_if(rows.begin(), rows.end(), [](const SyncQueueData &row) {
            return row.operation == SyncQueueDao::createOperation;
        });
        QCOMPARE(created[0].idempotencyKey, creation->idempotencyKey);
        QCOMPARE(f.header(id)->serverId, QStringLiteral("1000"));
    }

    // A change the server refuses for good shows on its document with the server's message, in
    // the list, the detail (one left open too, as the refusal comes) and for any screen of the
    // record; meanwhile nothing builds on it (no action is offered). Sent again it goes at
    // once, and a second refusal shows again. Withdrawn, a refused step of a document the
    // server holds goes to the sync archive and the document is the server's again; a refused
    // creation (with a step made on it offline) is taken back on the device: the kind's
    // takeBack undoes what it moved, its rows and waiting steps go, the refusal is archived.
    void aRefusedChangeShowsOnItsDocument_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::newRow("creation") << true;
        QTest::newRow("approval") << false;
    }

    void aRefusedChangeShowsOnItsDocument()
    {
        QFETCH(bool, creation);
        KernelFixture f;
        takenBack().clear();
        const QString refusedPath =
            creation ? QStringLiteral("/test-documents") : QStringLiteral("/test-documents/1000/approve");
        if (creation)
            f.setOnline(false);
        else
            f.store.acceptWrites("POST", refusedPath);
        const QString id = f.create();
        f.setOnline(false);
        waitForTask(f.writer().apply(id, QStringLiteral("approve")));
        const auto refusal = [] {
            return FakeTenantStore::Scripted::refuse(FakeReply::json(422, {{"message", "Refused here"}}));
        };
        f.store.script("POST", refusedPath, {refusal(), refusal()});
        // A list shown before the kind has any refusal reads it once it comes.
        DocumentListModel shownBefore(nullptr, &f.scope());
        shownBefore.setKindName(kindName);
        QTRY_COMPARE(shownBefore.rowCount(), 1);
        QCOMPARE(shownBefore.data(shownBefore.index(0), DocumentListModel::RefusalRole).toString(), QString());
        DocumentDetail open(nullptr, &f.scope());
        open.setKindName(kindName);
        open.setDocumentId(id);
        QTRY_VERIFY(open.found());
        QVERIFY(open.waiting());
        QVERIFY(!open.actions().isEmpty());
        f.setOnline(true);
        waitForTask(f.scope().syncEngine().pushPending());
        QTRY_COMPARE(shownBefore.data(shownBefore.index(0), DocumentListModel::RefusalRole).toString(),
                     QStringLiteral("Refused here"));
        QTRY_COMPARE(open.refusal(), QStringLiteral("Refused here"));
        QVERIFY(!open.waiting());
        QCOMPARE(open.actions(), QVariantList());

        DocumentListModel list(nullptr, &f.scope());
        list.setKindName(kindName);
        QTRY_COMPARE(list.rowCount(), 1);
        QCOMPARE(list.data(list.index(0), DocumentListModel::RefusalRole).toString(), QStringLiteral("Refused here"));
        DocumentDetail detail(nullptr, &f.scope());
        detail.setKindName(kindName);
        detail.setDocumentId(id);
        QTRY_VERIFY(detail.found());
        QCOMPARE(detail.refusal(), QStringLiteral("Refused here"));
        QVERIFY(detail.withdrawable());
        RefusedChange change(nullptr, &f.scope());
        change.setEntityType(kindName);
        change.setRecordId(id);
        QTRY_COMPARE(change.message(), QStringLiteral("Refused here"));
        RefusedChange anyChange(nullptr, &f.scope()); // of any entity type
        anyChange.setRecordId(id);
        QTRY_COMPARE(anyChange.message(), QStringLiteral("Refused here"));

        // Sent again: at once, without waiting for a push of the schedule.
        const qsizetype sent = f.server.requestsTo(refusedPath).size();
        waitForTask(detail.sendAgainTask());
        QCOMPARE(f.server.requestsTo(refusedPath).size(), sent + 1);
        QTRY_COMPARE(open.refusal(), QStringLiteral("Refused here"));
        QTRY_COMPARE(change.message(), QStringLiteral("Refused here"));

        QSignalSpy told(&detail, &DocumentDetail::told);
        QSignalSpy removed(&detail, &DocumentDetail::removed);
        f.test->timers().fireAtOnceUpTo(std::chrono::seconds(3)); // the pauses of the sync it starts
        waitForTask(detail.withdrawTask());
        QTRY_COMPARE(change.message(), QString());
        const QList<SyncArchiveData> archived = waitForTask(f.db().select(f.db().syncArchive()).get());
        QCOMPARE(archived.size(), 1);
        QCOMPARE(archived[0].endpoint, refusedPath);
        QTRY_VERIFY(!f.scope().syncEngine().isSyncing());
        if (creation) {
            QCOMPARE(removed.size(), 1);
            QCOMPARE(takenBack(), QStringList{QStringLiteral("approved")});
            QVERIFY(!f.header(id));
            QVERIFY(f.linesOf(id).isEmpty());
            QVERIFY(f.queued().isEmpty());
            QTRY_COMPARE(list.rowCount(), 0);
            QTRY_VERIFY(!open.found());
            return;
        }
        QCOMPARE(removed.size(), 0);
        QVERIFY(takenBack().isEmpty());
        QTRY_COMPARE(detail.refusal(), QString());
        QTRY_COMPARE(list.data(list.index(0), DocumentListModel::RefusalRole).toString(), QString());
        QVERIFY(f.header(id)->synced);
    }

    // The table refuses what it does not hold, and a refusal writes nothing.
    void refusedActionsWriteNothing_data()
    {
        QTest::addColumn<bool>("actFirst");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("unknownId");
        QTest::newRow("approve twice") << true << QStringLiteral("approve") << false;
        QTest::newRow("delete approved") << true << QStringLiteral("delete") << false;
        QTest::newRow("unknown action") << false << QStringLiteral("reverse") << false;
        QTest::newRow("unknown document") << false << QStringLiteral("approve") << true;
        QTest::newRow("cancel twice, refused by the hook") << true << QStringLiteral("cancel") << false;
        QTest::newRow("archive a draft, left out of the table") << false << QStringLiteral("archive") << false;
    }
    void refusedActionsWriteNothing()
    {
        QFETCH(bool, actFirst);
        QFETCH(QString, action);
        QFETCH(bool, unknownId);
        KernelFixture f;
        f.setOnline(false);
        const QString id = f.create();
        if (actFirst)
            waitForTask(f.writer().apply(id, action == u"cancel" ? action : QStringLiteral("approve")));
        const qsizetype queuedBefore = f.queued().size();
        const QString before = f.header(id)->status;
        QVERIFY(runTask(f.writer().apply(unknownId ? newId() : id, action)).errorAs<DocumentRefusedException>());
        QCOMPARE(f.header(id)->status, before);
        QCOMPARE(f.queued().size(), queuedBefore);
        QCOMPARE(f.linesOf(id).size(), 2);
    }

    // What a list asks before it offers an action: the table's rows, an any-status row but
    // for the statuses it leaves out.
    void theTableAllows_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("approve a draft") << u"draft"_s << u"approve"_s << true;
        QTest::newRow("approve what is approved") << u"approved"_s << u"approve"_s << false;
        QTest::newRow("archive a draft") << u"draft"_s << u"archive"_s << false;
        QTest::newRow("archive what is approved") << u"approved"_s << u"archive"_s << true;
        QTest::newRow("archive an unknown status") << u"on_hold"_s << u"archive"_s << true;
        QTest::newRow("an unknown action") << u"draft"_s << u"reverse"_s << false;
    }
    void theTableAllows()
    {
        QFETCH(QString, status);
        QFETCH(QString, action);
        KernelFixture f;
        const DocumentStatuses statuses(f.scope().documents());
        QTEST(statuses.allows(kindName, status, action), "allowed");
        QVERIFY(!statuses.allows(u"no such kind"_s, status, action));
    }

    // A draft never sent is removed with its lines and its creation withdrawn; one the
    // server knows is removed and its deletion queued naming the server id.
    void removal()
    {
        KernelFixture f;
        f.setOnline(false);
        const QString unsent = f.create();
        waitForTask(f.writer().remove(unsent));
        QVERIFY(!f.header(unsent));
        QVERIFY(f.linesOf(unsent).isEmpty());
        QVERIFY(f.queued().isEmpty());

        f.setOnline(true);
        const QString sent = f.create();
        waitForTask(f.writer().remove(sent));
        QVERIFY(!f.header(sent));
        const QList<SyncQueueData> rows = f.queued();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].method, QStringLiteral("DELETE"));
        QCOMPARE(rows[0].endpoint, QStringLiteral("/test-documents/1000"));
    }

    // The paged pull: pages of 200 until the total (a number, or a text such as "450"),
    // headers with their lines, listed ids pruned only after a complete full pull.
    void pullsPagesWithTheirLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("textTotal");
        QTest::newRow("one page") << 3 << false;
        QTest::newRow("three pages, text total") << 450 << true;
        QTest::newRow("exactly one full page") << 200 << false;
    }
    void pullsPagesWithTheirLines()
    {
        QFETCH(int, count);
        QFETCH(bool, textTotal);
        KernelFixture f;
        f.setOnline(false);
        const QString local = f.create();
        // The first listed document takes the number of the device's own unsent one.
        const std::string localNumber = f.header(local)->poNumber.toStdString();
        QList<Json> items;
        for (int i = 1; i <= count; ++i)
            items.append(listed(i, i == 1 ? localNumber.c_str() : "N", i == 1 ? 3 : 1));
        auto list = std::make_shared<FakeListEndpoint>(
            FakeListEndpoint{.listKey = QStringLiteral("documents"), .items = items});
        QList<int> pageSizes;
        f.server.route("GET", listPath, [list, textTotal, &pageSizes](const RecordedRequest &request) {
            Json body = list->answerBody(request);
            pageSizes.append(int(body["documents"].size()));
            body["total"] = textTotal ? Json(std::to_string(list->items.size())) : Json(list->items.size());
            return FakeReply::json(200, body);
        });
        auto service = f.scope().dataSyncService();
        waitForTask(service->pull(kindName));
        QCOMPARE(pageSizes.size(), (count + 199) / 200);
        QCOMPARE(pageSizes.first(), std::min(count, 200));
        const QList<PurchaseOrder> stored = waitForTask(f.db().select(headers()).get());
        QCOMPARE(stored.size(), count + 1); // the device's own draft stays
        const auto first =
            std::find_if(stored.begin(), stored.end(), [](const PurchaseOrder &row) { return row.serverId == u"1"; });
        QVERIFY(first != stored.end());
        QCOMPARE(f.linesOf(first->id).size(), 3);
        // One number names one document: the device's own takes the next.
        QCOMPARE(first->poNumber, QString::fromStdString(localNumber));
        QCOMPARE(f.header(local)->poNumber, QStringLiteral("TD-NEXT"));
        QVERIFY(service->syncTimes().get(QStringLiteral("test_documents")));

        // Listed again with fewer lines and without the last document: lines replaced, the
        // missing document pruned with its lines.
        list->items.removeLast();
        list->items[0] = listed(1, localNumber.c_str(), 1);
        service->syncTimes().clearAll();
        waitForTask(service->pull(kindName));
        QCOMPARE(f.linesOf(first->id).size(), 1);
        QCOMPARE(waitForTask(f.db().select(headers()).get()).size(), count);
        QVERIFY(f.header(local));
    }

    // A page that is no object, or a list shorter than its total, fails the pull: nothing is
    // pruned and the sync time stays.
    void brokenPagesFailThePull_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("array page") << QByteArray(R"([{"id": 1}])");
        QTest::newRow("short of its total") << QByteArray(R"({"documents": [{"id": 1, "items": []}], "total": 5})");
        QTest::newRow("no list") << QByteArray(R"({"message": "busy"})");
    }
    void brokenPagesFailThePull()
    {
        QFETCH(QByteArray, body);
        KernelFixture f;
        f.server.route("GET", listPath, FakeReply::json(200, Json::parse(body.toStdString())));
        auto service = f.scope().dataSyncService();
        QVERIFY(runTask(service->pull(kindName)).errorAs<PullFailure>());
        QVERIFY(!service->syncTimes().get(QStringLiteral("test_documents")));
    }

    // A long list follows a change of one document by reading that document alone: its row
    // changes in place, or goes when it left the list; a write of the whole table reads the
    // loaded rows again. Counted in rows read, never in time.
    void theListReadsAChangedRowAlone_data()
    {
        QTest::addColumn<QString>("status"); // the list's filter
        QTest::addColumn<QString>("write");  // "approve" the sixth row, or "table": every row
        QTest::addColumn<qint64>("rowsRead");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sixth"); // its status after the write; "" when it left
        QTest::newRow("a status claimed: that row alone") << ""
                                                          << "approve" << qint64(1) << 50 << "approved";
        QTest::newRow("left the list: nothing read") << "draft"
                                                     << "approve" << qint64(0) << 49 << "";
        QTest::newRow("the whole table: the loaded rows again") << ""
                                                                << "table" << qint64(50) << 50 << "cancelled";
    }

    void theListReadsAChangedRowAlone()
    {
        QFETCH(QString, status);
        QFETCH(QString, write);
        QFETCH(qint64, rowsRead);
        QFETCH(int, count);
        QFETCH(QString, sixth);
        KernelFixture f;
        waitForTask(f.db().transaction([](db::Connection &connection) {
            for (int i = 0; i < 120; ++i)
                connection.into(headers()).insert(
                    PurchaseOrdersCompanion::insert({.id = newId(),
                                                     .poNumber = QStringLiteral("TD-%1").arg(i),
                                                     .supplierId = QStringLiteral("supplier"),
                                                     .date = QDateTime::currentDateTimeUtc()}));
        }));
        DocumentListModel list(nullptr, &f.scope());
        list.setStatus(status);
        list.setKindName(kindName);
        QTRY_COMPARE(list.count(), DocumentListModel::pageSize);
        QCOMPARE(list.rowsRead(), qint64(DocumentListModel::pageSize));
        const QString id = list.index(5).data(DocumentListModel::DocumentIdRole).toString();
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
        QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);

        if (write == u"approve")
            waitForTask(f.writer().apply(id, QStringLiteral("approve")));
        else
            waitForTask(f.db().customUpdate(QStringLiteral("UPDATE purchase_orders SET status = 'cancelled'"), {},
                                            {QString::fromLatin1(PurchaseOrdersSchema::name.data())}));
        QTRY_VERIFY(!changes.isEmpty() || !removals.isEmpty() || !resets.isEmpty());

        QCOMPARE(list.rowsRead() - DocumentListModel::pageSize, rowsRead);
        QCOMPARE(list.count(), count);
        // Even the whole table read again changes only the rows that differ: the view keeps
        // its place.
        QCOMPARE(resets.size(), 0);
        if (sixth.isEmpty()) {
            QCOMPARE(removals.size(), 1);
            QVERIFY(list.index(5).data(DocumentListModel::DocumentIdRole).toString() != id);
        } else {
            QCOMPARE(list.index(5).data(DocumentListModel::DocumentIdRole).toString(), id);
            QCOMPARE(list.index(5).data(DocumentListModel::StatusRole).toString(), sixth);
        }
    }

    // Page after page the list holds every document once and in its order (newest first, ties
    // by the newest stored), whether its kind sorts on the stored order or on a date many
    // documents share.
    void theListPagesThroughTies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("order");
        QTest::newRow("stored order") << kindName << "rowid DESC";
        QTest::newRow("a date shared by many") << purchaseorders::kindName << "date DESC, rowid DESC";
    }

    void theListPagesThroughTies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, order);
        KernelFixture f;
        const QDateTime day = QDateTime::currentDateTimeUtc();
        waitForTask(f.db().transaction([&](db::Connection &connection) {
            for (int i = 0; i < 120; ++i)
                connection.into(headers()).insert(
                    PurchaseOrdersCompanion::insert({.id = newId(),
                                                     .poNumber = QStringLiteral("TD-%1").arg(i),
                                                     .supplierId = QStringLiteral("supplier"),
                                                     .date = day.addDays(i % 3)}));
        }));
        QStringList expected;
        waitForTask(f.db().transaction([&](db::Connection &connection) {
            connection.query(
                QStringLiteral("SELECT id FROM purchase_orders ORDER BY ") + order, {}, [&](sqlite3_stmt *statement) {
                    expected.append(
                        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
                });
        }));
        DocumentListModel list(nullptr, &f.scope());
        list.setKindName(kind);
        QTRY_VERIFY(list.loaded());
        for (int page = 1; page < 3; ++page) {
            list.loadMore();
            QTRY_VERIFY(!list.loadingMore());
        }
        QVERIFY(!list.hasMore());
        QStringList listed;
        for (int row = 0; row < list.count(); ++row)
            listed.append(list.index(row).data(DocumentListModel::DocumentIdRole).toString());
        QCOMPARE(listed, expected);
    }

    // The list base lists the kind's documents; the detail base shows one with its lines and
    // the actions its status allows.
    void listAndDetailBasesShowTheKind()
    {
        KernelFixture f;
        f.store.acceptWrites("POST", QStringLiteral("/test-documents/1000/approve"));
        const QString id = f.create({1, 2, 3});
        auto engine = TestScope::makeEngine(f.scope());

        QQmlComponent listComponent(engine.get(),
                                    QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/shared/documents/DocumentListPage.qml")));
        QVERIFY2(listComponent.isReady(), qPrintable(listComponent.errorString()));
        std::unique_ptr<QObject> list(listComponent.createWithInitialProperties({{QStringLiteral("kind"), kindName}}));
        QVERIFY(list);
        auto *documents = list->property("documents").value<QAbstractItemModel *>();
        QVERIFY(documents);
        QTRY_COMPARE(documents->rowCount(), 1);
        QCOMPARE(documents->index(0, 0).data(Qt::UserRole + 1).toString(), id);

        QQmlComponent detailComponent(
            engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/shared/documents/DocumentDetailPage.qml")));
        QVERIFY2(detailComponent.isReady(), qPrintable(detailComponent.errorString()));
        std::unique_ptr<QObject> page(detailComponent.createWithInitialProperties(
            {{QStringLiteral("kind"), kindName}, {QStringLiteral("recordId"), id}}));
        QVERIFY(page);
        QObject *detail = page->property("detail").value<QObject *>();
        QTRY_VERIFY(detail->property("found").toBool());
        QCOMPARE(detail->property("lineCount").toInt(), 3);
        QCOMPARE(detail->property("label").toString(), QStringLiteral("Test Document"));
        QCOMPARE(detail->property("document").toMap().value(QStringLiteral("poNumber")).toString(),
                 f.header(id)->poNumber);
        const QVariantList actions = detail->property("actions").toList();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0].toMap().value(QStringLiteral("action")).toString(), QStringLiteral("approve"));
    }

    // The one badge shows a status as its kind's table names it: the label in the screen's
    // language (English where the table has no Arabic), the pair of its colour by the kind's
    // palette in the theme, its icon; a status the table does not name as stored, in its
    // other colour (slate unless the kind says otherwise), whatever its case. The list's chips
    // take the same labels after the kind's chip for every status. The purchase invoice and
    // the supplier payment, booked as vouchers, are kinds of their own for their lists.
    void theBadgeShowsTheKindsStatus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("foreground");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("chips");
        const QStringList english{u"|View All"_s, u"approved|Approved"_s, u"cancelled|Cancelled"_s};
        const QStringList arabic{u"|عرض الكل"_s, u"approved|معتمد"_s, u"cancelled|Cancelled"_s};
        QTest::newRow("draft, light") << kindName << u"draft"_s << u"en"_s << false << u"Draft"_s << QRgb(0xFFFEF3C7)
                                      << QRgb(0xFF92400E) << u"noteEdit"_s << english;
        QTest::newRow("draft in Arabic, dark") << kindName << u"draft"_s << u"ar"_s << true << u"مسودة"_s
                                               << QRgb(0xFF78350F) << QRgb(0xFFFDE68A) << u"noteEdit"_s << arabic;
        QTest::newRow("approved, upper case") << kindName << u"APPROVED"_s << u"en"_s << false << u"Approved"_s
                                              << QRgb(0xFFDCFCE7) << QRgb(0xFF166534) << QString() << english;
        QTest::newRow("no Arabic: the English") << kindName << u"cancelled"_s << u"ar"_s << false << u"Cancelled"_s
                                                << QRgb(0xFFFEE2E2) << QRgb(0xFF991B1B) << QString() << arabic;
        QTest::newRow("unknown: as stored, slate") << kindName << u"on_hold"_s << u"ar"_s << true << u"on_hold"_s
                                                   << QRgb(0xFF1E293B) << QRgb(0xFF94A3B8) << u"inventory"_s << arabic;
        // A reversed invoice has no chip: it shows under All.
        const QString invoice = u"purchase_invoice"_s;
        QTest::newRow("invoice reversed, light")
            << invoice << u"reversed"_s << u"en"_s << false << u"Reversed"_s << QRgb(0x26EF4444) << QRgb(0xFFB91C1C)
            << QString() << QStringList{u"|All"_s, u"draft|Draft"_s, u"approved|Approved"_s};
        QTest::newRow("invoice approved in Arabic, dark")
            << invoice << u"approved"_s << u"ar"_s << true << u"معتمد"_s << QRgb(0x2622C55E) << QRgb(0xFF15803D)
            << QString() << QStringList{u"|الكل"_s, u"draft|مسودة"_s, u"approved|معتمد"_s};
        const QString payment = u"supplier_payment"_s;
        const QStringList payments{u"|View All"_s, u"draft|Draft"_s, u"approved|Approved"_s, u"reversed|Reversed"_s};
        QTest::newRow("payment draft, light") << payment << u"draft"_s << u"en"_s << false << u"Draft"_s
                                              << QRgb(0xFFF3F4F6) << QRgb(0xFF1F2937) << QString() << payments;
        QTest::newRow("payment reversed in Arabic, dark")
            << payment << u"reversed"_s << u"ar"_s << true << u"معكوس"_s << QRgb(0x4D7F1D1D) << QRgb(0xFFF87171)
            << QString() << QStringList{u"|عرض الكل"_s, u"draft|مسودة"_s, u"approved|معتمد"_s, u"reversed|معكوس"_s};
        QTest::newRow("payment other: amber") << payment << u"void"_s << u"en"_s << false << u"void"_s
                                              << QRgb(0xFFFEF3C7) << QRgb(0xFF92400E) << QString() << payments;
    }
    void theBadgeShowsTheKindsStatus()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        KernelFixture f;
        f.scope().locale().setLocale(language);
        f.scope().themeMode().setMode(dark ? ThemeModeNotifier::Dark : ThemeModeNotifier::Light);
        auto engine = TestScope::makeEngine(f.scope());
        QQmlComponent component(engine.get(),
                                QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/shared/widgets/LDocumentStatusBadge.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> badge(component.createWithInitialProperties(
            {{QStringLiteral("kind"), kind}, {QStringLiteral("status"), status}, {QStringLiteral("showsIcon"), true}}));
        QVERIFY(badge);
        auto *item = qobject_cast<QQuickItem *>(badge.get());
        QObject *label = item->findChild<QObject *>(QStringLiteral("badgeLabel"));
        QObject *background = item->findChild<QObject *>(QStringLiteral("badgeBackground"));
        QVERIFY(label && background);
        QTEST(label->property("text").toString(), "label");
        QTEST(badge->property("label").toString(), "label");
        QTEST(label->property("color").value<QColor>().rgba(), "foreground");
        QTEST(background->property("color").value<QColor>().rgba(), "background");
        QTEST(badge->property("facts").toMap().value(QStringLiteral("icon")).toString(), "icon");

        QStringList chips;
        for (const QVariant &chip :
             DocumentStatuses(f.scope().documents()).chips(kind, &lookupAppLocalizations(language)))
            chips.append(chip.toMap().value(QStringLiteral("value")).toString() + u'|'
                         + chip.toMap().value(QStringLiteral("label")).toString());
        QTEST(chips, "chips");
    }

    // The sync's progress and its log name what they fetch or send: every entity a feature
    // registers names itself in both languages, never by its key ("grn").
    void everySyncedEntityNamesItselfInBothLanguages()
    {
        KernelFixture f;
        QStringList unnamed;
        for (const SyncedEntity &entity : f.scope().syncedEntities().entities()->all()) {
            if (entity.labelEn.isEmpty() || entity.labelEn == entity.name || entity.labelAr.isEmpty())
                unnamed.append(entity.name);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    }

    // A kind without a table of its own names statuses only: it brings no synced entity of
    // its own, so another of its name (what it is booked as) keeps syncing.
    void aKindWithoutATableNamesStatusesOnly()
    {
        KernelFixture f;
        const QString name = u"booked_elsewhere"_s;
        f.scope().syncedEntities().add({.name = name, .labelEn = u"Booked elsewhere"_s});
        f.scope().documents().add(DocumentKind{.name = name, .statuses = {{u"draft"_s, {u"Draft"_s}}}});
        QVERIFY(f.scope().documents().find(name));
        const QList<SyncedEntity> &entities = f.scope().syncedEntities().entities()->all();
        QCOMPARE(std::count_if(entities.cbegin(), entities.cend(),
                               [&name](const SyncedEntity &entity) { return entity.name == name; }),
                 1);
        QCOMPARE(DocumentStatuses(f.scope().documents())
                     .badge(name, u"draft"_s, nullptr, false)
                     .value(u"label"_s)
                     .toString(),
                 u"Draft"_s);
    }
};

LEDROVA_TEST_MAIN(TestDocumentKernel)
#include "tst_document_kernel.moc"
