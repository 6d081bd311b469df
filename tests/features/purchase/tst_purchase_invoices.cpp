// Purchase invoices: the summary of an order, every refusal in the order the checks run,
// the booking's voucher lines, stock in base units, the two queued requests as the server
// gets them, and a booking that fails anywhere leaving the file as it was.

#include "core/sync/sync_engine.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/purchase_module.h"
#include "features/vouchers/data/voucher_errors.h"
#include "purchase_ledger_fixture.h"
#include "shared/documents/refused_change.h"
#include "support/task_outcome.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

namespace {

using F = PurchaseLedgerFixture;

OrderLine poLine(const QString &product, double quantity, double price = 10, double tax = 0)
{
    return {.product = product, .quantity = quantity, .unitPrice = price, .tax = tax};
}

// The voucher's lines as "account:debit:credit:description", in stored order.
QStringList voucherLines(F &f, const QString &voucherId)
{
    QStringList lines;
    for (const VoucherItem &item : waitForTask(f.vouchers().getVoucherItems(voucherId)))
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(item.accountId)
                     .arg(item.debit)
                     .arg(item.credit)
                     .arg(item.description.value_or(QString()));
    return lines;
}

// A tenant serving the device, holding the fixture's chart (Main Cash with 100), supplier
// and Tea under server ids.
class ServedShop
{
public:
    explicit ServedShop(F &f) :
        api(store, DemoShop::account(QStringLiteral("buyer@ledrova.test"), QStringLiteral("secret"))),
        m_f(f)
    {
        store.setClock([&f] { return f.test->clock().now(); });
        api.serve(f.server);
        f.signIn(store.issueToken());
        cash =
            onServer(F::cash, QStringLiteral("accounts"),
                     {{"code", "1111"}, {"nature", "debit"}, {"default_for", "main_cash"}, {"current_balance", 100}});
        payable = onServer(F::payable, QStringLiteral("accounts"),
                           {{"code", "2101"}, {"nature", "credit"}, {"default_for", "accounts_payable"}});
        onServer(F::inventory, QStringLiteral("accounts"),
                 {{"code", "1301"}, {"nature", "debit"}, {"default_for", "inventory"}});
        onServer(F::vat, QStringLiteral("accounts"),
                 {{"code", "1601"}, {"nature", "debit"}, {"default_for", "vat_input"}});
        supplier = onServer(F::supplier, QStringLiteral("contacts"), {{"name", "Gulf Foods"}});
        tea = onServer(F::tea, QStringLiteral("products"), {{"name", "Tea"}, {"quantity", 5}});
    }

    // Stores `item` on the server and gives the device's row `localId` its server id.
    qint64 onServer(const QString &localId, const QString &collection, nlohmann::ordered_json item)
    {
        const qint64 id = store.insert(collection, std::move(item));
        m_f.sql(QStringLiteral("UPDATE %1 SET server_id = ? WHERE id = ?").arg(collection),
                {QString::number(id), localId});
        return id;
    }

    // The device online, pushing until nothing more goes.
    void push()
    {
        m_f.test->connectivity().report({ConnectionKind::wifi});
        QCoreApplication::processEvents();
        for (int run = 0; run < 4; ++run)
            waitForTask(m_f.scope().syncEngine().pushPending());
    }

    // Another device invoiced `order` first on the server; the device invoices it too (5 paid
    // with it) and pushes: the server refuses the invoice. Gives the invoice's id.
    QString invoicedElsewhereFirst(const QString &order)
    {
        onServer(order, QStringLiteral("purchase_orders"),
                 {{"po_number", "PO-0007"}, {"status", "received"}, {"invoice_status", "invoiced"}});
        const QString invoice = waitForTask(m_f.invoices().createFromPurchaseOrder(order, 5));
        push();
        return invoice;
    }

    double balance(qint64 account)
    {
        return store.find(QStringLiteral("accounts"), account)->value("current_balance", 0.0);
    }

    TenantStore store;
    TenantApi api;
    // The server ids of the main cash, the payable account, the supplier and Tea.
    qint64 cash = 0, payable = 0, supplier = 0, tea = 0;

private:
    F &m_f;
};

} // namespace

class TestPurchaseInvoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summary()
    {
        F f;
        const QString order =
            f.addOrder(QStringLiteral("draft"),
                       {poLine(F::tea, 2, 10, 3), poLine(F::sugar, 1.5, 4), poLine(QStringLiteral("gone"), 1, 0.1)});
        const PurchaseInvoiceSummary summary = waitForTask(f.invoices().getInvoiceSummary(order));
        QCOMPARE(summary.poNumber.value(), QStringLiteral("PO-0007"));
        QCOMPARE(summary.supplierName.value(), QStringLiteral("Gulf Foods"));
        QCOMPARE(summary.orderDate->toSecsSinceEpoch(), qint64(1765634700));
        QCOMPARE(summary.itemCount, 3);
        QCOMPARE(summary.subtotal, 26.1);
        QCOMPARE(summary.taxTotal, 3.0);
        QCOMPARE(summary.grandTotal, 29.1);
        const PurchaseInvoiceLineItem &tea = summary.lines.at(0);
        QCOMPARE(tea.productName, QStringLiteral("Tea"));
        QCOMPARE(tea.taxRate, 15.0);
        QCOMPARE(tea.lineTotal, 23.0);
        QCOMPARE(summary.lines.at(1).lineTotal, 6.0);
        QCOMPARE(summary.lines.at(1).taxRate, 0.0);
        // A product that is gone is billed under its id.
        QCOMPARE(summary.lines.at(2).productName, QStringLiteral("gone"));
        // A discount on the line does not enter the invoice.
        QCOMPARE(f.number(QStringLiteral("SELECT sum(discount) AS v FROM purchase_order_items")), 3.0);
    }

    // Each refusal in the order the checks run: its message, and nothing written.
    void refusals_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<OrderLine>>("lines");
        QTest::addColumn<QStringList>("droppedRoles");
        QTest::addColumn<QString>("expected");
        const QList<OrderLine> fine{poLine(F::tea, 2, 10, 1)};
        const QString invoiceError = QStringLiteral("PurchaseInvoiceException: ");
        QTest::newRow("unknown order") << QString() << fine << QStringList{}
                                       << invoiceError + "Purchase Order not found";
        for (const char *status : {"draft", "cancelled"})
            QTest::addRow("status %s", status)
                << QString::fromLatin1(status) << fine << QStringList{}
                << invoiceError + "Only approved/sent Purchase Orders can be invoiced. Current status: " + status;
        // An order received and invoiced; received alone, it is invoiced once.
        QTest::newRow("invoiced") << QStringLiteral("invoiced") << fine << QStringList{}
                                  << invoiceError
                + "Only approved/sent Purchase Orders can be invoiced. Current status: received";
        QTest::newRow("status before lines")
            << QStringLiteral("draft") << QList<OrderLine>{} << QStringList{}
            << invoiceError + "Only approved/sent Purchase Orders can be invoiced. Current status: draft";
        QTest::newRow("no lines") << QStringLiteral("approved") << QList<OrderLine>{} << QStringList{}
                                  << invoiceError + "Purchase Order has no items";
        QTest::newRow("quantity 0.5") << QStringLiteral("sent") << QList{poLine(F::tea, 0.5)} << QStringList{}
                                      << invoiceError + "Invalid quantity (0.5) for product tea-local";
        QTest::newRow("quantity 0") << QStringLiteral("partial") << QList{poLine(F::tea, 1), poLine(F::sugar, 0)}
                                    << QStringList{} << invoiceError + "Invalid quantity (0.0) for product sugar-local";
        QTest::newRow("negative price") << QStringLiteral("approved") << QList{poLine(F::tea, 1, -1)} << QStringList{}
                                        << invoiceError + "Invalid unit price (-1.0) for product tea-local";
        QTest::newRow("first failing line decides")
            << QStringLiteral("approved") << QList{poLine(F::tea, 1, -0.25), poLine(F::sugar, 0.5)} << QStringList{}
            << invoiceError + "Invalid unit price (-0.25) for product tea-local";
        QTest::newRow("no inventory") << QStringLiteral("approved") << fine
                                      << QStringList{"inventory", "accounts_payable"}
                                      << invoiceError
                + "Default inventory account not found. Please configure account defaults.";
        QTest::newRow("no payable") << QStringLiteral("approved") << fine << QStringList{"accounts_payable"}
                                    << invoiceError
                + "Default accounts payable account not found. Please configure account defaults.";
        QTest::newRow("tax without VAT input")
            << QStringLiteral("approved") << fine << QStringList{"vat_input"}
            << invoiceError + "VAT Input account not found. Please configure vat_input default or account code 16.";
        QTest::newRow("nothing to book") << QStringLiteral("approved") << QList{poLine(F::tea, 2, 0)} << QStringList{}
                                         << QStringLiteral(
                                                "VoucherValidationException: Voucher total amount must be > 0");
        QTest::newRow("negative tax unbalances")
            << QStringLiteral("approved") << QList{poLine(F::tea, 1, 10, -2)} << QStringList{}
            << QStringLiteral("VoucherUnbalancedException: debit=10.0, credit=8.0");
        // What was paid with it (5), checked as the server checks it.
        QTest::newRow("paid above the total")
            << QStringLiteral("approved") << QList{poLine(F::tea, 1, 4, 0.99)} << QStringList{}
            << invoiceError + "Paid amount cannot be more than the invoice's total";
        QTest::newRow("paid without a cash account")
            << QStringLiteral("approved") << fine << QStringList{"main_cash"}
            << invoiceError + "Default cash account not found. Please configure account defaults.";
    }
    void refusals()
    {
        QFETCH(QString, status);
        QFETCH(QList<OrderLine>, lines);
        QFETCH(QStringList, droppedRoles);
        QFETCH(QString, expected);
        F f;
        const bool invoiced = status == u"invoiced";
        const QString order = status.isEmpty() ? QStringLiteral("nobody")
                                               : f.addOrder(invoiced ? QStringLiteral("received") : status, lines);
        if (invoiced)
            f.sql(QStringLiteral("UPDATE purchase_orders SET invoice_status = 'invoiced'"));
        for (const QString &role : droppedRoles)
            f.dropRole(role);
        const QString before = f.fileState();
        QCOMPARE(failureText(runTask(f.invoices().createFromPurchaseOrder(order, 5))), expected);
        QCOMPARE(f.fileState(), before);
    }

    // The voucher: inventory, VAT input and payable lines in that order with their em dash
    // descriptions, approved, naming the supplier, the balances moved.
    void voucher_data()
    {
        QTest::addColumn<QList<OrderLine>>("lines");
        QTest::addColumn<bool>("vatByCode");
        QTest::addColumn<QStringList>("expected");
        const QString from = QStringLiteral("Purchase Invoice from PO-0007");
        QTest::newRow("with tax") << QList{poLine(F::tea, 2, 10, 3), poLine(F::sugar, 1.5, 4)} << false
                                  << QStringList{F::inventory + ":26:0:" + from + " \u2014 Inventory",
                                                 F::vat + ":3:0:" + from + " \u2014 VAT Input",
                                                 F::payable + ":0:29:" + from};
        QTest::newRow("code 16 stands in") << QList{poLine(F::tea, 1, 10, 1.5)} << true
                                           << QStringList{F::inventory + ":10:0:" + from + " \u2014 Inventory",
                                                          QStringLiteral("acc-16:1.5:0:") + from + " \u2014 VAT Input",
                                                          F::payable + ":0:11.5:" + from};
        QTest::newRow("without tax, no VAT account needed")
            << QList{poLine(F::tea, 3, 2.5)} << true
            << QStringList{F::inventory + ":7.5:0:" + from + " \u2014 Inventory", F::payable + ":0:7.5:" + from};
        QTest::newRow("tax alone") << QList{poLine(F::tea, 1, 0, 2)} << false
                                   << QStringList{F::vat + ":2:0:" + from + " \u2014 VAT Input",
                                                  F::payable + ":0:2:" + from};
    }
    void voucher()
    {
        QFETCH(QList<OrderLine>, lines);
        QFETCH(bool, vatByCode);
        QFETCH(QStringList, expected);
        F f;
        f.dropRole(QStringLiteral("vat_input"));
        if (vatByCode)
            f.addAccount(QStringLiteral("acc-16"), "16", "VAT 16", "debit", std::nullopt);
        else
            f.sql(QStringLiteral("UPDATE accounts SET default_for = 'vat_input' WHERE id = ?"), {F::vat});
        const QString order = f.addOrder(QStringLiteral("approved"), lines);
        const QString id = waitForTask(f.invoices().createFromPurchaseOrder(order, 0));
        QCOMPARE(voucherLines(f, id), expected);
        const Voucher voucher = *waitForTask(f.vouchers().getById(id));
        QCOMPARE(voucher.type, QStringLiteral("PV"));
        QCOMPARE(voucher.status, QStringLiteral("approved"));
        QCOMPARE(voucher.contactId.value(), F::supplier);
        QCOMPARE(voucher.description.value(), QStringLiteral("Purchase Invoice from PO-0007"));
        QCOMPARE(voucher.voucherDate, f.test->clock().now());
        const double total = voucher.totalAmount;
        QCOMPARE(f.balance(F::payable), total);
        QCOMPARE(f.value(QStringLiteral("SELECT status AS v FROM purchase_orders")).toString(),
                 QStringLiteral("received"));
        // The order is invoiced once.
        QCOMPARE(failureText(runTask(f.invoices().createFromPurchaseOrder(order, 0))),
                 QStringLiteral("PurchaseInvoiceException: Only approved/sent Purchase Orders can be invoiced. "
                                "Current status: received"));
        QCOMPARE(f.number(QStringLiteral("SELECT count(*) AS v FROM vouchers")), 1.0);
    }

    // Stock rises in base units: the unit quantity, else quantity × conversion factor.
    void stock_data()
    {
        QTest::addColumn<OrderLine>("orderLine");
        QTest::addColumn<double>("raised");
        QTest::newRow("2 boxes of 12")
            << OrderLine{.product = F::sugar, .quantity = 2, .unitQuantity = 24, .conversionFactor = 12} << 24.0;
        QTest::newRow("factor without unit quantity")
            << OrderLine{.product = F::sugar, .quantity = 2, .conversionFactor = 12} << 24.0;
        QTest::newRow("1.5 pieces") << poLine(F::sugar, 1.5) << 1.5;
    }
    void stock()
    {
        QFETCH(OrderLine, orderLine);
        QFETCH(double, raised);
        F f;
        const QString order = f.addOrder(QStringLiteral("approved"), {orderLine, poLine(QStringLiteral("gone"), 1)});
        waitForTask(f.invoices().createFromPurchaseOrder(order, 0));
        QCOMPARE(f.stock(F::sugar), raised);
        QCOMPARE(f.stock(F::tea), 5.0);
        QCOMPARE(f.number(QStringLiteral("SELECT synced AS v FROM products WHERE id = ?"), {F::sugar}), 0.0);
    }

    // The queued requests as the server gets them: the order's receipt (as its own receipt
    // sends it) and the invoice, local ids standing for what it does not know yet.
    void requests_data()
    {
        QTest::addColumn<QString>("orderServerId");
        QTest::addColumn<QString>("supplierServerId");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QStringList>("expected");
        // What was paid goes in the payment's own voucher, never as the invoice's paid amount.
        QTest::newRow("server ids, paid")
            << QStringLiteral("55") << QStringLiteral("17") << 12.5
            << QStringList{QStringLiteral("purchase_order|po-local|update|/purchase/order/approve|"
                                          "{\"id\":55}"),
                           QStringLiteral("purchase_invoice|$voucher|create|/purchase/invoice/store|"
                                          "{\"purchase_order_id\":55,\"supplier_id\":17,\"items\":["
                                          "{\"product_id\":7,\"quantity\":2.0,\"unit_price\":10.0,\"tax_rate\":15.0,"
                                          "\"tax_amount\":3.0,\"line_total\":23.0},"
                                          "{\"product_id\":\"sugar-local\",\"quantity\":1.5,\"unit_price\":4.0,"
                                          "\"tax_rate\":0.0,\"tax_amount\":0.0,\"line_total\":6.0}],"
                                          "\"payment_method\":\"cash\"}")};
        QTest::newRow("ids the server has not given yet, nothing paid")
            << QString() << QString() << 0.0
            << QStringList{QStringLiteral("purchase_order|po-local|update|/purchase/order/approve|"
                                          "{\"id\":\"po-local\"}"),
                           QStringLiteral("purchase_invoice|$voucher|create|/purchase/invoice/store|"
                                          "{\"purchase_order_id\":\"po-local\",\"supplier_id\":\"supplier-local\","
                                          "\"items\":[{\"product_id\":7,\"quantity\":2.0,\"unit_price\":10.0,"
                                          "\"tax_rate\":15.0,\"tax_amount\":3.0,\"line_total\":23.0},"
                                          "{\"product_id\":\"sugar-local\",\"quantity\":1.5,\"unit_price\":4.0,"
                                          "\"tax_rate\":0.0,\"tax_amount\":0.0,\"line_total\":6.0}],"
                                          "\"payment_method\":\"cash\"}")};
        QTest::newRow("a server id that is no number")
            << QStringLiteral("PO-X") << QStringLiteral("S-17") << -3.0
            << QStringList{QStringLiteral("purchase_order|po-local|update|/purchase/"
                                          "order/approve|{\"id\":\"PO-X\"}"),
                           QStringLiteral("purchase_invoice|$voucher|create|/purchase/invoice/"
                                          "store|{\"purchase_order_id\":\"PO-X\",\"supplier_id\":"
                                          "\"S-17\",\"items\":[{\"product_id\":7,\"quantity\":2.0,"
                                          "\"unit_price\":10.0,\"tax_rate\":15.0,\"tax_amount\":"
                                          "3.0,\"line_total\":23.0},{\"product_id\":\"sugar-local\","
                                          "\"quantity\":1.5,\"unit_price\":4.0,\"tax_rate\":0.0,"
                                          "\"tax_amount\":0.0,\"line_total\":6.0}],"
                                          "\"payment_method\":\"cash\"}")};
    }
    void requests()
    {
        QFETCH(QString, orderServerId);
        QFETCH(QString, supplierServerId);
        QFETCH(double, paid);
        QFETCH(QStringList, expected);
        F f;
        f.sql(QStringLiteral("UPDATE contacts SET server_id = ?"),
              {supplierServerId.isEmpty() ? QVariant() : QVariant(supplierServerId)});
        const QString order =
            f.addOrder(QStringLiteral("approved"), {poLine(F::tea, 2, 10, 3), poLine(F::sugar, 1.5, 4)}, orderServerId);
        const QString id = waitForTask(f.invoices().createFromPurchaseOrder(order, paid));
        QStringList requests;
        for (const SyncQueueData &row : f.queued()) {
            if (row.entityType == u"voucher")
                continue;
            QCOMPARE(row.method, QStringLiteral("POST"));
            QCOMPARE(row.priority, qint64(1));
            requests << QStringList{row.entityType, row.entityId == id ? QStringLiteral("$voucher") : row.entityId,
                                    row.operation, row.endpoint, row.payload}
                            .join(u'|');
        }
        QCOMPARE(requests, expected);
        // The voucher's own creation and approval, queued in the same transaction.
        QStringList voucherRows;
        for (const SyncQueueData &row : f.queued()) {
            if (row.entityType == u"voucher")
                voucherRows << row.operation + u' '
                        + QString(row.endpoint).replace(id, QStringLiteral("$id")).replace(row.entityId, "$paid");
        }
        QStringList expectedVoucherRows{"create /vouchers", "update /vouchers/$id/approve"};
        // What was paid with it: a payment of its own.
        if (paid > 0)
            expectedVoucherRows << "create /vouchers"
                                << "update /vouchers/$paid/approve";
        QCOMPARE(voucherRows, expectedVoucherRows);
    }

    // A purchase order received through its detail and one received through its invoice
    // leave the same order, lines, stock and receipt request: lines with and without a unit
    // quantity, orders with and without a server id.
    void receivedEitherWay_data()
    {
        QTest::addColumn<OrderLine>("orderLine");
        QTest::addColumn<QString>("serverId");
        for (const auto &[name, orderLine] :
             {std::pair{"2 boxes of 12",
                        OrderLine{.product = F::sugar, .quantity = 2, .unitQuantity = 24, .conversionFactor = 12}},
              std::pair{"a factor without unit quantity",
                        OrderLine{.product = F::sugar, .quantity = 2, .conversionFactor = 12}},
              std::pair{"1.5 pieces", poLine(F::sugar, 1.5)}}) {
            QTest::addRow("%s, on the server", name) << orderLine << QStringLiteral("55");
            QTest::addRow("%s, local", name) << orderLine << QString();
        }
    }
    void receivedEitherWay()
    {
        QFETCH(OrderLine, orderLine);
        QFETCH(QString, serverId);
        const auto receivedBy = [&](bool invoicing) {
            F f;
            const QString order = f.addOrder(QStringLiteral("approved"), {orderLine, poLine(F::tea, 1)}, serverId);
            if (invoicing)
                waitForTask(f.invoices().createFromPurchaseOrder(order, 0));
            else
                waitForTask(f.scope().module<PurchaseModule>().purchaseOrders().markReceived(order));
            QStringList state{
                f.value(QStringLiteral("SELECT group_concat(status || ':' || synced || ':' || updated_at) AS v "
                                       "FROM purchase_orders"))
                    .toString(),
                f.value(QStringLiteral("SELECT group_concat(id || ':' || received_quantity || ':' || synced) AS v "
                                       "FROM purchase_order_items"))
                    .toString(),
                f.value(QStringLiteral("SELECT group_concat(id || ':' || quantity || ':' || synced || ':' || "
                                       "updated_at) AS v FROM products"))
                    .toString()};
            for (const SyncQueueData &row : f.queued()) {
                if (row.entityType == purchaseorders::kindName)
                    state << QStringList{row.entityId, row.operation, row.endpoint,
                                         row.method,   row.payload,   QString::number(row.priority)}
                                 .join(u'|');
            }
            return state;
        };
        const QStringList received = receivedBy(false);
        QCOMPARE(received.size(), 4);
        QCOMPARE(receivedBy(true), received);
    }

    // An order received through its detail is invoiced once, as it stands: its goods came
    // already, so the invoice books its request and voucher alone (the request first: the
    // voucher follows it to the server).
    void aReceivedOrderIsInvoicedOnce()
    {
        F f;
        const QString order = f.addOrder(QStringLiteral("approved"), {poLine(F::tea, 2, 10, 3)}, QStringLiteral("55"));
        waitForTask(f.scope().module<PurchaseModule>().purchaseOrders().markReceived(order));
        QCOMPARE(f.stock(F::tea), 7.0);
        const qsizetype queuedBefore = f.queued().size();
        const QString id = waitForTask(f.invoices().createFromPurchaseOrder(order, 0));
        QCOMPARE(f.stock(F::tea), 7.0);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), 23.0);
        QStringList added;
        for (const SyncQueueData &row : f.queued().mid(queuedBefore))
            added << row.entityType + u' ' + QString(row.endpoint).replace(id, QStringLiteral("$id"));
        QCOMPARE(added,
                 (QStringList{"purchase_invoice /purchase/invoice/store", "voucher /vouchers",
                              "voucher /vouchers/$id/approve"}));
        QCOMPARE(f.value(QStringLiteral("SELECT status || ':' || invoice_status AS v FROM purchase_orders")).toString(),
                 QStringLiteral("received:invoiced"));
        const QString before = f.fileState();
        QCOMPARE(failureText(runTask(f.invoices().createFromPurchaseOrder(order, 0))),
                 QStringLiteral("PurchaseInvoiceException: Only approved/sent Purchase Orders can be invoiced. "
                                "Current status: received"));
        QCOMPARE(f.fileState(), before);
    }

    // What is paid with the invoice is a supplier payment out of the main cash, approved with
    // it, so the supplier is owed the rest; more than the cash holds refuses the whole
    // invoice, as the server would.
    void paidWithTheInvoice_data()
    {
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("owed");
        QTest::newRow("nothing") << 100.0 << 0.0 << false << 23.0;
        QTest::newRow("part") << 100.0 << 10.0 << false << 13.0;
        QTest::newRow("all, the whole cash") << 23.0 << 23.0 << false << 0.0;
        QTest::newRow("more than the cash holds") << 9.99 << 10.0 << true << 0.0;
    }
    void paidWithTheInvoice()
    {
        QFETCH(double, cash);
        QFETCH(double, paid);
        QFETCH(bool, refused);
        QFETCH(double, owed);
        F f;
        f.sql(QStringLiteral("UPDATE accounts SET current_balance = ? WHERE id = ?"), {cash, F::cash});
        const QString order = f.addOrder(QStringLiteral("approved"), {poLine(F::tea, 2, 10, 3)});
        const QString before = f.fileState();
        const TaskOutcome<QString> booked = runTask(f.invoices().createFromPurchaseOrder(order, paid));
        if (refused) {
            QVERIFY(booked.errorAs<CashNegativeBalanceException>());
            QCOMPARE(f.fileState(), before);
            return;
        }
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), owed);
        QCOMPARE(f.balance(F::cash), cash - paid);
        const QString payment =
            f.value(QStringLiteral("SELECT id AS v FROM vouchers WHERE description LIKE 'Payment with %'")).toString();
        QCOMPARE(payment.isEmpty(), paid == 0);
        if (paid == 0)
            return;
        const Voucher voucher = *waitForTask(f.vouchers().getById(payment));
        QCOMPARE(voucher.status, QStringLiteral("approved"));
        QCOMPARE(voucher.contactId.value(), F::supplier);
        QCOMPARE(voucher.description.value(), QStringLiteral("Payment with Purchase Invoice from PO-0007"));
        const QString narration = *voucher.description;
        QCOMPARE(voucherLines(f, payment),
                 (QStringList{QStringLiteral("%1:%2:0:%3").arg(F::payable).arg(paid).arg(narration),
                              QStringLiteral("%1:0:%2:%3").arg(F::cash).arg(paid).arg(narration)}));
    }

    // A failure at any write leaves the file as it was; booking again books one invoice.
    void failureRollsBackEverything_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("claiming the order") << QStringLiteral("BEFORE UPDATE ON purchase_orders");
        QTest::newRow("the voucher") << QStringLiteral("BEFORE INSERT ON vouchers");
        QTest::newRow("the voucher's second line")
            << QStringLiteral("BEFORE INSERT ON voucher_items WHEN (SELECT count(*) FROM voucher_items) = 1");
        QTest::newRow("the voucher's queue row") << QStringLiteral("BEFORE INSERT ON sync_queue");
        QTest::newRow("the approval's balances") << QStringLiteral("BEFORE UPDATE ON accounts");
        QTest::newRow("the approval's status") << QStringLiteral("BEFORE UPDATE OF status ON vouchers");
        QTest::newRow("the stock") << QStringLiteral("BEFORE UPDATE ON products");
        QTest::newRow("the order's receipt")
            << QStringLiteral("BEFORE INSERT ON sync_queue WHEN NEW.endpoint = '/purchase/order/approve'");
        QTest::newRow("the invoice request")
            << QStringLiteral("BEFORE INSERT ON sync_queue WHEN NEW.endpoint = '/purchase/invoice/store'");
    }
    void failureRollsBackEverything()
    {
        QFETCH(QString, trigger);
        F f;
        const QString order = f.addOrder(QStringLiteral("approved"),
                                         {poLine(F::tea, 2, 10, 3), poLine(F::sugar, 1.5, 4)}, QStringLiteral("55"));
        f.sql(QStringLiteral("CREATE TRIGGER failing %1 BEGIN SELECT RAISE(ABORT, 'disk gone'); END").arg(trigger));
        const QString before = f.fileState();
        QVERIFY(failureText(runTask(f.invoices().createFromPurchaseOrder(order, 0))).contains(u"disk gone"));
        QCOMPARE(f.fileState(), before);

        f.sql(QStringLiteral("DROP TRIGGER failing"));
        waitForTask(f.invoices().createFromPurchaseOrder(order, 0));
        QCOMPARE(f.number(QStringLiteral("SELECT count(*) AS v FROM vouchers")), 1.0);
        QCOMPARE(f.number(QStringLiteral("SELECT count(*) AS v FROM sync_queue")), 4.0);
        QCOMPARE(f.stock(F::tea), 7.0);
    }

    // A cash account among the role accounts that would go below zero refuses the booking
    // (the cash guard), leaving nothing; with the money there it books.
    void cashGuard()
    {
        F f;
        f.sql(QStringLiteral("UPDATE accounts SET code = '1119', nature = 'debit', current_balance = 20 WHERE id = ?"),
              {F::payable});
        const QString order = f.addOrder(QStringLiteral("approved"), {poLine(F::tea, 2, 15)});
        const QString before = f.fileState();
        const TaskOutcome<QString> refused = runTask(f.invoices().createFromPurchaseOrder(order, 0));
        QVERIFY(refused.errorAs<CashNegativeBalanceException>());
        QCOMPARE(f.fileState(), before);
        f.sql(QStringLiteral("UPDATE accounts SET current_balance = 30 WHERE id = ?"), {F::payable});
        waitForTask(f.invoices().createFromPurchaseOrder(order, 0));
        QCOMPARE(f.balance(F::payable), 0.0);
    }

    // The tenant takes the pushed invoice once: it keeps it with its lines and raises its
    // stock; the goods and the debt come with the device's voucher, what was paid with it with
    // the payment's own voucher, held once (no second record of it from the invoice).
    void tenantTakesThePushedInvoice()
    {
        F f;
        ServedShop shop(f);
        const QString order = f.addOrder(QStringLiteral("approved"), {poLine(F::tea, 2, 10, 3)});
        waitForTask(f.invoices().createFromPurchaseOrder(order, 5));
        shop.push();

        QCOMPARE(shop.store.count(QStringLiteral("purchase_invoices")), 1);
        const nlohmann::ordered_json invoice = shop.store.items(QStringLiteral("purchase_invoices")).begin()->second;
        QCOMPARE(dumped(invoice["supplier_id"]), QString::number(shop.supplier));
        QCOMPARE(invoice.value("total_amount", 0.0), 23.0);
        QCOMPARE(dumped(invoice["invoice_number"]), QStringLiteral("\"PI-0001\""));
        QCOMPARE(shop.store.find(QStringLiteral("products"), shop.tea)->value("quantity", 0.0), 7.0);
        QCOMPARE(shop.store.count(QStringLiteral("supplier_payments")), 0);
        // The device's voucher owes 23, the payment with the invoice settles 5 of it.
        QCOMPARE(shop.balance(shop.payable), 18.0);
        QCOMPARE(shop.balance(shop.cash), 95.0);
        QCOMPARE(shop.store.find(QStringLiteral("contacts"), shop.supplier)->value("balance", 0.0), -18.0);
    }

    // Another device invoiced the order first: the server refuses this invoice, and its
    // vouchers (the purchase and what was paid with it) never reach the books there, which
    // hold the purchase once; they wait on the device with the refused invoice.
    void anInvoiceTheServerRefusesBooksNothingThere()
    {
        F f;
        ServedShop shop(f);
        const QString order = f.addOrder(QStringLiteral("received"), {poLine(F::tea, 2, 10, 3)});
        const QString invoice = shop.invoicedElsewhereFirst(order);

        QCOMPARE(shop.store.count(QStringLiteral("purchase_invoices")), 0);
        QCOMPARE(shop.store.count(QStringLiteral("vouchers")), 0);
        QCOMPARE(shop.balance(shop.payable), 0.0);
        QCOMPARE(shop.balance(shop.cash), 100.0);
        QStringList rows;
        for (const SyncQueueData &row : f.queued())
            rows << row.entityType + u' ' + row.operation + u' ' + row.status;
        QCOMPARE(rows,
                 (QStringList{"purchase_invoice create failed", "voucher create pending", "voucher update pending",
                              "voucher create pending", "voucher update pending"}));
        QCOMPARE(f.queued().first().entityId, invoice);
    }

    // The refused invoice withdrawn: it goes from the device with what follows it (its
    // voucher and its approval, the payment made with it), nothing of them left queued (the
    // refusal kept in the sync log), and the books stand as the server holds them; its order
    // is marked to be taken as the server holds it. The supplier's balance is the server's,
    // also when the contacts were pulled while the refused invoice waited (the server's
    // balance then held the other device's invoice of the order).
    void aRefusedInvoiceIsWithdrawnWithWhatFollowsIt_data()
    {
        QTest::addColumn<bool>("pulledMeanwhile");
        QTest::newRow("no pull between") << false;
        QTest::newRow("contacts pulled while it waited") << true;
    }

    void aRefusedInvoiceIsWithdrawnWithWhatFollowsIt()
    {
        QFETCH(bool, pulledMeanwhile);
        F f;
        ServedShop shop(f);
        const QString order = f.addOrder(QStringLiteral("received"), {poLine(F::tea, 2, 10, 3)});
        const QString invoice = shop.invoicedElsewhereFirst(order);
        QCOMPARE(f.balance(F::cash), 95.0);
        QCOMPARE(f.number(QStringLiteral("SELECT balance AS v FROM contacts WHERE id = ?"), {F::supplier}), -18.0);
        if (pulledMeanwhile) {
            // The other device's invoice of the order, as the server booked it.
            shop.store.update(QStringLiteral("contacts"), shop.supplier, {{"balance", -18.0}});
            waitForTask(f.scope().dataSyncService()->pull(QStringLiteral("contact")));
            // The server's balance with the refused invoice, still on the device, on top.
            QCOMPARE(f.number(QStringLiteral("SELECT balance AS v FROM contacts WHERE id = ?"), {F::supplier}), -36.0);
        }
        RefusedChange change(nullptr, &f.scope());
        change.setRecordId(invoice);
        QTRY_VERIFY(change.withdrawable());
        QVERIFY2(change.message().contains(QStringLiteral("invoiced already")), qPrintable(change.message()));

        waitForTask(change.withdrawTask());
        QVERIFY(f.queued().isEmpty());
        QCOMPARE(f.number(QStringLiteral("SELECT COUNT(*) AS v FROM sync_archive WHERE entity_id = ?"), {invoice}),
                 1.0);
        QCOMPARE(f.number(QStringLiteral("SELECT COUNT(*) AS v FROM vouchers")), 0.0);
        QCOMPARE(f.number(QStringLiteral("SELECT COUNT(*) AS v FROM voucher_items")), 0.0);
        QCOMPARE(f.balance(F::cash), shop.balance(shop.cash));
        QCOMPARE(f.balance(F::payable), shop.balance(shop.payable));
        QCOMPARE(f.number(QStringLiteral("SELECT balance AS v FROM contacts WHERE id = ?"), {F::supplier}),
                 shop.store.find(QStringLiteral("contacts"), shop.supplier)->value("balance", 0.0));
        QCOMPARE(f.number(QStringLiteral("SELECT synced AS v FROM purchase_orders WHERE id = ?"), {order}), 1.0);
        QCOMPARE(shop.store.count(QStringLiteral("purchase_invoices")), 0);
        QCOMPARE(shop.store.count(QStringLiteral("vouchers")), 0);
    }
};

LEDROVA_TEST_MAIN(TestPurchaseInvoices)
#include "tst_purchase_invoices.moc"
