/*
 * Turns a purchase order into an invoice: it computes the totals from the order's lines, books the
 * purchase in the local accounts and queues the invoice for the server. Creation runs in one
 * database transaction, in which the order is read, checked, claimed as invoiced, received if need
 * be, and its invoice, voucher and optional payment are written. The vouchers are queued as
 * followers of the invoice, tied to it by its id. takeBackRefused() walks the same tie backwards
 * when the server refuses an invoice. Broken rules are thrown as exceptions, most as
 * PurchaseInvoiceException.
 */
#include "features/purchase/data/purchase_invoice_service.h"

#include "core/db/database.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/line_tax.h"
#include "core/utils/money.h"
#include "core/utils/number_text.h"
#include "features/accounts/data/account_repository.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_vouchers.h"
#include "features/purchase/data/supplier_payment_repository.h"
#include "features/vouchers/data/voucher_booking.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const PurchaseOrderItemsTable &orderLines()
{
    return PurchaseOrderItemsTable::instance();
}

[[noreturn]] void refuse(const QString &message)
{
    throw PurchaseInvoiceException(message);
}

// Never returns an empty order: an unknown id throws, so callers use the result without a check.
PurchaseOrder requireOrder(db::Connection &connection, const QString &id)
{
    std::optional<PurchaseOrder> order = connection.select(PurchaseOrdersTable::instance())
                                             .where(PurchaseOrdersTable::instance().id.equals(id))
                                             .getSingleOrNull();
    if (!order)
        refuse(QStringLiteral("Purchase Order not found"));
    return std::move(*order);
}

[[noreturn]] void refuseStatus(const QString &status)
{
    purchaseorders::refuse(purchaseorders::invoiceAction, status);
}

struct Product
{
    QString name;
    std::optional<QString> serverId;
    std::optional<QString> nameAr;
};

// Read once per order line: one prepared statement read by place, not a query built each time.
std::optional<Product> productOf(db::Connection &connection, const QString &id)
{
    std::optional<Product> product;
    connection.query(QStringLiteral("SELECT name, server_id, name_ar FROM products WHERE id = ?"), db::sqlValues(id),
                     [&product](sqlite3_stmt *statement) {
                         // Cells are read by position, so the indexes 0, 1 and 2 must keep the
                         // order of the SELECT's columns. The callback doesn't run when no row
                         // matches, which leaves the product empty.
                         const db::cells::StatementCells cells{statement, 0};
                         product = Product{db::cells::readAt<QString>(cells, 0).value_or(QString()),
                                           db::cells::readAt<QString>(cells, 1), db::cells::readAt<QString>(cells, 2)};
                     });
    return product;
}

std::optional<Contact> contactOf(db::Connection &connection, const QString &id)
{
    // An order may have no supplier, held as an empty id. That and an id with no contact both give
    // no contact, which callers must allow for.
    if (id.isEmpty())
        return std::nullopt;
    const ContactsTable &contacts = ContactsTable::instance();
    return connection.select(contacts).where(contacts.id.equals(id)).getSingleOrNull();
}

// The order's invoice: its summary, the order lines it was made of (stored order) and the
// products' server ids (none for a product that is gone or not on the server yet).
struct Invoice
{
    PurchaseInvoiceSummary summary;
    QList<PurchaseOrderItem> stored;
    // Runs parallel to the summary's lines: the entry at index i belongs to line i, and
    // invoicePayload() relies on that.
    QList<std::optional<QString>> productServerIds;
    // The totals are kept as Money beside the summary's doubles, so that the voucher and the paid
    // amount check work on exact sums.
    Money subtotal;
    Money tax;
};

