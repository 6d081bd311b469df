/*
 * Builds a known set of accounts, one supplier and two products in a test database, then lets a
 * test drive the real purchase and voucher services against it. Setup goes in as plain SQL through
 * one writing helper, and checks come back through one reading helper, so neither side relies on
 * the services under test. Both helpers wait for their database task, so a row written on one line
 * can be read on the next. Orders are not part of the starting state: a test adds its own before
 * it books an invoice.
 */
#pragma once

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/vouchers_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/sync_queue_dao.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/purchase/data/supplier_payment_repository.h"
#include "features/purchase/purchase_ledger_module.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/vouchers_module.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QTest>

// One line of a purchase order as a test stores it.
struct OrderLine
{
    // Local product id, such as `tea` or `sugar` of the fixture, not the server id.
    QString product;
    double quantity = 1;
    double unitPrice = 10;
    double tax = 0;
    // Left empty, this and the next field are stored as NULL, not as 0 or 1.
    std::optional<double> unitQuantity = {};
    std::optional<double> conversionFactor = {};
};
// QVariant has to know these types before a data-driven test can carry order lines as a column.
Q_DECLARE_METATYPE(OrderLine)
Q_DECLARE_METATYPE(QList<OrderLine>)

// An offline device with a chart holding every role purchasing books to: Inventory "1301",
// Accounts Payable "2101" (Arabic name too), VAT Input "1601" and Main Cash "1111" (balance
// 100); a supplier (server id 17), Tea (server id 7, stock 5) and Sugar (no server id, stock
// 0). Rows are written by SQL, as a pull or an earlier run left them.
class PurchaseLedgerFixture : public HttpFixture
{
public:
    // Local row ids. They are static, so a test's data function can name them without building a
    // fixture.
    static inline const QString inventory = QStringLiteral("acc-inventory");
    static inline const QString payable = QStringLiteral("acc-payable");
    static inline const QString vat = QStringLiteral("acc-vat");
    static inline const QString cash = QStringLiteral("acc-cash");
    static inline const QString supplier = QStringLiteral("supplier-local");
    static inline const QString tea = QStringLiteral("tea-local");
    static inline const QString sugar = QStringLiteral("sugar-local");

    PurchaseLedgerFixture()
    {
        signIn(QStringLiteral("token"));
        // Going offline comes before any row is written, and the event loop then runs once so that
        // pending reactions to the change are handled against the still unfilled tables.
        test->connectivity().report({ConnectionKind::none});
        QCoreApplication::processEvents();
        addAccount(inventory, "1301", "Inventory", "debit", QStringLiteral("inventory"));
        addAccount(payable, "2101", "Accounts Payable", "credit", QStringLiteral("accounts_payable"),
                   QStringLiteral("الموردون"));
        addAccount(vat, "1601", "VAT Input", "debit", QStringLiteral("vat_input"));
        // The empty braces skip the Arabic name to reach the balance.
        addAccount(cash, "1111", "Main Cash", "debit", QStringLiteral("main_cash"), {}, 100);
        sql(QStringLiteral("INSERT INTO contacts (id, server_id, name, is_supplier) VALUES (?, '17', 'Gulf Foods', 1)"),
            {supplier});
        sql(QStringLiteral("INSERT INTO products (id, server_id, name, selling_price, quantity) "
                           "VALUES (?, '7', 'Tea', 1, 5), (?, NULL, 'Sugar', 1, 0)"),
            {tea, sugar});
    }

    // Runs one statement with its values bound in order to the question marks. The lambda copies
    // both, so the task holds its own data.
    void sql(const QString &statement, const QVariantList &values = {})
    {
        waitForTask(db().run([statement, values](db::Connection &connection) {
            db::SqlValues arguments;
            for (const QVariant &value : values) {
                // An empty QVariant becomes SQL NULL and a double stays a number; anything else is
                // bound as text, so an integer 5 goes in as "5".
                if (value.isNull())
                    arguments.append(db::SqlValue());
                else if (value.typeId() == QMetaType::Double)
                    arguments.append(db::SqlValue(value.toDouble()));
                else
                    arguments.append(db::SqlValue(value.toString()));
            }
            connection.execute(statement, arguments);
        }));
    }
    // One value of the first row.
    QVariant value(const QString &query, const QVariantList &values = {})
    {
        return waitForTask(db().run([query, values](db::Connection &connection) {
            db::SqlValues arguments;
            for (const QVariant &value : values)
                arguments.append(db::SqlValue(value.toString()));
            // The cast lets one string read serve counts, amounts and text alike.
            const QList<db::QueryRow> rows =
                connection.rawSelect(QStringLiteral("SELECT CAST(v AS TEXT) AS v FROM (%1)").arg(query), arguments);
            // No row and a NULL value both end as an empty QVariant.
            const std::optional<QString> found =
                rows.isEmpty() ? std::nullopt : rows.first().readNullable<QString>(QStringLiteral("v"));
            return found ? QVariant(*found) : QVariant();
        }));
    }
    // An empty result turns into 0, so a mistyped id looks the same as a true zero.
    double number(const QString &query, const QVariantList &values = {}) { return value(query, values).toDouble(); }

