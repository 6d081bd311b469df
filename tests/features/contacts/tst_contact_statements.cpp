// A contact's statement, balance and orders: the lines that count (receivable and payable
// lines of approved, posted and reversed vouchers, the reversal netting its voucher), the
// running balances, the range by whole days, the server's statement read strictly and the
// fallbacks to it.

#include "contacts_fixture.h"
#include "core/auth/auth_notifier.h"
#include "features/accounts/providers/statement_entry_model.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/contacts/providers/contact_order_model.h"
#include "support/fake_tenant_server.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"

#include <QAbstractItemModelTester>

using Json = nlohmann::ordered_json;

namespace {

// Checks what a contact owes or is owed, as worked out from a small ledger on the device, from the
// tenant server's answer, and from the two combined. Rows are written straight into the tables,
// replies are set on a fake server, and the repository is then asked. The getStatement and
// getBalance calls are checked against the device's lines, getStatementFromApi against the
// server's reply, and statement and balance against the joined result with its fallbacks. Expected
// figures are sums over the same few vouchers, so a changed amount or date there moves
// expectations in several tests. All dates lie in 2026, in local time.
QDateTime at(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// Sara's vouchers, each "number, type, status, date" with its lines; every voucher has a
// line on the cash or sales account too, which never counts. Gulf Foods has one purchase on
// the payable account.
void addLedger(AppDatabase &db)
{
    // Everything is inserted in one transaction, so a test sees the whole ledger or none of it.
    waitForTask(db.transaction([](db::Connection &c) {
        // All four accounts share the same type and nature; apart from their ids and names only
        // the role differs. A null role leaves the account without one, as for sales.
        const auto account = [&c](const char *id, const char *role) {
            AccountsCompanion row = AccountsCompanion::insert({.id = QLatin1StringView(id),
                                                               .code = QLatin1StringView(id),
                                                               .name = QLatin1StringView(id),
                                                               .type = QStringLiteral("asset"),
                                                               .nature = QStringLiteral("debit")});
            row.defaultFor = role ? std::optional<QString>(QLatin1StringView(role)) : std::nullopt;
            c.into(AccountsTable::instance()).insert(row);
        };
        account("ar", "accounts_receivable");
        account("ap", "accounts_payable");
        account("cash", "main_cash");
        account("sales", nullptr);
        // Counts across all vouchers, not per voucher, so that each line gets an id of its own:
        // line1, line2 and so on.
        int lineCount = 0;
        // The number serves as both the voucher's id and its printed number. A null description is
        // stored as no value, for the voucher and for a line alike, which is what the fallback
        // from one to the other depends on.
        const auto voucher = [&c, &lineCount](const char *number, const char *contact, const char *type,
                                              const char *status, const QDateTime &date, const char *description,
                                              QList<std::tuple<const char *, double, double, const char *>> lines) {
            VouchersCompanion row = VouchersCompanion::insert({.id = QLatin1StringView(number),
                                                               .voucherNumber = QLatin1StringView(number),
                                                               .type = QLatin1StringView(type),
                                                               .voucherDate = date});
            row.status = QLatin1StringView(status);
            row.contactId = QLatin1StringView(contact);
            row.description = description ? std::optional<QString>(QLatin1StringView(description)) : std::nullopt;
            c.into(VouchersTable::instance()).insert(row);
            for (const auto &[accountId, debit, credit, text] : lines) {
                VoucherItemsCompanion line;
                line.id = QStringLiteral("line%1").arg(++lineCount);
                line.voucherId = QLatin1StringView(number);
                line.accountId = QLatin1StringView(accountId);
                line.accountName = QLatin1StringView(accountId);
                line.debit = debit;
                line.credit = credit;
                line.description = text ? std::optional<QString>(QLatin1StringView(text)) : std::nullopt;
                c.into(VoucherItemsTable::instance()).insert(line);
            }
        };
        // Counted in date order, sara's receivable lines run 300, then -100.1 to 199.9, +40 to
        // 239.9, -40 to 199.9, +50 to 249.9 and -20 to 229.9. A debit raises the balance and a
        // credit lowers it.
        voucher("S1", "sara", "SALE", "approved", at(3, 4, 9), "Credit sale",
                {{"ar", 300, 0, nullptr}, {"sales", 0, 300, nullptr}});
        // Dated at midnight, the first moment of 5 March, so a range starting that day must
        // include its own start. This line also has a text of its own, which wins over the
        // voucher's "Receipt".
        voucher("R1", "sara", "RV", "approved", at(3, 5), "Receipt",
                {{"cash", 100, 0, nullptr}, {"ar", 0, 100.1, "Cash in"}});
        // One second before midnight, so it is the last moment a range ending on 7 March can hold.
        // With no text on voucher or line, it also covers the empty description.
        voucher("J1", "sara", "JV", "posted", at(3, 7, 23, 59, 59), nullptr,
                {{"ar", 50, 0, nullptr}, {"sales", 0, 50, nullptr}});
        // Midnight at the start of 8 March, one second after J1: the first moment outside a range
        // that ends on 7 March.
        voucher("R2", "sara", "RV", "approved", at(3, 8), "Late receipt",
                {{"cash", 20, 0, nullptr}, {"ar", 0, 20, nullptr}});
        // The amount is large so that a draft counted by mistake would show clearly in every
        // total.
        voucher("D1", "sara", "JV", "draft", at(3, 6), "Draft", {{"ar", 999, 0, nullptr}, {"sales", 0, 999, nullptr}});
        voucher("X1", "sara", "SALE", "reversed", at(3, 6, 10), "Wrong sale",
                {{"ar", 40, 0, nullptr}, {"sales", 0, 40, nullptr}});
        voucher("X2", "sara", "JV", "approved", at(3, 6, 11), "Reversal",
                {{"sales", 40, 0, nullptr}, {"ar", 0, 40, nullptr}});
        // The credit is on the payable account, so gulf ends at -900: a negative balance is what
        // is owed to the contact.
        voucher("P1", "gulf", "JV", "approved", at(3, 4), "Purchase",
                {{"cash", 900, 0, nullptr}, {"ap", 0, 900, nullptr}});
    }));
}

// Reduces a statement to its voucher numbers in order, so one comparison checks both which lines
// count and how they are sorted.
QStringList numbers(const QList<StatementEntry> &entries)
{
    QStringList out;
    for (const StatementEntry &entry : entries)
        out << entry.voucherNumber;
    return out;
}

// Made before the container, which is given its address.
struct ServerFirst
{
    // Held in a base class because bases are built in the order they are listed: the server exists
    // before the contacts fixture asks for its address, and is destroyed after it.
    FakeTenantServer server;
};

// The contacts fixture with its ledger and a tenant server the container is signed in to.
struct Ledger : ServerFirst, Contacts
{
    // A reference to the repository owned by the module. It is bound after the base classes are
    // built, so the module already exists.
    ContactStatementRepository &statements = module.statements();

    Ledger() : Contacts(options(server))
    {
        // The ledger is written before signing in, and both happen before a test body runs.
        addLedger(db);
        QVERIFY(runTask(test.scope().authNotifier().setAuth(server.domain(), QStringLiteral("token"))).succeeded());
    }

    // Static because it runs to produce the argument for the Contacts base, before the Ledger
    // object itself is complete.
    static TestScopeOptions options(const FakeTenantServer &server)
    {
        TestScopeOptions values;
        values.deployment = server.deployment();
        return values;
    }

    // Sets the reply for one contact's statement. The path id is whatever the repository puts into
    // the address: the server id "42" for sara, the local id for omar, who has none. Setting it
    // again for the same id replaces the earlier reply.
    void answer(const QString &contactPathId, const FakeReply &reply)
    {
        server.route("GET", QStringLiteral("/contacts/%1/statement").arg(contactPathId), reply);
    }
};

// The second entry has nothing but a date, to show that other fields may be left out. In
// nlohmann's brace notation a list made only of pairs that start with a text becomes an object,
// and any other list an array, so the depth of the braces matters.
const Json goodAnswer{{"success", true},
                      {"data",
                       {{"entries",
                         {{{"date", "2026-03-01T10:00:00"},
                           {"voucher_number", "RV-9"},
                           {"description", "Paid"},
                           {"debit", 0},
                           {"credit", 12.5},
                           {"balance", -12.5},
                           {"voucher_type", "RV"}},
                          {{"date", "2026-03-02T10:00:00"}}}},
                        {"closing_balance", -12.5},
                        {"total_debit", 0},
                        {"total_credit", 12.5}}}};

} // namespace

// Each test that needs the ledger builds a new one with its own server, so replies and recorded
// requests never carry over.
class TestContactStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Oldest first, the running balance from 0, the line's description, else the voucher's,
    // else "". Drafts never count; the reversed voucher and its reversal net to 0.
    void theStatementWalksTheCountedLines()
    {
        Ledger l;
        // An empty range has no bounds on either side, so all six counted lines come back.
        const QList<StatementEntry> entries = waitForTask(l.statements.getStatement("sara", {}));
        // X1 and X2 both stay in the list: a reversal is not hidden but cancelled, going up to
        // 239.9 and back to 199.9.
        QCOMPARE(numbers(entries), (QStringList{"S1", "R1", "X1", "X2", "J1", "R2"}));
        QList<double> balances;
        for (const StatementEntry &entry : entries)
            balances << entry.balance.toDouble();
        QCOMPARE(balances, (QList<double>{300, 199.9, 239.9, 199.9, 249.9, 229.9}));
        QCOMPARE(entries[0].description, QStringLiteral("Credit sale"));
        QCOMPARE(entries[1].description, QStringLiteral("Cash in"));
        QCOMPARE(entries[1].credit, Money::fromDouble(100.1));
        // J1 has no text of its own or on its voucher; the result is an empty string.
        QCOMPARE(entries[4].description, QString());
        QCOMPARE(entries[0].voucherType, QStringLiteral("SALE"));
        QCOMPARE(entries[0].date, at(3, 4, 9));
        // Gulf's only counted line is on the payable account, so that role feeds a statement just
        // as the receivable one does.
        QCOMPARE(numbers(waitForTask(l.statements.getStatement("gulf", {}))), QStringList{"P1"});
    }

