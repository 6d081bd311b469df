// Times purchasing's side of the ledger over 1,000,000 voucher lines (500,000 vouchers of
// two lines: a quarter purchase invoices and a quarter payments of 2,000 suppliers on the
// accounts-payable account, half cash sales; one in ten a draft, one in fifty reversed):
// the dues of the 2,000 suppliers and one supplier's transactions with their running
// balance, as the repository reads them, and the booking of an invoice of a 200-line
// purchase order through the invoice service; each beside plain SQL of the same reads and
// writes on the same connection, taking turns; prints the medians and their ratio.
// Goal: within 1.3 times the plain SQL, the dues under 500 ms.
// Run: build/bench/supplier_ledger/bench_supplier_ledger

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "core/db/database.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/purchase/purchase_ledger_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <tuple>

namespace {

// Each voucher gets one debit and one credit line, so this makes the 1,000,000 lines that main
// prints as fixed text; change both together.
constexpr int voucherCount = 500'000;
// The vouchers come in 125,000 groups of four, each group with one invoice and one payment of one
// supplier, so a supplier has 62 or 63 of each.
constexpr int supplierCount = 2'000;
// Also the number of products: fill makes p0 to p199 and addOrder puts each on one line, so an
// order can't have more lines than there are products.
constexpr int orderLines = 200;
// Odd, so that the sorted times have one middle value.
constexpr int runs = 9;
// Each booking uses up an order, so main makes two per run: one for the service and one for the
// plain SQL.
constexpr int bookings = 9;
// Must be one of the ids fill makes, s0 to s1999. Its server id is 43, one more than the number in
// its id, and the payloads in plainBooking write that 43 out. Its vouchers are v168, v169, v8168,
// v8169 and so on, none of them a draft or reversed.
const QString supplier = QStringLiteral("s42");

// The chart, the suppliers, the products and the ledger, made by SQLite itself. Voucher v
// is an invoice (v % 4 = 0: inventory to payable) or a payment (v % 4 = 1: payable to
// cash) of supplier (v / 4) % 2,000, else a cash sale; one each two minutes from 2025.
void fill(AppDatabase &db)
{
    // The whole fixture is one transaction, and the order inside it matters: the voucher lines are
    // selected from the vouchers, so those must be in place first.
    waitForTask(db.transaction([](db::Connection &c) {
        // The ids are used literally by the voucher lines below and by plainBooking, while the
        // reads find accounts through default_for. Those reads also ask for active = 1, which this
        // insert leaves to the table's default.
        c.execute(QStringLiteral("INSERT INTO accounts (id, code, name, type, nature, default_for, current_balance) "
                                 "VALUES ('acc-inventory', '1301', 'Inventory', 'asset', 'debit', 'inventory', 0), "
                                 "('acc-payable', '2101', 'Accounts Payable', 'liability', 'credit', "
                                 "'accounts_payable', 0), ('acc-vat', '1601', 'VAT Input', 'asset', 'debit', "
                                 "'vat_input', 0), ('acc-cash', '1111', 'Main Cash', 'asset', 'debit', 'main_cash', "
                                 "1000000), ('acc-sales', '4101', 'Sales', 'revenue', 'credit', 'sales', 0)"),
                  {});
        // The recursion still gives the row that reaches the bound, hence the count less one: a
        // bound of 1,999 makes s0 to s1999. Server ids start at 1, so s0 has 1.
        c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO contacts (id, server_id, name, is_supplier) SELECT 's' || i, "
                                 "CAST(i + 1 AS TEXT), 'Supplier ' || i, 1 FROM n"),
                  {qint64(supplierCount - 1)});
        // Every product needs a numeric server id, since plainBooking turns it into a number for
        // the invoice's payload.
        c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO products (id, server_id, name, selling_price, quantity) SELECT 'p' || i, "
                                 "CAST(i + 1 AS TEXT), 'Product ' || i, 5, 100 FROM n"),
                  {qint64(orderLines - 1)});
        // The two placeholders are bound in order: the last voucher's number, then the number of
        // suppliers. The CASE for the contact has no ELSE, so cash sales get a NULL contact, which
        // the dues must filter out. Voucher 8,169 has 8,169 % 4 = 1 and 8,169 / 4 = 2,042 in whole
        // numbers, so it is a payment of s42.
        c.execute(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                                 "INSERT INTO vouchers (id, voucher_number, type, status, contact_id, description, "
                                 "total_amount, voucher_date) SELECT 'v' || v, 'PV-' || v, CASE WHEN v % 4 < 2 THEN "
                                 "'PV' ELSE 'RV' END, CASE WHEN v % 10 = 7 THEN 'draft' WHEN v % 50 = 3 THEN "
                                 "'reversed' ELSE 'approved' END, CASE WHEN v % 4 < 2 THEN 's' || ((v / 4) % ?) END, "
                                 "'Voucher ' || v, 10.5, 1735689600 + v * 120 FROM n"),
                  {qint64(voucherCount - 1), qint64(supplierCount)});
        // Gets v % 4 back from the voucher's id by cutting off the leading letter: v5 gives 5 % 4
        // = 1, a payment. Both inserts below choose their account by it, so the two sides of a
        // voucher agree on its kind.
        const QString number = QStringLiteral("CAST(substr(id, 2) AS INTEGER) % 4");
        // The debit side: inventory for an invoice, payable for a payment, cash for a sale. All
        // debit lines are inserted before any credit line, so the two lines of a voucher don't lie
        // next to each other in the table.
        c.execute(QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) "
                                 "SELECT id || '-d', id, CASE %1 WHEN 0 THEN 'acc-inventory' WHEN 1 THEN "
                                 "'acc-payable' ELSE 'acc-cash' END, '', 10.5, 0 FROM vouchers")
                      .arg(number),
                  {});
        // The credit side, with the same 10.5 as the debit, so each voucher balances. Together the
        // two inserts give each supplier voucher exactly one line on the payable account: a credit
        // for an invoice, a debit for a payment.
        c.execute(QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit, "
                                 "description) SELECT id || '-c', id, CASE %1 WHEN 0 THEN 'acc-payable' WHEN 1 THEN "
                                 "'acc-cash' ELSE 'acc-sales' END, '', 0, 10.5, 'Line' FROM vouchers")
                      .arg(number),
                  {});
    }));
}

