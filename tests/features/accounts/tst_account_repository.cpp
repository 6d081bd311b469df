/*
 * Drives the account repository's writes, lookups and lists on a seeded chart and checks both what
 * the accounts table holds and what the sync queue carries. Data-driven tests put a whole write or
 * select into a table row as a function, and the test body runs it on a fixture it has just built,
 * so no row sees what another wrote. A write goes through the repository, which changes the
 * account and queues a request, and the body then reads both back. The last test takes a queued
 * payload on through the id resolver, before and after the parent gets its server id.
 */
#include "accounts_fixture.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/synced_entity.h"
#include "features/accounts/data/account_errors.h"
#include "features/accounts/providers/default_accounts.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <functional>

namespace {

// Runs one write; gives the local id its queue row must carry.
using Write = std::function<QString(AccountsFixture &)>;
// Makes one of the watched lists' selects.
using ListSelect = std::function<AccountRepository::Select(AccountRepository &)>;

// Fills the optional fields as well, so a payload built from it has no null unless the parent is
// absent. The code 111 belongs to no account of the fixture, and the opening balance 12.5 has a
// fraction that must survive into the JSON.
AccountInput cashInput(std::optional<QString> parent)
{
    return AccountInput{.code = QStringLiteral("111"),
                        .name = QStringLiteral("Till"),
                        .nameAr = QStringLiteral("الدرج"),
                        .type = QStringLiteral("asset"),
                        .nature = QStringLiteral("debit"),
                        .parentId = std::move(parent),
                        .isParent = false,
                        .defaultFor = QStringLiteral("petty_cash"),
                        .openingBalance = 12.5};
}

// Leaves the Arabic name, parent, role and opening balance unset. In an update this input
// therefore clears what the account held before, and in a payload it gives three nulls and the
// balance 0.0.
AccountInput bareInput()
{
    return AccountInput{.code = QStringLiteral("5"),
                        .name = QStringLiteral("Costs"),
                        .type = QStringLiteral("expense"),
                        .nature = QStringLiteral("debit"),
                        .isParent = true};
}

} // namespace

// The data tables keep these functions in their columns and QFETCH takes them out again by type,
// so both are made known to Qt's meta-type system. The macro specialises a Qt template and so has
// to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(ListSelect)

class TestAccountRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Keys in their order, absent values as null; a pushed account and parent go by their
    // server ids, others by local ids that the push resolves. {id}: the written account.
    void eachWriteQueuesItsRow_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("payload");
        // Values are streamed in the order of the columns above. The payload is read as UTF-8
        // because it holds Arabic text. Every single quote in it becomes a double quote, so an
        // expected value can't contain an apostrophe.
        const auto row = [](const char *name, Write write, const char *operation, const char *method,
                            const char *payload) {
            QTest::newRow(name) << std::move(write) << QString::fromLatin1(operation) << QString::fromLatin1(method)
                                << quotedJson(payload);
        };
        // a3 has no server id, so the expected payloads name it by this local id. They are joined
        // as temporary strings that live until the row call ends, by which time the text has been
        // copied into a QString.
        const QString a3 = localId("a3");
        // a1 was pushed as 11, so the parent is translated when the change is queued, not when it
        // is sent. The new account itself has no server id yet and goes under local_id.
        row(
            "create under a pushed parent",
            [](AccountsFixture &f) { return waitForTask(f.accounts.create(cashInput(localId("a1")))); }, "create",
            "POST",
            "{'local_id':'{id}','code':'111','name':'Till','name_ar':'الدرج','type':'asset','nature':'debit',"
            "'parent_id':'11','is_parent':false,'default_for':'petty_cash','opening_balance':12.5}");
        row(
            "create under a parent not pushed",
            [](AccountsFixture &f) { return waitForTask(f.accounts.create(cashInput(localId("a3")))); }, "create",
            "POST",
            ("{'local_id':'{id}','code':'111','name':'Till','name_ar':'الدرج','type':'asset','nature':'debit',"
             "'parent_id':'"
             + a3.toStdString() + "','is_parent':false,'default_for':'petty_cash','opening_balance':12.5}")
                .c_str());
        // Absent values keep their keys and are sent as null, and the unset opening balance is
        // sent as 0.0.
        row(
            "create a root without Arabic name or role",
            [](AccountsFixture &f) { return waitForTask(f.accounts.create(bareInput())); }, "create", "POST",
            "{'local_id':'{id}','code':'5','name':'Costs','name_ar':null,'type':'expense','nature':'debit',"
            "'parent_id':null,'is_parent':true,'default_for':null,'opening_balance':0.0}");
        // An update names its account under id, where a creation uses local_id. For a2 that is the
        // server id 12.
        row(
            "update of a pushed account",
            [](AccountsFixture &f) {
                waitForTask(f.accounts.update(localId("a2"), cashInput(localId("a1"))));
                return localId("a2");
            },
            "update", "PUT",
            "{'id':'12','code':'111','name':'Till','name_ar':'الدرج','type':'asset','nature':'debit',"
            "'parent_id':'11','is_parent':false,'default_for':'petty_cash','opening_balance':12.5}");
        // a3 stood below a1 before this write. The input names no parent, so parent_id must be
        // queued as null and not left out, or the server would have no sign that the account
        // became a root.
        row(
            "update of an account not pushed, nulls clear",
            [](AccountsFixture &f) {
                waitForTask(f.accounts.update(localId("a3"), bareInput()));
                return localId("a3");
            },
            "update", "PUT",
            ("{'id':'" + a3.toStdString()
             + "','code':'5','name':'Costs','name_ar':null,'type':'expense','nature':'debit',"
               "'parent_id':null,'is_parent':true,'default_for':null,'opening_balance':0.0}")
                .c_str());
        row(
            "delete of a pushed account",
            [](AccountsFixture &f) {
                waitForTask(f.accounts.deleteAccount(localId("a2")));
                return localId("a2");
            },
            "delete", "DELETE", "{'id':'12'}");
        row(
            "delete of an account not pushed",
            [](AccountsFixture &f) {
                waitForTask(f.accounts.deleteAccount(localId("a3")));
                return localId("a3");
            },
            "delete", "DELETE", ("{'id':'" + a3.toStdString() + "'}").c_str());
    }
    void eachWriteQueuesItsRow()
    {
        QFETCH(Write, write);
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, payload);
        AccountsFixture f;
        const QString id = write(f);
        const QList<SyncQueueData> rows = f.queued();
        // One write gives exactly one row, so a second request queued on the side fails here.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().entityType, QStringLiteral("account"));
        // The queue row is tied to the account by its local id even where the payload uses the
        // server id: for a2 the row carries the local id while the payload says 12.
        QCOMPARE(rows.first().entityId, id);
        QCOMPARE(rows.first().operation, operation);
        QCOMPARE(rows.first().endpoint, QStringLiteral("/accounts"));
        QCOMPARE(rows.first().method, method);
        // The id of a created account is made at run time, so the expected text has a {id} mark
        // that is filled in here. Rows without the mark pass through unchanged.
        QCOMPARE(rows.first().payload, QString(payload).replace(QStringLiteral("{id}"), id));
        // The account is found after a delete too, because deleting only makes it inactive.
        QVERIFY(!f.account(id)->synced);
    }

    void writesKeepTheRowAsGiven()
    {
        AccountsFixture f;
        AccountInput input = cashInput(localId("a1"));
        // A new account starts with its current balance equal to the opening one, here 250. The
        // update to 300 below must then leave 250 in place, which shows that the two are stored
        // apart.
        input.openingBalance = 250;
        const QString id = waitForTask(f.accounts.create(input));
        QCOMPARE(f.account(id)->currentBalance, 250.0);
        QCOMPARE(f.account(id)->active, true);

        // The opening balance moves, the current balance stays.
        input.openingBalance = 300;
        // Empty optionals are written as cleared values. If they were taken as "not given", the
        // Arabic name, parent and role of the creation would still be there after the update.
        input.nameAr = std::nullopt;
        input.parentId = std::nullopt;
        input.defaultFor = std::nullopt;
        waitForTask(f.accounts.update(id, input));
        const Account updated = *f.account(id);
        QCOMPARE(updated.openingBalance, 300.0);
        QCOMPARE(updated.currentBalance, 250.0);
        QCOMPARE(updated.nameAr, std::nullopt);
        QCOMPARE(updated.parentId, std::nullopt);
        QCOMPARE(updated.defaultFor, std::nullopt);
    }

    void refusedWritesChangeNothing_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("error");
        // The id returned is empty because these writes are expected to throw before they reach
        // it. The lambdas keep plain pointers, which is enough for string literals.
        const auto update = [](const char *id, const char *parent) -> Write {
            return [id, parent](AccountsFixture &f) {
                AccountInput input = cashInput(localId(parent));
                waitForTask(f.accounts.update(localId(id), input));
                return QString();
            };
        };
        const auto remove = [](const char *id) -> Write {
            return [id](AccountsFixture &f) {
                waitForTask(f.accounts.deleteAccount(localId(id)));
                return QString();
            };
        };
        QTest::newRow("system account") << remove("s1") << "AccountIsSystemException";
        // a1 has the active children a2 and a3.
        QTest::newRow("active children") << remove("a1") << "AccountHasChildrenException";
        QTest::newRow("own parent") << update("a1", "a1") << "AccountParentCycleException";
        // a2 lies below a1, so hanging a1 under a2 would close the ring a1, a2, a1 and cut both
        // off from any root.
        QTest::newRow("child as parent") << update("a1", "a2") << "AccountParentCycleException";
    }
    void refusedWritesChangeNothing()
    {
        QFETCH(Write, write);
        QFETCH(QString, error);
        AccountsFixture f;
        // These two are the accounts the rows aim at. They are read before the write so that the
        // whole record can be compared afterwards.
        const Account before = *f.account(localId("a1"));
        const Account system = *f.account(localId("s1"));
        QString thrown;
        try {
            write(f);
        } catch (const AppError &refusal) {
            // typeid on the caught reference gives the type that was really thrown. Its name
            // depends on the platform's compiler and may be decorated, so the test looks for the
            // class name inside it. If nothing is thrown the text stays empty and the check fails.
            thrown = QString::fromLatin1(typeid(refusal).name());
        }
        QVERIFY2(thrown.contains(error), qPrintable(thrown));
        QCOMPARE(*f.account(localId("a1")), before);
        QCOMPARE(*f.account(localId("s1")), system);
        QVERIFY(f.queued().isEmpty());
    }

    void deleteGivesUpTheRoleAndIgnoresInactiveChildren()
    {
        AccountsFixture f;
        // a2 and a3 go; x1, already inactive, is no obstacle for a1.
        waitForTask(f.accounts.deleteAccount(localId("a2")));
        // The children have to go first, since a1 is refused while an active one is left. After
        // this only the inactive x1 is below it and the count is 0.
        waitForTask(f.accounts.deleteAccount(localId("a3")));
        QCOMPARE(waitForTask(f.accounts.countChildren(localId("a1"))), 0);
        waitForTask(f.accounts.deleteAccount(localId("a1")));
        QCOMPARE(f.account(localId("a1"))->active, false);
        QCOMPARE(f.account(localId("a2"))->defaultFor, std::nullopt);
        // An id no account has: nothing written, nothing queued.
        const qsizetype queued = f.queued().size();
        // An unknown id is passed over without an exception. The queue is compared with its size
        // just before, because the earlier deletes have already filled it.
        waitForTask(f.accounts.deleteAccount(QStringLiteral("nobody")));
        QCOMPARE(f.queued().size(), queued);
    }

    void lookupsSeeActiveAccountsOnly()
    {
        AccountsFixture f;
        QCOMPARE(waitForTask(f.accounts.getByCode(QStringLiteral("11")))->name, QStringLiteral("Main Cash"));
        // Code 13 and the role bank both belong to the inactive x1. Looking up by code or role
        // must miss it, while looking up by id still finds it.
        QCOMPARE(waitForTask(f.accounts.getByCode(QStringLiteral("13"))), std::nullopt);
        QCOMPARE(f.account(localId("x1"))->name, QStringLiteral("Old Bank"));
        QCOMPARE(waitForTask(f.accounts.getDefaultAccount(QStringLiteral("main_cash")))->name,
                 QStringLiteral("Main Cash"));
        QCOMPARE(waitForTask(f.accounts.getDefaultAccount(QStringLiteral("bank"))), std::nullopt);

        // A second active holder of a role: no holder, a log line, no crash.
        f.addAccounts({{.id = "a4", .code = "14", .name = "Drawer", .type = "asset", .role = "main_cash"}});
        // The expected warning has to be announced before the call that logs it, and the test
        // fails if it doesn't come. The fixture inserts the second holder straight into the table,
        // past the repository.
        QTest::ignoreMessage(QtWarningMsg, "AccountRepository: more than one active account holds the role main_cash");
        QCOMPARE(waitForTask(f.accounts.getDefaultAccount(QStringLiteral("main_cash"))), std::nullopt);
    }

    // Each role is looked up at its first use and kept for the run.
    void defaultAccountsAreLookedUpOnce()
    {
        AccountsFixture f;
        DefaultAccounts defaults(f.accounts);
        QCOMPARE(waitForTask(defaults.cash())->name, QStringLiteral("Main Cash"));
        // The empty answer is kept as well. After a3 takes the role below, this object goes on
        // saying there is no bank account, and only a new DefaultAccounts finds it.
        QCOMPARE(waitForTask(defaults.bank()), std::nullopt);
        QCOMPARE(waitForTask(defaults.pettyCash()), std::nullopt);
        waitForTask(f.accounts.update(localId("a3"),
                                      {.code = "12",
                                       .name = "Bank",
                                       .type = "asset",
                                       .nature = "debit",
                                       .parentId = localId("a1"),
                                       .defaultFor = QStringLiteral("bank")}));
        QCOMPARE(waitForTask(defaults.bank()), std::nullopt);
        QCOMPARE(waitForTask(DefaultAccounts(f.accounts).bank())->name, QStringLiteral("Bank"));
    }

    void listsInTheirOrder_data()
    {
        QTest::addColumn<ListSelect>("select");
        QTest::addColumn<QStringList>("names");
        using Select = ListSelect;
        QTest::newRow("roots by code, whatever their type")
            << Select([](AccountRepository &r) { return r.selectRoots(); })
            << QStringList{"Assets", "Liabilities", "Equity", "Revenue"};
        QTest::newRow("roots of a type") << Select([](AccountRepository &r) { return r.selectRoots("liability"); })
                                         << QStringList{"Liabilities"};
        // Codes are ordered as text, not as numbers: 1, 11, 12, 2, 21, 3, 4. That places each
        // child right after its heading. The inactive 13 is left out.
        QTest::newRow("all, by code") << Select([](AccountRepository &r) {
            return r.selectAll(std::nullopt);
        }) << QStringList{"Assets", "Main Cash", "Bank", "Liabilities", "VAT", "Equity", "Revenue"};
        QTest::newRow("empty search is none")
            << Select([](AccountRepository &r) { return r.selectAll(""); })
            << QStringList{"Assets", "Main Cash", "Bank", "Liabilities", "VAT", "Equity", "Revenue"};
        QTest::newRow("search in name, any case")
            << Select([](AccountRepository &r) { return r.selectAll("BAN"); }) << QStringList{"Bank"};
        // The text may stand anywhere in the code: it matches 12, 2 and 21.
        QTest::newRow("search in code") << Select([](AccountRepository &r) { return r.selectAll("2"); })
                                        << QStringList{"Bank", "Liabilities", "VAT"};
        // Both conditions must hold. Names such as Main Cash contain an "a" too but are assets, so
        // Liabilities and VAT remain.
        QTest::newRow("search within a type")
            << Select([](AccountRepository &r) { return r.selectAll("a", "liability"); })
            << QStringList{"Liabilities", "VAT"};
        QTest::newRow("children") << Select([](AccountRepository &r) { return r.selectChildren(localId("a1")); })
                                  << QStringList{"Main Cash", "Bank"};
        QTest::newRow("pickers leave headings out")
            << Select([](AccountRepository &r) { return r.selectPostable(std::nullopt); })
            << QStringList{"Main Cash", "Bank", "VAT"};
        QTest::newRow("parents of a type")
            << Select([](AccountRepository &r) { return r.selectParents("asset"); }) << QStringList{"Assets"};
    }
    void listsInTheirOrder()
    {
        QFETCH(ListSelect, select);
        QFETCH(QStringList, names);
        AccountsFixture f;
        QCOMPARE(f.names(select(f.accounts)), names);
    }

    // A queued change of an account whose parent was not pushed waits for it, then goes with
    // the parent's server id.
    void pushResolvesTheParent()
    {
        AccountsFixture f;
        waitForTask(f.accounts.update(localId("a2"), cashInput(localId("a3"))));
        const SyncQueueData row = f.queued().first();
        // The resolver works on the same database as the fixture, so it sees the server id that is
        // written further down.
        PayloadIdResolver resolver(f.db, f.http.scope().syncedEntities().entities());
        const auto payload = nlohmann::ordered_json::parse(row.payload.toStdString());
        // No payload comes back while the parent a3 lacks a server id, which tells the caller that
        // the change can't be sent yet.
        QCOMPARE(waitForTask(resolver.resolve(row.entityType, payload)), std::nullopt);

        waitForTask(f.db.run([](db::Connection &c) {
            AccountsCompanion pushed;
            pushed.serverId = QStringLiteral("13");
            c.updateRowById(AccountsTable::instance(), localId("a3"), pushed);
        }));
        const auto resolved = waitForTask(resolver.resolve(row.entityType, payload));
        QVERIFY(resolved);
        QCOMPARE(QString::fromStdString((*resolved)["id"].dump()), QStringLiteral("\"12\""));
        // The two ids differ in their JSON type. The account's own id was already the text "12"
        // when it was queued and stays so, while the parent's local id is replaced by the number
        // 13.
        QCOMPARE(QString::fromStdString((*resolved)["parent_id"].dump()), QStringLiteral("13"));
    }
};

LEDROVA_TEST_MAIN(TestAccountRepository)
#include "tst_account_repository.moc"
