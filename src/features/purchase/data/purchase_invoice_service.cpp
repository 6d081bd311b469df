#include "features/purchase/data/purchase_invoice_service.h"

#include "core/db/database.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/money.h"
#include "core/utils/number_text.h"
#include "features/accounts/data/account_repository.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/vouchers/data/voucher_booking.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const QStringList &invoiceableStatuses()
{
    static const QStringList statuses{purchaseorders::approved, QStringLiteral("sent"), QStringLiteral("partial")};
    return statuses;
}

const PurchaseOrdersTable &orders()
{
    return PurchaseOrdersTable::instance();
}

const PurchaseOrderItemsTable &orderLines()
{
    return PurchaseOrderItemsTable::instance();
}

[[noreturn]] void refuse(const QString &message)
{
    throw PurchaseInvoiceException(message);
}

PurchaseOrder requireOrder(db::Connection &connection, const QString &id)
{
    std::optional<PurchaseOrder> order = connection.select(orders()).where(orders().id.equals(id)).getSingleOrNull();
    if (!order)
        refuse(QStringLiteral("Purchase Order not found"));
    return std::move(*order);
}

[[noreturn]] void refuseStatus(const QString &status)
{
    refuse(QStringLiteral("Only approved/sent Purchase Orders can be invoiced. Current status: ") + status);
}

struct Product
{
    QString name;
    std::optional<QString> serverId;
};

// Read once per order line: one prepared statement read by place, not a query built each time.
std::optional<Product> productOf(db::Connection &connection, const QString &id)
{
    std::optional<Product> product;
    connection.query(QStringLiteral("SELECT name, server_id FROM products WHERE id = ?"), db::sqlValues(id),
                     [&product](sqlite3_stmt *statement) {
                         const db::cells::StatementCells cells{statement, 0};
                         product = Product{db::cells::readAt<QString>(cells, 0).value_or(QString()),
                                           db::cells::readAt<QString>(cells, 1)};
                     });
    return product;
}

std::optional<Contact> contactOf(db::Connection &connection, const QString &id)
{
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
    QList<std::optional<QString>> productServerIds;
    Money subtotal;
    Money tax;
};