// An approved purchase order of the supplier with a line of each product; gives its id.
QString addOrder(AppDatabase &db, int n)
{
    // The order's number keeps its id, server id and PO number distinct, so each n may be used
    // only once in a database.
    const QString id = QStringLiteral("po-%1").arg(n);
    waitForTask(db.transaction([id, n](db::Connection &c) {
        c.execute(QStringLiteral("INSERT INTO purchase_orders (id, server_id, po_number, supplier_id, status, date) "
                                 "VALUES (?, ?, ?, ?, 'approved', 1765634700)"),
                  {id, QString::number(900 + n), QStringLiteral("PO-%1").arg(n), supplier});
        // The plain placeholder is parameter 1 and ?2 is used twice, so two values are enough.
        // Quantities run from 1 to 7 and repeat: the 200 lines hold 794 units, which at 2.5 make
        // 1,985 and, with 200 times 0.35 of tax, 2,055. Neither quantity nor price may be zero, as
        // plainBooking divides by their product.
        c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO purchase_order_items (id, purchase_order_id, product_id, quantity, "
                                 "unit_price, tax, discount, total) SELECT ?2 || '-' || i, ?2, 'p' || i, 1 + i % 7, "
                                 "2.5, 0.35, 0, 0 FROM n"),
                  {qint64(orderLines - 1), id});
    }));
    return id;
}