    // Each account gets the type 'asset', Accounts Payable included; `nature` is what marks it as
    // credit. `code`, `name` and `nature` are read as Latin-1, which is why the Arabic name comes
    // as a QString.
    void addAccount(const QString &id, const char *code, const char *name, const char *nature,
                    const std::optional<QString> &role, const std::optional<QString> &nameAr = {}, double balance = 0)
    {
        sql(QStringLiteral("INSERT INTO accounts (id, code, name, name_ar, type, nature, default_for, current_balance) "
                           "VALUES (?, ?, ?, ?, 'asset', ?, ?, ?)"),
            {id, QLatin1String(code), QLatin1String(name), nameAr ? QVariant(*nameAr) : QVariant(),
             QLatin1String(nature), role ? QVariant(*role) : QVariant(), balance});
    }
    // Only the role is cleared: the account keeps its code, name and balance, so it can still be
    // found by those.
    void dropRole(const QString &role)
    {
        sql(QStringLiteral("UPDATE accounts SET default_for = NULL WHERE default_for = ?"), {role});
    }

    // A purchase order of `status` with its lines; gives its id.
    QString addOrder(const QString &status, const QList<OrderLine> &lines, const QString &serverId = {},
                     const QString &id = QStringLiteral("po-local"))
    {
        // An empty server id is stored as NULL, the state of an order that has none yet. The
        // number PO-0007 is the same for each order, so tell several apart by id.
        sql(QStringLiteral("INSERT INTO purchase_orders (id, server_id, po_number, supplier_id, status, date) "
                           "VALUES (?, ?, 'PO-0007', ?, ?, 1765634700)"),
            {id, serverId.isEmpty() ? QVariant() : QVariant(serverId), supplier, status});
        int n = 0;
        for (const OrderLine &line : lines) {
            // Discount is fixed at 1 and total at 0: a line of 2 at 10 also has total 0, so the
            // stored total says nothing about the amount. Line ids count from 1, as in
            // "po-local-line-1", and build on the order id, so a second order needs its own.
            sql(QStringLiteral("INSERT INTO purchase_order_items (id, purchase_order_id, product_id, quantity, "
                               "unit_price, tax, discount, total, unit_quantity, conversion_factor) "
                               "VALUES (?, ?, ?, ?, ?, ?, 1, 0, ?, ?)"),
                {QStringLiteral("%1-line-%2").arg(id).arg(++n), id, line.product, line.quantity, line.unitPrice,
                 line.tax, line.unitQuantity ? QVariant(*line.unitQuantity) : QVariant(),
                 line.conversionFactor ? QVariant(*line.conversionFactor) : QVariant()});
        }
        return id;
    }

    // This is the same database that sql() and value() use, so rows they write are the ones the
    // services below work on.
    AppDatabase &db() { return scope().appDatabase(); }
    PurchaseInvoiceService &invoices() { return scope().module<PurchaseLedgerModule>().invoices(); }
    SupplierDuesRepository &dues() { return scope().module<PurchaseLedgerModule>().dues(); }
    SupplierPaymentRepository &payments() { return scope().module<PurchaseLedgerModule>().payments(); }
    VoucherRepository &vouchers() { return scope().module<VouchersModule>().repository(); }

    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(scope().syncQueueDao().getAll());
        // Sorting by id keeps positions in the list independent of the order getAll() returns.
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        return rows;
    }
    // Tea starts at 5 and Sugar at 0, so receiving 3 Tea should be checked against 8.
    double stock(const QString &product)
    {
        return number(QStringLiteral("SELECT quantity AS v FROM products WHERE id = ?"), {product});
    }
    // Reads the stored balance: 100 for `cash` at the start, 0 for the other three accounts.
    double balance(const QString &account)
    {
        return number(QStringLiteral("SELECT current_balance AS v FROM accounts WHERE id = ?"), {account});
    }
    // Everything an invoice may write, as one text: a failed booking leaves it as it was.
    QString fileState()
    {
        return value(QStringLiteral(
                         "SELECT (SELECT count(*) FROM vouchers) || '|' || (SELECT count(*) FROM "
                         "voucher_items) || '|' || "
                         "(SELECT group_concat(status || ':' || invoice_status) FROM purchase_orders) || '|' || "
                         "(SELECT group_concat(quantity || ':' || synced) FROM products) || '|' || "
                         "(SELECT group_concat(current_balance) FROM accounts) || '|' || "
                         "(SELECT count(*) FROM sync_queue) AS v"))
            .toString();
    }
};