Invoice invoiceOf(db::Connection &connection, const PurchaseOrder &order)
{
    Invoice invoice;
    invoice.summary.poNumber = order.poNumber;
    invoice.summary.orderDate = order.date;
    if (const std::optional<Contact> supplier = contactOf(connection, order.supplierId))
        invoice.summary.supplierName = supplier->name;
    invoice.stored = connection.select(orderLines())
                         .where(orderLines().purchaseOrderId.equals(order.id))
                         .orderBy({orderLines().rowid().asc()})
                         .get();
    if (invoice.stored.isEmpty())
        refuse(QStringLiteral("Purchase Order has no items"));
    for (const PurchaseOrderItem &line : std::as_const(invoice.stored)) {
        if (line.quantity < 1)
            refuse(QStringLiteral("Invalid quantity (%1) for product %2")
                       .arg(plainNumberText(line.quantity), line.productId));
        if (line.unitPrice < 0)
            refuse(QStringLiteral("Invalid unit price (%1) for product %2")
                       .arg(plainNumberText(line.unitPrice), line.productId));
        const std::optional<Product> product = productOf(connection, line.productId);
        const double amount = line.quantity * line.unitPrice;
        const Money billed = Money::fromDouble(amount);
        const Money tax = Money::fromDouble(line.tax);
        invoice.summary.lines.append({.productId = line.productId,
                                      .productName = product ? product->name : line.productId,
                                      .quantity = line.quantity,
                                      .unitPrice = line.unitPrice,
                                      .taxRate = amount > 0 ? line.tax / amount * 100 : 0.0,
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
    const std::optional<Account> inventory = AccountRepository::getDefaultAccount(connection, AccountRole::inventory);
    if (!inventory)
        refuse(QStringLiteral("Default inventory account not found. Please configure account defaults."));
    const std::optional<Account> payable =
        AccountRepository::getDefaultAccount(connection, AccountRole::accountsPayable);
    if (!payable)
        refuse(QStringLiteral("Default accounts payable account not found. Please configure account defaults."));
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
    lines.append({.accountId = payable->id,
                  .accountName = payable->name,
                  .credit = (invoice.subtotal + invoice.tax).toDouble(),
                  .description = description});
    return lines;
}

// Stock arrives in base units: the line's unit quantity when stored, else its quantity
// times its conversion factor (2 boxes of 12 are 24). A product that is gone is skipped.
void raiseStock(db::Connection &connection, const QList<PurchaseOrderItem> &lines, const QDateTime &now)
{
    const QStringList touched{QString::fromLatin1(ProductsSchema::name.data())};
    for (const PurchaseOrderItem &line : lines) {
        const double arriving = line.unitQuantity.value_or(line.quantity * line.conversionFactor.value_or(1.0));
        connection.rawUpdate(
            QStringLiteral("UPDATE products SET quantity = quantity + ?, synced = 0, updated_at = ? WHERE id = ?"),
            db::sqlValues(arriving, now, line.productId), touched);
    }
}

// The order goes to "received" only from a status it can be invoiced in.
void claimOrder(db::Connection &connection, const PurchaseOrder &order)
{
    const int claimed = connection.rawUpdate(
        QStringLiteral("UPDATE purchase_orders SET status = ? WHERE id = ? AND status IN (?, ?, ?)"),
        db::sqlValues(purchaseorders::received, order.id, invoiceableStatuses().at(0), invoiceableStatuses().at(1),
                      invoiceableStatuses().at(2)),
        {});
    if (claimed != 1)
        refuseStatus(requireOrder(connection, order.id).status);
    connection.notifyRowWritten(QString::fromLatin1(PurchaseOrdersSchema::name.data()), order.id);
}

Json wireId(const std::optional<QString> &serverId, const QString &localId)
{
    return serverId && !serverId->isEmpty() ? PayloadIdResolver::wireValue(*serverId) : Json(localId.toStdString());
}

// The invoice as the server takes it. An order or supplier the server does not know yet is
// named by its local id, which the push resolves once it has been created there.
QString invoicePayload(const PurchaseOrder &order, const std::optional<Contact> &supplier, const Invoice &invoice,
                       double paidAmount)
{
    Json items = Json::array();
    for (qsizetype i = 0; i < invoice.summary.lines.size(); ++i) {
        const PurchaseInvoiceLineItem &line = invoice.summary.lines.at(i);
        items.push_back({{"product_id", wireId(invoice.productServerIds.at(i), line.productId)},
                         {"quantity", line.quantity},
                         {"unit_price", line.unitPrice},
                         {"tax_rate", line.taxRate},
                         {"tax_amount", line.taxAmount},
                         {"line_total", line.lineTotal}});
    }
    Json body{{"purchase_order_id", wireId(order.serverId, order.id)}};
    if (supplier)
        body["supplier_id"] = wireId(supplier->serverId, supplier->id);
    body["items"] = std::move(items);
    if (paidAmount > 0)
        body["paid_amount"] = paidAmount;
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
                                               DocumentWriter &voucherWriter, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_voucherWriter(voucherWriter),
    m_clock(std::move(clock))
{
}

QCoro::Task<PurchaseInvoiceSummary> PurchaseInvoiceService::getInvoiceSummary(QString purchaseOrderId)
{
    auto reading = m_database.run([id = std::move(purchaseOrderId)](db::Connection &connection) {
        return invoiceOf(connection, requireOrder(connection, id)).summary;
    });
    co_return co_await std::move(reading);
}

QCoro::Task<QString> PurchaseInvoiceService::createFromPurchaseOrder(QString purchaseOrderId, double paidAmount)
{
    auto booking = m_database.transaction([id = std::move(purchaseOrderId), paidAmount, kind = &m_voucherWriter.kind(),
                                           queue = m_queue.writer(), voucherId = newId(),
                                           now = m_clock->now()](db::Connection &connection) {
        const PurchaseOrder order = requireOrder(connection, id);
        if (!invoiceableStatuses().contains(order.status))
            refuseStatus(order.status);
        const Invoice invoice = invoiceOf(connection, order);
        const QString description =
            QStringLiteral("Purchase Invoice from ") + (order.poNumber.isEmpty() ? order.id : order.poNumber);
        const QList<VoucherItemInput> lines = voucherLines(connection, invoice, description);

        claimOrder(connection, order);
        voucherbooking::Booked booked = voucherbooking::bookIn(
            connection, *kind, queue,
            {.description = description,
             .items = lines,
             .type = QStringLiteral("PV"),
             .voucherDate = now,
             .contactId = order.supplierId.isEmpty() ? std::nullopt : std::optional(order.supplierId)},
            true, voucherId, now);
        raiseStock(connection, invoice.stored, now);

        if (order.serverId && !order.serverId->isEmpty()) {
            queue.enqueue(connection,
                          {.entityType = purchaseorders::kindName,
                           .entityId = order.id,
                           .operation = QStringLiteral("update"),
                           .endpoint = purchaseorders::approvePath,
                           .method = QStringLiteral("POST"),
                           .payload = QString::fromStdString(Json{{"id", PayloadIdResolver::wireValue(*order.serverId)},
                                                                  {"status", purchaseorders::received.toStdString()}}
                                                                 .dump())});
        }
        queue.enqueue(connection,
                      {.entityType = entityType,
                       .entityId = voucherId,
                       .operation = SyncQueueDao::createOperation,
                       .endpoint = storePath,
                       .method = QStringLiteral("POST"),
                       .payload = invoicePayload(order, contactOf(connection, order.supplierId), invoice, paidAmount)});
        return booked;
    });
    voucherbooking::Booked booked = co_await std::move(booking);
    const QString voucherId = booked.id;
    auto sending = voucherbooking::send(m_voucherWriter, std::move(booked));
    co_await std::move(sending);
    co_return voucherId;
}