// The accounts-payable account, found by its role as the repository finds it.
QString plainPayable(db::Connection &connection)
{
    // Stays empty when no account has the role; the reads that bind it then match no lines and
    // give 0 rows.
    QString id;
    connection.query(QStringLiteral("SELECT id FROM accounts WHERE default_for = 'accounts_payable' AND active = 1 "
                                    "LIMIT 2"),
                     {}, [&](sqlite3_stmt *statement) {
                         // Copies the text at once, because SQLite's pointer holds only until the
                         // statement moves on. A second match would replace the first; the fixture
                         // has one account for the role.
                         id = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
                     });
    return id;
}

// The dues' query written out, its rows stepped and every column read as SQLite gives it.
qint64 plainDues(db::Connection &connection)
{
    qint64 rows = 0;
    // Counts the rows that came with a name, as a check on the result.
    qint64 named = 0;
    // The lines are summed per supplier before the names are joined, so a contact is looked up
    // once per supplier, not once per line. Amounts are rounded to whole hundredths before they
    // are summed (10.5 becomes 1,050), which keeps floating-point error out of the totals. Finding
    // the account is part of the timed read.
    connection.query(
        QStringLiteral("SELECT d.contact_id, COALESCE(c.name, d.contact_id), d.credit, d.debit FROM (SELECT "
                       "v.contact_id AS contact_id, SUM(CAST(ROUND(vi.credit * 100) AS INTEGER)) AS credit, "
                       "SUM(CAST(ROUND(vi.debit * 100) AS INTEGER)) AS debit FROM voucher_items vi JOIN vouchers v ON "
                       "v.id = vi.voucher_id WHERE vi.account_id = ? AND v.status IN ('approved', 'reversed') AND "
                       "v.contact_id IS NOT NULL AND v.contact_id <> '' GROUP BY v.contact_id) d LEFT JOIN contacts c "
                       "ON c.id = d.contact_id"),
        {plainPayable(connection)}, [&](sqlite3_stmt *statement) {
            sqlite3_column_text(statement, 0);
            named += sqlite3_column_bytes(statement, 1) > 0 ? 1 : 0;
            sqlite3_column_int64(statement, 2);
            sqlite3_column_int64(statement, 3);
            ++rows;
        });
    // A row without a name turns the whole count into 0, which shows up in the printed row count
    // beside the repository's.
    return named == rows ? rows : 0;
}

// One supplier's lines on the payable account, newest first, with amounts in whole hundredths. The
// running balance is not worked out here, so the repository's time includes that work and this one
// doesn't.
qint64 plainTransactions(db::Connection &connection)
{
    qint64 rows = 0;
    qint64 dated = 0;
    // In SQLite, CROSS JOIN fixes the order of the loops: the supplier's vouchers are found first
    // and then their lines, instead of starting from every line on the payable account. The row
    // ids settle the order of equal dates.
    connection.query(
        QStringLiteral("SELECT v.id, v.voucher_number, v.type, v.voucher_date, CAST(ROUND(vi.credit * 100) AS "
                       "INTEGER), CAST(ROUND(vi.debit * 100) AS INTEGER) FROM vouchers v CROSS JOIN voucher_items vi "
                       "ON vi.voucher_id = v.id WHERE vi.account_id = ? AND v.status IN ('approved', 'reversed') AND "
                       "v.contact_id = ? ORDER BY v.voucher_date DESC, v.rowid DESC, vi.rowid DESC"),
        {plainPayable(connection), supplier}, [&](sqlite3_stmt *statement) {
            for (int text = 0; text < 3; ++text)
                sqlite3_column_text(statement, text);
            // Column 3 is the voucher's date; like the names in plainDues, one that isn't above
            // zero makes the result 0.
            dated += sqlite3_column_int64(statement, 3) > 0 ? 1 : 0;
            sqlite3_column_int64(statement, 4);
            sqlite3_column_int64(statement, 5);
            ++rows;
        });
    return dated == rows ? rows : 0;
}

// Runs `sql` and steps its rows, reading every column.
void step(db::Connection &connection, const QString &sql, const db::SqlValues &arguments)
{
    // The values are thrown away. Reading them makes SQLite fetch and convert each column, a cost
    // that stepping alone could leave out.
    connection.query(sql, arguments, [](sqlite3_stmt *statement) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            sqlite3_column_text(statement, column);
    });
}