// Used both for showing the summary and for booking, so the figures shown and the figures booked
// come from the same sums and the same refusals.
Invoice invoiceOf(db::Connection &connection, const PurchaseOrder &order)
{
    Invoice invoice;
    invoice.summary.poNumber = order.poNumber;
    invoice.summary.orderDate = order.date;
    if (const std::optional<Contact> supplier = contactOf(connection, order.supplierId)) {
        invoice.summary.supplierName = supplier->name;
        invoice.summary.supplierNameAr = supplier->nameAr;
    }
    // Sorting by rowid gives the lines in a fixed order, so the summary and the payload list them
    // alike.
    invoice.stored = connection.select(orderLines())
                         .where(orderLines().purchaseOrderId.equals(order.id))
                         .orderBy({orderLines().rowid().asc()})
                         .get();
    if (invoice.stored.isEmpty())
        refuse(QStringLiteral("Purchase Order has no items"));
    for (const PurchaseOrderItem &line : std::as_const(invoice.stored)) {
        // Both checks come before any arithmetic on the line. A quantity of 0 is refused, while a
        // unit price of 0 passes, as for goods given free. One bad line refuses the whole invoice.
        if (line.quantity < 1)
            refuse(QStringLiteral("Invalid quantity (%1) for product %2")
                       .arg(plainNumberText(line.quantity), line.productId));
        if (line.unitPrice < 0)
            refuse(QStringLiteral("Invalid unit price (%1) for product %2")
                       .arg(plainNumberText(line.unitPrice), line.productId));
        const std::optional<Product> product = productOf(connection, line.productId);
        const double amount = line.quantity * line.unitPrice;
        // Each line is turned into Money before it is added, so the subtotal is the sum of the
        // line amounts as billed. Quantity 3 at 2.50 with a tax of 1.20 gives 7.50 billed and a
        // line total of 8.70; the 7.50 goes to the subtotal and the 1.20 to the tax.
        const Money billed = Money::fromDouble(amount);
        const Money tax = Money::fromDouble(line.tax);
        // A product that is gone doesn't stop the invoice: its id stands in for the name. The
        // order line stores the tax as an amount, so the rate is worked out from it and the line's
        // amount before tax.
        invoice.summary.lines.append({.productId = line.productId,
                                      .productName = product ? product->name : line.productId,
                                      .productNameAr = product ? product->nameAr : std::nullopt,
                                      .quantity = line.quantity,
                                      .unitPrice = line.unitPrice,
                                      .taxRate = linetax::rateOf(line.tax, amount),
                                      .taxAmount = line.tax,
                                      .lineTotal = (billed + tax).toDouble()});
        invoice.productServerIds.append(product ? product->serverId : std::nullopt);
        invoice.subtotal += billed;
        invoice.tax += tax;
    }
    invoice.summary.subtotal = invoice.subtotal.toDouble();
    invoice.summary.taxTotal = invoice.tax.toDouble();
    invoice.summary.grandTotal = (invoice.subtotal + invoice.tax).toDouble();
    invoice.summary.itemCount = int(invoice.stored.size());
    return invoice;
}

// The voucher's lines: inventory (when there are goods), VAT input (when there is tax) and
// accounts payable, in that order; the accounts found by role, VAT input also by code "16".
QList<VoucherItemInput> voucherLines(db::Connection &connection, const Invoice &invoice, const QString &description)
{
    // The inventory and payable accounts are required up front, even when the goods come to zero
    // and the inventory line is left out.
    const std::optional<Account> inventory = AccountRepository::getDefaultAccount(connection, AccountRole::inventory);
    if (!inventory)
        refuse(QStringLiteral("Default inventory account not found. Please configure account defaults."));
    const std::optional<Account> payable =
        AccountRepository::getDefaultAccount(connection, AccountRole::accountsPayable);
    if (!payable)
        refuse(QStringLiteral("Default accounts payable account not found. Please configure account defaults."));
    // A missing VAT account isn't refused yet, since an invoice without tax doesn't need one. The
    // refusal comes below, once there is tax to book.
    std::optional<Account> vatInput = AccountRepository::getDefaultAccount(connection, AccountRole::vatInput);
    if (!vatInput)
        vatInput = AccountRepository::getByCode(connection, QStringLiteral("16"));

    const QString dash = QStringLiteral(" \u2014 ");
    QList<VoucherItemInput> lines;
    if (invoice.subtotal.isPositive())
        lines.append({.accountId = inventory->id,
                      .accountName = inventory->name,
                      .debit = invoice.subtotal.toDouble(),
                      .description = description + dash + QStringLiteral("Inventory")});
    if (invoice.tax.isPositive()) {
        if (!vatInput)
            refuse(
                QStringLiteral("VAT Input account not found. Please configure vat_input default or account code 16."));
        lines.append({.accountId = vatInput->id,
                      .accountName = vatInput->name,
                      .debit = invoice.tax.toDouble(),
                      .description = description + dash + QStringLiteral("VAT Input")});
    }
    // The credit equals the two debits together, which keeps the voucher balanced: goods of 100
    // and tax of 15 are debited apart and 115 is credited to the supplier's side. What is paid at
    // once isn't taken off here, as it gets its own voucher.
    lines.append({.accountId = payable->id,
                  .accountName = payable->name,
                  .credit = (invoice.subtotal + invoice.tax).toDouble(),
                  .description = description});
    return lines;
}