    void theRangeTakesWholeDays_data()
    {
        // A null date leaves that side of the range open.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<double>("firstBalance");
        // The first balance is -100.1 and not 199.9: a range starts its running balance at 0 and
        // does not carry in what came before, here the 300 of S1.
        QTest::newRow("5 to 7 March") << QDate(2026, 3, 5) << QDate(2026, 3, 7) << QStringList{"R1", "X1", "X2", "J1"}
                                      << -100.1;
        QTest::newRow("from 8 March") << QDate(2026, 3, 8) << QDate() << QStringList{"R2"} << -20.0;
        // S1 is dated 09:00 on 4 March and is still included, since the end day counts to its
        // close.
        QTest::newRow("up to 4 March") << QDate() << QDate(2026, 3, 4) << QStringList{"S1"} << 300.0;
        QTest::newRow("a day without vouchers") << QDate(2026, 3, 9) << QDate(2026, 3, 9) << QStringList{} << 0.0;
    }

    void theRangeTakesWholeDays()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, numbers);
        QFETCH(double, firstBalance);
        Ledger l;
        const LocalDayRange range = LocalDayRange::of(start, end);
        const QList<StatementEntry> entries = waitForTask(l.statements.getStatement("sara", range));
        // The fetched column hides the helper of the same name, so the helper is called with a
        // leading "::".
        QCOMPARE(::numbers(entries), numbers);
        // The day without vouchers has no first entry to read, and its balance column is only a
        // filler.
        if (!entries.isEmpty())
            QCOMPARE(entries[0].balance, Money::fromDouble(firstBalance));
    }

    void theBalanceSumsTheSameLines()
    {
        Ledger l;
        // Debits are 300 + 40 + 50 = 390 and credits 100.1 + 40 + 20 = 160.1, which leaves 229.9,
        // the last running balance of the statement. The reversed pair adds 40 to both sides.
        QCOMPARE(waitForTask(l.statements.getBalance("sara")),
                 (ContactBalanceSummary{.balance = Money::fromDouble(229.9),
                                        .totalDebit = Money::fromDouble(390),
                                        .totalCredit = Money::fromDouble(160.1)}));
        QCOMPARE(waitForTask(l.statements.getBalance("gulf")),
                 (ContactBalanceSummary{.balance = Money::fromDouble(-900),
                                        .totalDebit = Money::fromDouble(0),
                                        .totalCredit = Money::fromDouble(900)}));
        // Omar has no counted lines, which gives an empty summary.
        QVERIFY(waitForTask(l.statements.getBalance("omar")).isEmpty());
    }

    void theServerStatementIsReadStrictly_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("entries");
        QTest::addColumn<double>("closing");
        QTest::newRow("good") << 200 << QString::fromStdString(goodAnswer.dump()) << true << 2 << -12.5;
        // What is absent is accepted: no entries make an empty list, and an absent closing balance
        // reads as 0.
        QTest::newRow("no entries, no figures") << 200 << json("{'data':{}}") << true << 0 << 0.0;
        // What is present must have the right type. A number sent as text is not converted, and
        // one bad entry fails the whole answer instead of being skipped.
        QTest::newRow("debit sent as text") << 200
                                            << json("{'data':{'entries':[{'date':'2026-03-01T10:00:00',"
                                                    "'debit':'12.5'}]}}")
                                            << false << 0 << 0.0;
        QTest::newRow("closing balance as text")
            << 200 << json("{'data':{'closing_balance':'3'}}") << false << 0 << 0.0;
        QTest::newRow("a date that does not parse")
            << 200 << json("{'data':{'entries':[{'date':'soon'}]}}") << false << 0 << 0.0;
        // Entries outside the data object do not count as an answer, even though the status is
        // 200.
        QTest::newRow("no data object") << 200 << json("{'entries':[]}") << false << 0 << 0.0;
        QTest::newRow("server error") << 500 << json("{'message':'down'}") << false << 0 << 0.0;
    }

    void theServerStatementIsReadStrictly()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, succeeds);
        QFETCH(int, entries);
        QFETCH(double, closing);
        Ledger l;
        // Served under 42, sara's server id, while the call below passes her local id; the
        // repository has to translate it.
        l.answer("42", FakeReply::json(status, Json::parse(body.toStdString())));
        const auto outcome =
            runTask(l.statements.getStatementFromApi("sara", {.from = QDate(2026, 3, 5), .to = QDate(2026, 3, 7)}));
        QCOMPARE(outcome.succeeded(), succeeds);
        const QList<RecordedRequest> sent = l.server.requests();
        // Exactly one request, for failing rows too: a refused or unreadable answer is not asked
        // for again.
        QCOMPARE(sent.size(), 1);
        // The range travels as plain days, with the end day itself in "to" and not the day after.
        QCOMPARE(sent[0].query, (QList<QPair<QString, QString>>{{"from", "2026-03-05"}, {"to", "2026-03-07"}}));
        if (!succeeds)
            return;
        QCOMPARE(outcome.value->entries.size(), entries);
        QCOMPARE(outcome.value->closingBalance, Money::fromDouble(closing));
        // Only the good row has entries, so the values checked here are those of its reply. Its
        // second entry, which has only a date, must give an empty voucher type.
        if (entries > 0) {
            const StatementEntry first = outcome.value->entries[0];
            QCOMPARE(first.voucherNumber, QStringLiteral("RV-9"));
            QCOMPARE(first.balance, Money::fromDouble(-12.5));
            QCOMPARE(outcome.value->entries[1].voucherType, QString());
        }
    }

    // The server's history comes first, then the device's lines it has not taken yet (of
    // vouchers not synced), the running balance going on: a balance of 90 on the server with
    // a receipt of 40 made here is 50, as the stored balance the list shows. Without the
    // server, the device's own lines and the stored balance stand; a contact without a
    // server id is asked by its local id, without a query when there is no range.
    void theServerHistoryComesFirst()
    {
        Ledger l;
        // Written without a condition, so it marks the whole ledger as synced. The device's old
        // lines then count as known to the server, and only the receipt added next is still new.
        waitForTask(l.db.run([](db::Connection &c) {
            VouchersCompanion synced;
            synced.synced = true;
            c.update(VouchersTable::instance()).write(synced);
        }));
        waitForTask(l.db.transaction([](db::Connection &c) {
            // The receipt is added after that update and so remains unsynced. It is dated after
            // the rest of the ledger, and its 40 is credited to the receivable account.
            VouchersCompanion receipt = VouchersCompanion::insert({.id = QStringLiteral("R9"),
                                                                   .voucherNumber = QStringLiteral("R9"),
                                                                   .type = QStringLiteral("RV"),
                                                                   .voucherDate = at(3, 9)});
            receipt.status = QStringLiteral("approved");
            receipt.contactId = QStringLiteral("sara");
            c.into(VouchersTable::instance()).insert(receipt);
            for (const auto &[id, account, debit, credit] :
                 {std::tuple{"r9-1", "cash", 40.0, 0.0}, std::tuple{"r9-2", "ar", 0.0, 40.0}})
                c.into(VoucherItemsTable::instance())
                    .insert(VoucherItemsCompanion::insert({.id = QLatin1StringView(id),
                                                           .voucherId = QStringLiteral("R9"),
                                                           .accountId = QLatin1StringView(account),
                                                           .accountName = QLatin1StringView(account),
                                                           .debit = debit,
                                                           .credit = credit}));
        }));
        // The server's own history: 240 debited, 150 credited, 90 left. Its voucher numbers differ
        // from the device's, so the result shows where each line came from.
        const Json history{
            {"data",
             {{"entries",
               {{{"date", "2026-03-01T10:00:00"}, {"voucher_number", "S-1"}, {"debit", 240}, {"balance", 240}},
                {{"date", "2026-03-02T10:00:00"}, {"voucher_number", "R-1"}, {"credit", 150}, {"balance", 90}}}},
              {"closing_balance", 90},
              {"total_debit", 240},
              {"total_credit", 150}}}};
        l.answer("42", FakeReply::json(200, history));
        const QList<StatementEntry> entries = waitForTask(l.statements.statement("sara", {}));
        // S1 to R2 are absent because their vouchers are synced; adding them to the server's lines
        // would count them twice.
        QCOMPARE(numbers(entries), (QStringList{"S-1", "R-1", "R9"}));
        QCOMPARE(entries.constLast().balance, Money::fromDouble(50));
        // The device's 40 is added to the server's credits, 150 + 40 = 190, and taken off its
        // balance, 90 - 40 = 50; the debits stay at 240.
        QCOMPARE(waitForTask(l.statements.balance("sara")),
                 (ContactBalanceSummary{.balance = Money::fromDouble(50),
                                        .totalDebit = Money::fromDouble(240),
                                        .totalCredit = Money::fromDouble(190)}));

        // Replaces the good reply, so from here on the server fails for sara.
        l.answer("42", FakeReply::json(503, {{"message", "busy"}}));
        // Without the server's history the synced lines are needed again: the six counted lines of
        // the ledger and the new receipt make seven.
        QCOMPARE(waitForTask(l.statements.statement("sara", {})).size(), 7);
        const ContactBalanceSummary offline = waitForTask(l.statements.balance("sara"));
        QCOMPARE(offline.balance.toDouble(), 75.0); // the stored balance
        // The credits come from the device's lines, 160.1 + 40, while the balance above is the
        // stored 75 and not the sum of those lines.
        QCOMPARE(offline.totalCredit.toDouble(), 200.1);

        // Omar has no lines on the device, so what comes back is the server's answer alone: its
        // two entries and its own totals.
        l.answer("omar", FakeReply::json(200, goodAnswer));
        QCOMPARE(waitForTask(l.statements.statement("omar", {})).size(), 2);
        QCOMPARE(waitForTask(l.statements.balance("omar")),
                 (ContactBalanceSummary{.balance = Money::fromDouble(-12.5),
                                        .totalDebit = Money::fromDouble(0),
                                        .totalCredit = Money::fromDouble(12.5)}));
        // The last request is checked for an empty query, since neither the statement without a
        // range nor the balance sends dates.
        QVERIFY(l.server.requestsTo(QStringLiteral("/contacts/omar/statement")).constLast().query.isEmpty());
        l.answer("omar", FakeReply::json(503, {{"message", "busy"}}));
        // With the server failing and nothing on the device, the result is empty rather than an
        // error.
        QVERIFY(waitForTask(l.statements.statement("omar", {})).isEmpty());
        QVERIFY(waitForTask(l.statements.balance("omar")).isEmpty());
        // A reply with status 200 but a total sent as text is handled like a server that does not
        // answer: the balance falls back to the device.
        l.answer("omar", FakeReply::json(200, {{"data", {{"total_debit", "1"}}}}));
        QVERIFY(waitForTask(l.statements.balance("omar")).isEmpty());
    }

    void ordersAreTheCustomersNewestFirst()
    {
        Ledger l;
        waitForTask(l.db.transaction([](db::Connection &c) {
            const auto order = [&c](const char *id, const char *customer, int day) {
                OrdersCompanion row = OrdersCompanion::insert({.id = QLatin1StringView(id), .orderAmount = 10});
                row.customerId = QLatin1StringView(customer);
                row.createdAt = at(3, day);
                c.into(OrdersTable::instance()).insert(row);
            };
            // Inserted oldest first, so the expected o3, o1 can only come from sorting by date and
            // not from insertion order. The order for gulf lies between the two to show that it is
            // filtered out.
            order("o1", "sara", 1);
            order("o2", "gulf", 2);
            order("o3", "sara", 3);
        }));
        QStringList ids;
        for (const Order &order : waitForTask(l.statements.getOrdersForContact("sara")))
            ids << order.id;
        QCOMPARE(ids, (QStringList{"o3", "o1"}));
    }

    // The screens' models of a statement and of orders, as the model tester checks them.
    void theModelsHoldTheirRows()
    {
        Ledger l;
        StatementEntryModel entries;
        // The tester is attached while the model is still empty, so it also checks the signals
        // sent when rows are set and cleared. It is declared after the model and is therefore
        // destroyed before it.
        QAbstractItemModelTester entriesTester(&entries, QAbstractItemModelTester::FailureReportingMode::QtTest);
        entries.setEntries(waitForTask(l.statements.getStatement("sara", {})));
        QCOMPARE(entries.count(), 6);
        // Row 1 is R1, whose running balance of 199.9 is shown with two decimals.
        QCOMPARE(entries.index(1).data(StatementEntryModel::BalanceTextRole).toString(), QStringLiteral("199.90"));
        entries.setEntries({});
        QCOMPARE(entries.rowCount(), 0);

        ContactOrderModel orders;
        QAbstractItemModelTester ordersTester(&orders, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Order order;
        // Only the id and the status are set, the two values the checks read. The short id is the
        // last eight characters in capitals.
        order.id = QStringLiteral("0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c");
        order.orderStatus = QStringLiteral("Refunded");
        orders.setOrders({order});
        QCOMPARE(orders.index(0).data(ContactOrderModel::ShortIdRole).toString(), QStringLiteral("5F4A3B2C"));
        // The stored status goes to the order pill as it is.
        QCOMPARE(orders.index(0).data(ContactOrderModel::OrderStatusRole).toString(), QStringLiteral("Refunded"));
    }
};

LEDROVA_TEST_MAIN(TestContactStatements)
#include "tst_contact_statements.moc"