// The booking's reads and writes written out in one transaction: the order, its supplier,
// lines and products, the three role accounts, the order claimed, the voucher and its lines,
// its creation queued, its approval (status, lines, account balances, the supplier's
// balance) queued, the stock raised, the order's receipt and the invoice queued.
void plainBooking(AppDatabase &db, const QString &orderId)
{
    // Made before the transaction because the voucher, its lines and the queue rows all refer to
    // it.
    const QString voucherId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A single transaction means a single commit for some 400 statements, so the time isn't
    // swamped by a commit per write.
    waitForTask(db.transaction([orderId, voucherId](db::Connection &c) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        step(c, QStringLiteral("SELECT * FROM purchase_orders WHERE id = ?"), {orderId});
        step(c, QStringLiteral("SELECT * FROM contacts WHERE id = ?"), {supplier});
        struct Line
        {
            QString product;
            double quantity;
            double price;
            double tax;
        };
        // The lines are gathered first and used three times: for the totals, the payload and the
        // stock.
        QList<Line> lines;
        c.query(QStringLiteral("SELECT product_id, quantity, unit_price, tax FROM purchase_order_items WHERE "
                               "purchase_order_id = ? ORDER BY rowid"),
                {orderId}, [&](sqlite3_stmt *s) {
                    lines.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0))),
                                  sqlite3_column_double(s, 1), sqlite3_column_double(s, 2),
                                  sqlite3_column_double(s, 3)});
                });
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        // For an order from addOrder the loop ends with a subtotal of 1,985 and a tax of 70.
        double subtotal = 0;
        double tax = 0;
        for (const Line &line : lines) {
            std::string serverId;
            // One query per line, so 200 for an order. The product must exist and have a numeric
            // server id: without a row the string stays empty and std::stoll throws.
            c.query(QStringLiteral("SELECT name, server_id FROM products WHERE id = ?"), {line.product},
                    [&](sqlite3_stmt *s) {
                        sqlite3_column_text(s, 0);
                        serverId = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
                    });
            subtotal += line.quantity * line.price;
            tax += line.tax;
            // The rate is worked back from the tax amount: a line of one unit has 0.35 / 2.5 * 100
            // = 14, a line of seven units 0.35 / 17.5 * 100 = 2.
            items.push_back({{"product_id", std::stoll(serverId)},
                             {"quantity", line.quantity},
                             {"unit_price", line.price},
                             {"tax_rate", line.tax / (line.quantity * line.price) * 100},
                             {"tax_amount", line.tax},
                             {"line_total", line.quantity * line.price + line.tax}});
        }
        // Read for their cost only; the lines below name the accounts by the ids fill gave them.
        for (const char *role : {"inventory", "accounts_payable", "vat_input"})
            step(c, QStringLiteral("SELECT * FROM accounts WHERE default_for = ? AND active = 1 LIMIT 2"),
                 {QString::fromLatin1(role)});
        // The condition on the status lets an order be claimed once: addOrder makes it approved,
        // and after this it no longer matches. That is why each run needs a fresh order.
        c.execute(QStringLiteral("UPDATE purchase_orders SET status = 'received' WHERE id = ? AND status IN "
                                 "('approved', 'sent', 'partial')"),
                  {orderId});
        // Goes in as a draft and is approved further down in the same transaction, so that
        // creation and approval are separate writes. The number comes from the id, with no search
        // for the next free one.
        c.execute(QStringLiteral("INSERT INTO vouchers (id, voucher_number, type, status, contact_id, description, "
                                 "total_amount, voucher_date, synced, created_at) VALUES (?, ?, 'PV', 'draft', ?, "
                                 "'Purchase Invoice', ?, ?, 0, ?)"),
                  {voucherId, QStringLiteral("PV-") + voucherId.left(8), supplier, subtotal + tax, now, now});
        // Account, then debit and credit. The two debits equal the credit: 1,985 + 70 = 2,055.
        // Keep them balanced when adding an account.
        const QList<std::pair<QString, std::pair<double, double>>> booked{
            {QStringLiteral("acc-inventory"), {subtotal, 0}},
            {QStringLiteral("acc-vat"), {tax, 0}},
            {QStringLiteral("acc-payable"), {0, subtotal + tax}}};
        nlohmann::ordered_json voucherLines = nlohmann::ordered_json::array();
        for (const auto &[account, amounts] : booked) {
            c.execute(QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, "
                                     "credit, description) VALUES (?, ?, ?, '', ?, ?, 'Purchase Invoice')"),
                      {QUuid::createUuid().toString(QUuid::WithoutBraces), voucherId, account, amounts.first,
                       amounts.second});
            voucherLines.push_back({{"account_id", account.toStdString()},
                                    {"debit", amounts.first},
                                    {"credit", amounts.second},
                                    {"description", "Purchase Invoice"}});
        }
        const QString queue = QStringLiteral("INSERT INTO sync_queue (entity_type, entity_id, operation, payload, "
                                             "endpoint, method, idempotency_key, created_at) VALUES (?, ?, ?, ?, ?, "
                                             "'POST', ?, ?)");
        // Each call queues one row under the voucher's id with an idempotency key of its own. The
        // values must stay in the order of the placeholders in the statement above.
        const auto enqueue = [&](const char *type, const char *operation, const std::string &payload,
                                 const char *endpoint) {
            c.execute(queue,
                      {QString::fromLatin1(type), voucherId, QString::fromLatin1(operation),
                       QString::fromStdString(payload), QString::fromLatin1(endpoint),
                       QUuid::createUuid().toString(QUuid::WithoutBraces), now});
        };
        // Queued before the approval, so the creation comes ahead of the update in the queue.
        enqueue("voucher", "create",
                nlohmann::ordered_json{{"type", "PV"}, {"contact_id", 43}, {"items", voucherLines}}.dump(),
                "/vouchers");
        // Touches the voucher only while it is a draft, so approving it twice would change nothing
        // the second time.
        c.execute(QStringLiteral("UPDATE vouchers SET status = 'approved' WHERE id = ? AND status = 'draft'"),
                  {voucherId});
        step(c, QStringLiteral("SELECT * FROM voucher_items WHERE voucher_id = ? ORDER BY rowid"), {voucherId});
        // Balances move by debit less credit whatever the account's nature: inventory rises by
        // 1,985, VAT input by 70, and payable falls by 2,055.
        for (const auto &[account, amounts] : booked) {
            step(c, QStringLiteral("SELECT * FROM accounts WHERE id = ?"), {account});
            c.execute(QStringLiteral("UPDATE accounts SET current_balance = current_balance + ?, synced = 0 WHERE id "
                                     "= ?"),
                      {amounts.first - amounts.second, account});
        }
        step(c, QStringLiteral("SELECT * FROM vouchers WHERE id = ?"), {voucherId});
        // Of the three accounts only the payable one matches. The answer is read for its cost; the
        // supplier's balance is changed below either way.
        step(c,
             QStringLiteral("SELECT id FROM accounts WHERE id IN (?, ?, ?) AND default_for IN "
                            "('accounts_receivable', 'accounts_payable')"),
             {QStringLiteral("acc-inventory"), QStringLiteral("acc-vat"), QStringLiteral("acc-payable")});
        // The same sign as on the payable account: what is owed to the supplier makes the balance
        // smaller, here by 2,055.
        c.execute(QStringLiteral("UPDATE contacts SET balance = balance - ? WHERE id = ?"), {subtotal + tax, supplier});
        enqueue("voucher", "update", nlohmann::ordered_json{{"id", voucherId.toStdString()}}.dump(), "/vouchers");
        // One update per line rather than one for the order. All orders share the same 200
        // products, so their stock goes on rising from run to run.
        for (const Line &line : lines)
            c.execute(
                QStringLiteral("UPDATE products SET quantity = quantity + ?, synced = 0, updated_at = ? WHERE id = ?"),
                {line.quantity, now, line.product});
        enqueue("purchase_order", "update", nlohmann::ordered_json{{"id", 900}, {"status", "received"}}.dump(),
                "/purchase/order/approve");
        // The largest payload of the booking, with all 200 items; turning it into text is part of
        // the time measured.
        enqueue("purchase_invoice", "create",
                nlohmann::ordered_json{
                    {"purchase_order_id", 900}, {"supplier_id", 43}, {"items", items}, {"payment_method", "cash"}}
                    .dump(),
                "/purchase/invoice/store");
    }));
}