// The order is marked invoiced only while it is not: a second invoice of it is refused.
void claimInvoice(db::Connection &connection, const PurchaseOrder &order)
{
    // Test and change are one statement, so the count of changed rows tells whether this call made
    // the claim. No table is named to rawUpdate(); the change is announced below for this one row
    // instead.
    const int claimed = connection.rawUpdate(
        QStringLiteral("UPDATE purchase_orders SET invoice_status = ? WHERE id = ? AND invoice_status <> ?"),
        db::sqlValues(purchaseorders::invoiced, order.id, purchaseorders::invoiced), {});
    // The order is read again so that the refusal names its status as it is now. Should the order
    // be gone, requireOrder() throws its own message first.
    if (claimed != 1)
        refuseStatus(requireOrder(connection, order.id).status);
    connection.notifyRowWritten(QString::fromLatin1(PurchaseOrdersSchema::name.data()), order.id);
}

// What is paid with the invoice leaves the main cash; the server refuses more than the
// invoice's total, and the cash guard more than the cash holds.
SupplierPayment paymentWith(db::Connection &connection, const PurchaseOrder &order, const Invoice &invoice, Money paid,
                            const QString &description, const QString &invoiceId, const QDateTime &now)
{
    // Compared as Money, not as doubles, so paying exactly the total passes: with a total of 115,
    // 115 is taken and 115.01 refused.
    if (paid > invoice.subtotal + invoice.tax)
        refuse(QStringLiteral("Paid amount cannot be more than the invoice's total"));
    const std::optional<Account> cash = AccountRepository::getDefaultAccount(connection, AccountRole::mainCash);
    if (!cash)
        refuse(QStringLiteral("Default cash account not found. Please configure account defaults."));
    // The payment follows the invoice, not the invoice's voucher; takeBackRefused() finds it by
    // this record.
    return {.supplierId = order.supplierId,
            .amount = paid.toDouble(),
            .paymentAccountId = cash->id,
            .paymentAccountName = cash->name,
            .date = now,
            .narration = QStringLiteral("Payment with ") + description,
            .follows = FollowedRecord{PurchaseInvoiceService::entityType, invoiceId}};
}

// The invoice as the server takes it. An order or supplier the server does not know yet is
// named by its local id, which the push resolves once it has been created there. What was
// paid with it travels in the payment's own voucher, never here as "paid_amount": a server
// that books a paid amount would else hold the payment twice.
QString invoicePayload(const PurchaseOrder &order, const std::optional<Contact> &supplier, const Invoice &invoice)
{
    Json items = Json::array();
    for (qsizetype i = 0; i < invoice.summary.lines.size(); ++i) {
        const PurchaseInvoiceLineItem &line = invoice.summary.lines.at(i);
        // The product's server id is sent when there is one, else its local id. The index pairs
        // the line with its entry in productServerIds.
        items.push_back({{"product_id", PayloadIdResolver::wireValueOr(invoice.productServerIds.at(i), line.productId)},
                         {"quantity", line.quantity},
                         {"unit_price", line.unitPrice},
                         {"tax_rate", line.taxRate},
                         {"tax_amount", line.taxAmount},
                         {"line_total", line.lineTotal}});
    }
    Json body{{"purchase_order_id", PayloadIdResolver::wireValueOr(order.serverId, order.id)}};
    // Without a known supplier the key is left out altogether, not sent as null or empty.
    if (supplier)
        body["supplier_id"] = PayloadIdResolver::wireValueOr(supplier->serverId, supplier->id);
    body["items"] = std::move(items);
    body["payment_method"] = "cash";
    return QString::fromStdString(body.dump());
}

} // namespace

