// The contact store: each write with its queue rows (their exact JSON text), a change or
// deletion of a contact the server has not received yet, the write and its row as one
// transaction, the opening balance kept through the tenant and its pull, the kind filters
// and the search.

#include "contacts_fixture.h"
#include "core/api/http_fixture.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/synced_entity.h"
#include "features/contacts/data/contact_sync.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_store.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <functional>

namespace {

// Runs one write; gives the contact id its queue rows must carry.
using Write = std::function<QString(Contacts &)>;

// One queue row as expected: operation, method, endpoint and payload; "{id}" stands for the
// contact id.
struct Queued
{
    QString operation;
    QString method;
    QString endpoint;
    // Compared as text, not as parsed JSON, so the order of keys, a null against a missing key and
    // the form of a number (150.0, not 150) all count.
    QString payload;
};

// An input with each optional text filled. The supplier flag is left at its default, which the
// expected creation shows as false. The balance of 150 differs from the default 0, so a lost
// balance would show.
ContactInput full()
{
    return {.name = QStringLiteral("Nour"),
            .phone = QStringLiteral("0551"),
            .email = QStringLiteral("nour@shop.test"),
            .address = QStringLiteral("King Road"),
            .taxNumber = QStringLiteral("300"),
            .isCustomer = true,
            .isEmployee = true,
            .balance = 150.0};
}

// Gives back the id of a contact known beforehand, for writes that do not create one and so have
// no new id to return.
QString done(const char *id)
{
    return QLatin1StringView(id);
}

} // namespace

// Lets these types travel as data columns through addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(QList<Queued>)

class TestContactRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a write to run and the complete queue it must leave behind. Names starting
    // from "sara" use the fixture's pushed contact, with server id 42 and version 3; the unsent
    // cases create their own contact first.
    void eachWriteQueuesItsExactRows_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QList<Queued>>("rows");

        // The one typed name is sent as both name_ar and name_en, and the opening balance goes
        // along with the creation.
        const QString createFull = json("{'name_ar':'Nour','name_en':'Nour','phone':'0551','email':'nour@shop.test',"
                                        "'address':'King Road','is_customer':true,'is_supplier':false,"
                                        "'is_employee':true,'tax_number':'300','contact_type':'individual',"
                                        "'opening_balance':150.0}");
        // Empty optional texts have no key at all here, whereas the three flags and the opening
        // balance are sent even at false and 0.0.
        const QString createBare = json("{'name_ar':'Bare','name_en':'Bare','is_customer':false,"
                                        "'is_supplier':false,'is_employee':false,'contact_type':'individual',"
                                        "'opening_balance':0.0}");

        QTest::newRow("create with everything: the opening balance sent")
            << Write([](Contacts &c) { return waitForTask(c.contacts.create(full())); })
            << QList<Queued>{{"create", "POST", "/contacts", createFull}};
        QTest::newRow("create without the optional texts: their keys left out")
            << Write([](Contacts &c) { return waitForTask(c.contacts.create({.name = "Bare"})); })
            << QList<Queued>{{"create", "POST", "/contacts", createBare}};
        // Sara's phone is stored as "0500 111" and missing from the input, so it goes out as null.
        // She stays a customer, so no flag is sent. Her balance moves from 75 to 9, yet it is
        // absent from the payload: an update does not send the balance.
        QTest::newRow("update of a pushed contact: what it changed, a cleared text as null, version last")
            << Write([](Contacts &c) {
                   waitForTask(c.contacts.update("sara", {.name = "Sara A", .isCustomer = true, .balance = 9}));
                   return done("sara");
               })
            << QList<Queued>{{"update", "PUT", "/contacts/42",
                              json("{'name_ar':'Sara A','name_en':'Sara A','phone':null,'version':3}")}};
        // "Sara" equals the stored English name, so neither name key is sent and the Arabic name
        // on the server is not overwritten. Only the changed phone and the version remain.
        QTest::newRow("update of a pushed contact keeping its name: the server's names left alone")
            << Write([](Contacts &c) {
                   waitForTask(c.contacts.update("sara", {.name = "Sara", .phone = "0500 222", .isCustomer = true}));
                   return done("sara");
               })
            << QList<Queued>{{"update", "PUT", "/contacts/42", json("{'phone':'0500 222','version':3}")}};
        // The same holds when the typed text equals the stored Arabic name. The phone is missing
        // from the input, so it is still cleared with null.
        QTest::newRow("update of a pushed contact keeping its Arabic name: the server's names left alone")
            << Write([](Contacts &c) {
                   waitForTask(c.contacts.update("sara", {.name = "سارة", .isCustomer = true}));
                   return done("sara");
               })
            << QList<Queued>{{"update", "PUT", "/contacts/42", json("{'phone':null,'version':3}")}};
        QTest::newRow("delete of a pushed contact: the server id as text") << Write([](Contacts &c) {
            waitForTask(c.contacts.deleteContact("sara"));
            return done("sara");
        }) << QList<Queued>{{"delete", "DELETE", "/contacts/42", json("{'server_id':'42'}")}};
        // The waiting creation is rewritten in place: one row remains, equal to creating the
        // contact with the full input at once. That includes the opening balance, which goes from
        // 0.0 to 150.0, although an update of a pushed contact leaves it out.
        QTest::newRow("update of an unsent contact: folded into its creation") << Write([](Contacts &c) {
            const QString id = waitForTask(c.contacts.create({.name = "Bare"}));
            waitForTask(c.contacts.update(id, full()));
            return id;
        }) << QList<Queued>{{"create", "POST", "/contacts", createFull}};
        // The server never heard of this contact, so the deletion leaves neither a creation nor a
        // DELETE in the queue.
        QTest::newRow("delete of an unsent contact: its creation withdrawn") << Write([](Contacts &c) {
            const QString id = waitForTask(c.contacts.create(full()));
            waitForTask(c.contacts.update(id, {.name = "Bare"}));
            waitForTask(c.contacts.deleteContact(id));
            return id;
        }) << QList<Queued>{};
        // A creation marked as in progress may already be on its way, so its payload stays as it
        // was and the change gets a row of its own. No server id is known yet, so the endpoint
        // carries the local id, which the creation's answer later replaces. The version sent is
        // the 1 a new contact starts with.
        QTest::newRow("update while the creation is being sent: named by the local id")
            << Write([](Contacts &c) {
                   const QString id = waitForTask(c.contacts.create({.name = "Bare"}));
                   c.markBeingSent(id);
                   waitForTask(c.contacts.update(id, {.name = "Bare 2"}));
                   return id;
               })
            << QList<Queued>{
                   {"create", "POST", "/contacts", createBare},
                   {"update", "PUT", "/contacts/{id}", json("{'name_ar':'Bare 2','name_en':'Bare 2','version':1}")}};
        // A creation being sent cannot be withdrawn, so a DELETE follows it. The local id stands
        // in both the endpoint and the payload until the server id is known.
        QTest::newRow("delete while the creation is being sent: named by the local id")
            << Write([](Contacts &c) {
                   const QString id = waitForTask(c.contacts.create({.name = "Bare"}));
                   c.markBeingSent(id);
                   waitForTask(c.contacts.deleteContact(id));
                   return id;
               })
            << QList<Queued>{{"create", "POST", "/contacts", createBare},
                             {"delete", "DELETE", "/contacts/{id}", json("{'server_id':'{id}'}")}};
        // Neither call fails on an id that is not stored; waitForTask() goes through and the queue
        // stays empty.
        QTest::newRow("update and delete of an unknown id: nothing") << Write([](Contacts &c) {
            waitForTask(c.contacts.update("nobody", full()));
            waitForTask(c.contacts.deleteContact("nobody"));
            return done("nobody");
        }) << QList<Queued>{};
    }

    void eachWriteQueuesItsExactRows()
    {
        QFETCH(Write, write);
        QFETCH(QList<Queued>, rows);
        // The fixture starts with an empty queue, so the rows found afterwards all come from this
        // write.
        Contacts c;
        const QString id = write(c);
        const QList<SyncQueueData> queued = c.queued();
        // The sizes are compared first, because the loop indexes the queue by the expected rows.
        // Both run oldest first.
        QCOMPARE(queued.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Queued expected = rows.at(i);
            QCOMPARE(queued[i].entityType, QStringLiteral("contact"));
            QCOMPARE(queued[i].entityId, id);
            QCOMPARE(queued[i].priority, qint64(1));
            QCOMPARE(queued[i].operation, expected.operation);
            QCOMPARE(queued[i].method, expected.method);
            // The id of a created contact is known only after the write has run, so the
            // placeholder is filled in here, in the payload as well.
            QCOMPARE(queued[i].endpoint, QString(expected.endpoint).replace(QStringLiteral("{id}"), id));
            QCOMPARE(queued[i].payload, QString(expected.payload).replace(QStringLiteral("{id}"), id));
        }
    }

    // The stored row: the opening balance kept locally, the update's nones clearing the
    // texts, the same instant as creation and update time, unsynced after every write.
    void writesStoreWhatTheFormGave()
    {
        Contacts c;
        const QString id = waitForTask(c.contacts.create(full()));
        std::optional<Contact> created = c.row(id);
        QVERIFY(created);
        QCOMPARE(created->balance, 150.0);
        QCOMPARE(created->version, 1);
        QVERIFY(!created->synced && !created->serverId);
        // The test scope's clock supplies the time, so the stored instant can be compared exactly
        // instead of within a margin.
        QCOMPARE(created->createdAt, c.test.clock().now());
        QCOMPARE(created->updatedAt, created->createdAt);

        // Sara starts as a pushed customer with a phone and a balance of 75. The input has no
        // phone, names her a supplier only and gives -25: the phone is cleared, the flags are
        // replaced, and the negative balance is stored although it is not queued.
        waitForTask(c.contacts.update("sara", {.name = "Sara", .isSupplier = true, .balance = -25}));
        const std::optional<Contact> sara = c.row("sara");
        QVERIFY(sara && !sara->phone && !sara->synced);
        QCOMPARE(sara->balance, -25.0);
        // The server id and version must survive a local change, since the queued update takes its
        // endpoint and its version from them.
        QCOMPARE(sara->serverId, QStringLiteral("42"));
        QCOMPARE(sara->version, 3);
        QVERIFY(!sara->isCustomer && sara->isSupplier);

        waitForTask(c.contacts.deleteContact("sara"));
        // The contact is gone locally at once, without waiting for the server to confirm the
        // deletion.
        QVERIFY(!c.row("sara"));
    }

    // The form edits one name: typing either stored name keeps both, a new name becomes both
    // (a creation's too).
    void aTypedNameIsBothNamesUnlessItIsAStoredOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameAr");
        QTest::newRow("the English name kept") << "Sara"
                                               << "Sara"
                                               << "سارة";
        QTest::newRow("the Arabic name kept") << "سارة"
                                              << "Sara"
                                              << "سارة";
        QTest::newRow("a new name") << "Sara B"
                                    << "Sara B"
                                    << "Sara B";
        QTest::newRow("a new Arabic name") << "سارة ب"
                                           << "سارة ب"
                                           << "سارة ب";
    }

    void aTypedNameIsBothNamesUnlessItIsAStoredOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, nameAr);
        Contacts c;
        waitForTask(c.contacts.update("sara", {.name = typed, .isCustomer = true}));
        QCOMPARE(c.row("sara")->name, name);
        QCOMPARE(c.row("sara")->nameAr, std::optional(nameAr));
        // A creation has no stored names to compare with, so the typed text becomes both names.
        // Typing "Sara" here gives a contact with Arabic name "Sara", even though another contact
        // of that name has a different one.
        const Contact created = *c.row(waitForTask(c.contacts.create({.name = typed})));
        QCOMPARE(created.name, typed);
        QCOMPARE(created.nameAr, std::optional(typed));
    }

    // The creation's answer renames the rows queued while it was on its way, so the change
    // reaches the contact the server made.
    void theCreationsAnswerNamesTheLaterRowsByTheServerId()
    {
        Contacts c;
        const QString id = waitForTask(c.contacts.create({.name = "Bare"}));
        // Without this mark the update would be folded into the creation and the deletion would
        // withdraw it, leaving no later rows to rename.
        c.markBeingSent(id);
        waitForTask(c.contacts.update(id, {.name = "Bare 2"}));
        waitForTask(c.contacts.deleteContact(id));
        // The answer is turned into a write that does nothing until it is called with a connection
        // and a time. It runs inside a transaction below, so the renamed rows and the contact
        // change together.
        const SyncedEntity::AnswerWrite write = contactAnswerWrite(id, nlohmann::ordered_json{{"id", 77}});
        QVERIFY(write);
        waitForTask(
            c.db.transaction([&write, &c](db::Connection &connection) { write(connection, c.test.clock().now()); }));
        const QList<SyncQueueData> rows = c.queued();
        // Oldest first: the creation, the update and the deletion. Both later rows were queued
        // under the local id and must now point at 77.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].endpoint, QStringLiteral("/contacts/77"));
        QCOMPARE(rows[2].endpoint, QStringLiteral("/contacts/77"));
        // The deletion names the contact in its payload too, so changing the endpoint alone would
        // leave the local id behind. The number 77 becomes text here.
        QCOMPARE(rows[2].payload, json("{'server_id':'77'}"));
        // An answer without an id leaves nothing to write, and the returned function is empty, so
        // callers have to test it before calling.
        QVERIFY(!contactAnswerWrite(id, nlohmann::ordered_json{{"success", true}}));
    }

    // The opening balance typed reaches the tenant with the creation, and the next pull, which
    // stores the tenant's balance, keeps it.
    void theOpeningBalanceSurvivesThePull()
    {
        HttpFixture http;
        http.signIn(QStringLiteral("token"));
        const FakeCatalogue lists = FakeCatalogue::serve(http.server);
        FakeTenantStore store(http.server);
        const QString path = QStringLiteral("/contacts");
        store.acceptWrites("POST", path);
        // Makes the tenant list what it was sent, so the pull below returns the new contact with
        // the balance the tenant holds.
        store.listCreations(path, lists.contacts);
        AppScope &scope = http.scope();
        const QString id = waitForTask(scope.module<ContactsModule>().repository().create(
            {.name = QStringLiteral("Nadia Farouk"), .isCustomer = true, .balance = 150}));
        waitForTask(scope.syncEngine().pushPending());
        QCOMPARE(store.bookingsTo(path).size(), 1);
        // The fallback of 0.0 makes a missing key fail the comparison just as a wrong amount
        // would.
        QCOMPARE(store.bookingsTo(path).constFirst().body.value("opening_balance", 0.0), 150.0);

        waitForTask(scope.dataSyncService()->pull(QStringLiteral("contact")));
        // Looked up by the local id: the push and the pull must keep updating the row the creation
        // made, so that references to that id still hold.
        const Contact nadia = waitForTask(scope.module<ContactsModule>().repository().getById(id)).value();
        QCOMPARE(nadia.balance, 150.0);
        // The tenant's own number for the contact is stored as text.
        QCOMPARE(nadia.serverId, QString::number(store.bookingsTo(path).constFirst().serverId));
        QVERIFY(nadia.synced);
    }

    // A queue row that cannot be written takes the contact's write back with it.
    void aWriteAndItsQueueRowCommitTogether()
    {
        Contacts c;
        // The trigger aborts each insert into sync_queue, so a write fails at its queue row and
        // anything it did to the contacts has to be rolled back.
        waitForTask(c.db.customStatement(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON sync_queue BEGIN SELECT RAISE(ABORT, 'queue full'); END")));
        // runTask() hands back the outcome instead of requiring success, so a failure can be
        // examined.
        QVERIFY(!runTask(c.contacts.create(full())).succeeded());
        QVERIFY(!runTask(c.contacts.update("sara", full())).succeeded());
        QVERIFY(!runTask(c.contacts.deleteContact("gulf")).succeeded());
        // The four fixture contacts and no fifth: the creation left nothing, and "gulf" survived
        // its failed deletion. Sara's name below shows that the update was undone as well.
        QCOMPARE(c.ids(std::nullopt, std::nullopt), (QStringList{"gulf", "lina", "omar", "sara"}));
        QCOMPARE(c.row("sara")->name, QStringLiteral("Sara"));
    }

    // A contact that an order or a change still waiting for the server names is kept, and
    // the refusal says why in both languages; a change already sent names it no more.
    void aContactInUseIsNotDeleted_data()
    {
        QTest::addColumn<QString>("status");  // of the queue row naming "omar"; empty: an order names it
        QTest::addColumn<QString>("refusal"); // English; empty: deleted
        QTest::addColumn<QString>("refusalAr");
        QTest::newRow("an order") << QString() << "Cannot delete a contact that has orders."
                                  << "لا يمكن حذف جهة اتصال لها طلبات.";
        // The three statuses below share this message: waiting, being sent and failed all count as
        // not yet received by the server.
        const QString waiting =
            QStringLiteral("Cannot delete a contact that changes waiting to be sent name. Sync first.");
        const QString waitingAr =
            QStringLiteral("لا يمكن حذف جهة اتصال تذكرها تغييرات بانتظار الإرسال. قم بالمزامنة أولاً.");
        QTest::newRow("a pending sale") << SyncQueueDao::pending << waiting << waitingAr;
        QTest::newRow("a sale being sent") << SyncQueueDao::inProgress << waiting << waitingAr;
        QTest::newRow("a failed sale") << SyncQueueDao::failed << waiting << waitingAr;
        // A completed row does not hold the contact back, even though its payload still names it.
        QTest::newRow("a sale sent already") << SyncQueueDao::completed << QString() << QString();
    }

    void aContactInUseIsNotDeleted()
    {
        QFETCH(QString, status);
        QFETCH(QString, refusal);
        QFETCH(QString, refusalAr);
        Contacts c;
        // Puts in place the one thing that names "omar". An empty status adds an order with him as
        // customer. Otherwise only a queue row is added, whose entity is the order "o1" and whose
        // payload has him as user_id; no order row exists then, so the refusal can come from the
        // queue alone.
        waitForTask(c.db.transaction([status](db::Connection &connection) {
            if (status.isEmpty()) {
                OrdersCompanion order = OrdersCompanion::insert({.id = QStringLiteral("o1"), .orderAmount = 5});
                order.customerId = QStringLiteral("omar");
                connection.into(OrdersTable::instance()).insert(order);
                return;
            }
            SyncQueueCompanion row = SyncQueueCompanion::insert({.entityType = QStringLiteral("order"),
                                                                 .entityId = QStringLiteral("o1"),
                                                                 .operation = QStringLiteral("create"),
                                                                 .payload = QStringLiteral(R"({"user_id":"omar"})"),
                                                                 .endpoint = QStringLiteral("/pos/place/order"),
                                                                 .method = QStringLiteral("POST")});
            row.status = status;
            connection.into(SyncQueueTable::instance()).insert(row);
        }));
        const auto outcome = runTask(c.contacts.deleteContact(QStringLiteral("omar")));
        // An empty refusal means the deletion must succeed, so the checks on the exception are
        // left out for that row.
        if (refusal.isEmpty()) {
            QVERIFY(outcome.succeeded());
            QVERIFY(!c.row("omar"));
            return;
        }
        // Asks for the specific exception, so a deletion that failed for some other reason does
        // not pass as a refusal.
        const std::optional<ContactInUseException> error = outcome.errorAs<ContactInUseException>();
        QVERIFY(error);
        QCOMPARE(error->messageEn(), refusal);
        QCOMPARE(error->messageAr(), refusalAr);
        // A refused deletion leaves the contact stored.
        QVERIFY(c.row("omar"));
    }

    void kindFiltersAndSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("ids");
        // Results come ordered by name: Gulf Foods, Lina, Omar, Sara. The ids of the fixture
        // happen to follow the same order.
        QTest::newRow("everyone, by name") << ""
                                           << "" << QStringList{"gulf", "lina", "omar", "sara"};
        // Omar is customer and supplier at once, so he appears under either filter. The kinds
        // overlap and are not a partition.
        QTest::newRow("customers: both-kinds contact too") << ""
                                                           << "customer" << QStringList{"omar", "sara"};
        QTest::newRow("suppliers: both-kinds contact too") << ""
                                                           << "supplier" << QStringList{"gulf", "omar"};
        QTest::newRow("employees") << ""
                                   << "employee" << QStringList{"lina"};
        // A kind that is not known is ignored instead of giving an empty list.
        QTest::newRow("unknown kind: no filter") << ""
                                                 << "partner" << QStringList{"gulf", "lina", "omar", "sara"};
        // Part of the number is enough: "0500 1" is found in Sara's "0500 111", and her names do
        // not contain it.
        QTest::newRow("by phone only") << "0500 1"
                                       << "" << QStringList{"sara"};
        QTest::newRow("by e-mail") << "@GULF"
                                   << "" << QStringList{"gulf"};
        QTest::newRow("name in either case") << "oMa"
                                             << "" << QStringList{"omar"};
        QTest::newRow("by the Arabic name") << "سار"
                                            << "" << QStringList{"sara"};
        // "a" also occurs in Omar and Sara; only the kind narrows the result to Lina, so both
        // conditions must hold together.
        QTest::newRow("search within a kind") << "a"
                                              << "employee" << QStringList{"lina"};
        // As a LIKE wildcard, "%" would match all four contacts. None contains the character
        // itself, so the list is empty.
        QTest::newRow("percent matches literally") << "%"
                                                   << "" << QStringList{};
        // As a wildcard, the underscore would stand for the "a" in "Sara" and find her; taken
        // literally it finds no one.
        QTest::newRow("underscore matches literally") << "S_ra"
                                                      << "" << QStringList{};
    }

    void kindFiltersAndSearch()
    {
        QFETCH(QString, search);
        QFETCH(QString, kind);
        QFETCH(QStringList, ids);
        Contacts c;
        // The data columns hold plain strings, while ids() takes optionals. An empty cell becomes
        // no filter here, so an empty search text as such is not what these rows test.
        const auto optional = [](const QString &text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        QCOMPARE(c.ids(optional(search), optional(kind)), ids);
    }
};

LEDROVA_TEST_MAIN(TestContactRepository)
#include "tst_contact_repository.moc"