// Prints both row counts so that a difference between the two reads can be seen; nothing here
// compares them or fails. A ratio above 1 means the app's own code is slower than the plain SQL.
void report(const char *what, const QList<double> &ours, const QList<double> &plain, qsizetype ourRows,
            qint64 plainRows, const char *goal)
{
    const double oursMs = median(ours);
    const double plainMs = median(plain);
    std::printf("%-44s %9.2f ms median (%lld rows)\n", what, oursMs, qlonglong(ourRows));
    std::printf("%-44s %9.2f ms median (%lld rows)\n", "  plain SQL of the same", plainMs, qlonglong(plainRows));
    std::printf("%-44s %9.2f (goal: %s)\n", "  ratio", oursMs / plainMs, goal);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    // Offline: a booking is queued, as a shop without a connection books it.
    test.connectivity().report({ConnectionKind::none});
    // Lets anything the report of the lost connection has posted to the event loop run now,
    // outside the timed parts.
    QCoreApplication::processEvents();
    AppDatabase &db = test.scope().appDatabase();
    QElapsedTimer filling;
    filling.start();
    fill(db);
    std::printf("%-44s %9.1f ms\n", "ledger of 1,000,000 lines made", msSince(filling));
    SupplierDuesRepository &dues = test.scope().module<PurchaseLedgerModule>().dues();
    PurchaseInvoiceService &invoices = test.scope().module<PurchaseLedgerModule>().invoices();

    // Both counts are overwritten at each run, so the last run's are the ones printed.
    qsizetype rows = 0;
    qint64 plainRows = 0;
    auto [ours, plain] = takeTurns(
        runs, [&](int) { rows = waitForTask(dues.getSupplierDues()).size(); },
        [&](int) { plainRows = waitForTask(db.run(plainDues)); });
    report("dues of 2,000 suppliers", ours, plain, rows, plainRows, "at most 1.3, and under 500 ms");

    // For s42 the plain read gives 126 rows, 63 invoices and 63 payments. It has to come before
    // the bookings, which add approved vouchers of this same supplier to the payable account.
    std::tie(ours, plain) = takeTurns(
        runs, [&](int) { rows = waitForTask(dues.getSupplierTransactions(supplier)).size(); },
        [&](int) { plainRows = waitForTask(db.run(plainTransactions)); });
    report("one supplier's transactions", ours, plain, rows, plainRows, "at most 1.3");

    QStringList orders;
    // All orders are made ahead, so that making them isn't timed: 18 of them, po-0 to po-17.
    for (int n = 0; n < 2 * bookings; ++n)
        orders.append(addOrder(db, n));
    // The service takes the even orders and the plain SQL the odd ones, so no order is booked
    // twice: run 0 uses 0 and 1, run 8 uses 16 and 17.
    std::tie(ours, plain) = takeTurns(
        bookings, [&](int run) { waitForTask(invoices.createFromPurchaseOrder(orders.at(2 * run), 0)); },
        [&](int run) { plainBooking(db, orders.at(2 * run + 1)); });
    // The row counts here are the order's fixed number of lines, not something either side gave
    // back.
    report("booking a 200-line invoice", ours, plain, orderLines, orderLines, "at most 1.3");
    return 0;
}