PurchaseInvoiceException::PurchaseInvoiceException(const QString &message) :
    AppError(message, message),
    m_textForm((QStringLiteral("PurchaseInvoiceException: ") + message).toUtf8())
{
}

PurchaseInvoiceService::PurchaseInvoiceService(AppDatabase &database, SyncQueueDao &queue,
                                               DocumentWriter &voucherWriter, DocumentWriter &orderWriter,
                                               std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_voucherWriter(voucherWriter),
    m_orderWriter(orderWriter),
    m_clock(std::move(clock))
{
}

void PurchaseInvoiceService::takeBackRefused(db::Connection &connection, const DocumentKind &voucherKind,
                                             const QString &invoiceId, const QString &payload)
{
    // The vouchers queued to follow the invoice: its own (of its id) and a payment's.
    QStringList following{invoiceId};
    // The follow record sits inside each queued payload under followsKey. json_valid() is there
    // because json_extract() raises an error on malformed text, which would fail the whole query.
    for (const db::QueryRow &row : connection.rawSelect(
             QStringLiteral(
                 "SELECT DISTINCT entity_id FROM sync_queue WHERE json_valid(payload) AND "
                 "json_extract(payload, '$.%1.entity_type') = ? AND json_extract(payload, '$.%1.entity_id') = ?")
                 .arg(QLatin1StringView(PayloadIdResolver::followsKey)),
             db::sqlValues(entityType, invoiceId))) {
        const QString id = row.read<QString>(QStringLiteral("entity_id"));
        // The invoice's own voucher bears the invoice's id and also follows it, so the query can
        // return the id already in the list. Without this test it would be taken back twice.
        if (!following.contains(id))
            following.append(id);
    }
    for (const QString &voucher : std::as_const(following))
        DocumentWriter::takeBackUnsent(connection, voucherKind, voucher);

    // Parsing with exceptions off gives a discarded value for a broken payload. That isn't an
    // object, so no order is found and the work ends after the vouchers were taken back.
    const Json request = Json::parse(payload.toStdString(), nullptr, false);
    const Json *order =
        request.is_object() && request.contains("purchase_order_id") ? &request["purchase_order_id"] : nullptr;
    if (!order)
        return;
    // The payload names the order by server id or by local id, and the id may be a JSON string or
    // a number. A string is read bare, since dump() would put quotes around it; a number such as
    // 42 becomes "42". The statements below therefore match the one value against both id columns.
    const QString orderId = QString::fromStdString(order->is_string() ? order->get<std::string>() : order->dump());
    // The order's receipt the invoice made, refused as the server holds the order received by
    // another device's invoice, goes with it: the goods came once, so did their stock.
    for (const db::QueryRow &row : connection.rawSelect(
             QStringLiteral("SELECT q.id AS id FROM sync_queue q JOIN purchase_orders o ON o.id = q.entity_id "
                            "WHERE (o.id = ?1 OR o.server_id = ?1) AND q.entity_type = ?2 AND q.endpoint = ?3 AND "
                            "q.status = ?4"),
             db::sqlValues(orderId, purchaseorders::kindName, purchaseorders::approvePath, SyncQueueDao::failed)))
        SyncQueueDao::archive(connection, row.read<qint64>(QStringLiteral("id")));
    // Clears the order's unsynced mark, whichever of the two ids the payload carried. The table is
    // named so that its watchers hear of the change.
    connection.rawUpdate(QStringLiteral("UPDATE purchase_orders SET synced = 1 WHERE id = ?1 OR server_id = ?1"),
                         db::sqlValues(orderId), {QString::fromLatin1(PurchaseOrdersSchema::name.data())});
}

// Reads without claiming or writing. It doesn't look at the order's status, so an order already
// invoiced can still be summarised, but missing or invalid lines throw just as they do on
// creation.
QCoro::Task<PurchaseInvoiceSummary> PurchaseInvoiceService::getInvoiceSummary(QString purchaseOrderId)
{
    auto reading = m_database.run([id = std::move(purchaseOrderId)](db::Connection &connection) {
        return invoiceOf(connection, requireOrder(connection, id)).summary;
    });
    co_return co_await std::move(reading);
}

QCoro::Task<QString> PurchaseInvoiceService::createFromPurchaseOrder(QString purchaseOrderId, double paidAmount)
{
    // One id serves both the queued invoice and its voucher, and it is what the caller gets back.
    // takeBackRefused() depends on this when it takes the invoice's id for a voucher's.
    const QString voucherId = newId();
    // The ids and the time are fixed before the transaction starts, so the receipt, the voucher
    // and the payment all bear the same moment.
    auto booking = m_database.transaction([id = std::move(purchaseOrderId), paid = Money::fromDouble(paidAmount),
                                           voucherKind = &m_voucherWriter.kind(), orderKind = &m_orderWriter.kind(),
                                           queue = m_queue.writer(), voucherId, paymentId = newId(),
                                           now = m_clock->now()](db::Connection &connection) {
        // The order is read inside the transaction, so the status check, the totals and the claim
        // work on the same state.
        const PurchaseOrder order = requireOrder(connection, id);
        if (!purchaseorders::invoiceable(order.status, order.invoiceStatus))
            refuseStatus(order.status);
        const Invoice invoice = invoiceOf(connection, order);
        const QString description =
            purchasevouchers::invoicePrefix + (order.poNumber.isEmpty() ? order.id : order.poNumber);
        // Built before the first write, so a missing account is refused while the order is still
        // untouched.
        const QList<VoucherItemInput> lines = voucherLines(connection, invoice, description);

        claimInvoice(connection, order);
        // Stays empty when the goods were received earlier, in which case receiving isn't applied
        // again and the stock isn't counted twice.
        std::optional<ImmediatePush::Committed> receipt;
        // An order not received yet is received by its invoice, as its own receipt receives it.
        if (order.status != purchaseorders::received)
            receipt =
                DocumentWriter::applyIn(connection, *orderKind, queue, order.id, purchaseorders::invoiceAction, now);
        queuedrecord::enqueue(
            queue, connection,
            queuedrecord::creation(entityType, voucherId, storePath,
                                   invoicePayload(order, contactOf(connection, order.supplierId), invoice)));
        // The books follow the invoice to the server: its vouchers go once the server took
        // it, and never when it refused it (another device invoiced the order first), so the
        // server holds a purchase once.
        const FollowedRecord invoiceRecord{entityType, voucherId};
        // The contact is left unset for an order without a supplier, not set to an empty id.
        // Booking under voucherId gives the voucher the invoice's own id.
        voucherbooking::bookIn(
            connection, *voucherKind, queue,
            {.description = description,
             .items = lines,
             .type = purchasevouchers::type,
             .voucherDate = now,
             .contactId = order.supplierId.isEmpty() ? std::nullopt : std::optional(order.supplierId),
             .follows = invoiceRecord},
            true, voucherId, now);
        // Zero or less means nothing was paid and no payment is booked. With 40 paid on a total of
        // 115, the invoice's voucher still credits 115 and a second voucher pays 40 of it from the
        // main cash.
        if (paid.isPositive())
            SupplierPaymentRepository::bookIn(
                connection, *voucherKind, queue,
                paymentWith(connection, order, invoice, paid, description, voucherId, now), true, paymentId, now);
        return receipt;
    });
    // The booking is awaited before anything is sent: a refusal throws here, and a receipt reaches
    // the server only after the local books hold it. The invoice and its vouchers aren't sent from
    // here; they wait in the sync queue.
    std::optional<ImmediatePush::Committed> receipt = co_await std::move(booking);
    auto receiving = m_orderWriter.send(std::move(receipt));
    co_await std::move(receiving);
    co_return voucherId;
}
