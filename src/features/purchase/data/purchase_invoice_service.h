#pragma once

#include "core/utils/app_error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class DocumentWriter;
class SyncQueueDao;
struct DocumentKind;
namespace db {
class Connection;
}

// An invoice refused before anything was written. The message is English only and shown as
// it is in both languages; what() is "PurchaseInvoiceException: " and the message.
class PurchaseInvoiceException : public AppError
{
public:
    explicit PurchaseInvoiceException(const QString &message);

    const QString &message() const { return messageEn(); }
    const char *what() const noexcept override { return m_textForm.constData(); }

private:
    QByteArray m_textForm;
};

// One order line as the invoice bills it: in the unit chosen on the order, without its
// discount. Amounts agree to the cent with the summary's totals.
struct PurchaseInvoiceLineItem
{
    QString productId;
    QString productName; // the product id when the product is gone
    std::optional<QString> productNameAr;
    double quantity = 0;
    double unitPrice = 0;
    double taxRate = 0; // percent of quantity × unit price; 0 when that is not above 0
    double taxAmount = 0;
    double lineTotal = 0;
};

struct PurchaseInvoiceSummary
{
    std::optional<QString> poNumber;
    std::optional<QString> supplierName;
    std::optional<QString> supplierNameAr;
    std::optional<QDateTime> orderDate;
    QList<PurchaseInvoiceLineItem> lines;
    double subtotal = 0;
    double taxTotal = 0;
    double grandTotal = 0;
    int itemCount = 0;
};

// Turns a purchase order into its invoice, once (purchaseorders::invoiceable): a "PV"
// voucher that debits inventory and VAT input and credits accounts payable, approved; an
// order not received yet received by the purchase order's own step (stock raised in base
// units, its receipt queued); what was paid with it booked as a supplier payment out of the
// main cash, approved, and sent as that payment's own voucher (the invoice's request names no
// paid amount, so a server holds the payment once); and the invoice queued for the server.
// All of it is one transaction,
// checked first as the server checks it (a paid amount above the total, or above what the
// cash holds, is refused): a refusal or a failure anywhere leaves nothing behind, and the
// order is claimed by a conditional update of its invoicing state, so it is invoiced once.
class PurchaseInvoiceService
{
public:
    static inline const QString entityType = QStringLiteral("purchase_invoice");
    static inline const QString storePath = QStringLiteral("/purchase/invoice/store");

    PurchaseInvoiceService(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &voucherWriter,
                           DocumentWriter &orderWriter, std::shared_ptr<Clock> clock);

    // Reads only. Throws PurchaseInvoiceException.
    QCoro::Task<PurchaseInvoiceSummary> getInvoiceSummary(QString purchaseOrderId);
    // Gives the local id of the invoice's voucher. `paidAmount` (0: none) is paid out of the
    // main cash with it. Throws PurchaseInvoiceException and the voucher engine's refusals.
    QCoro::Task<QString> createFromPurchaseOrder(QString purchaseOrderId, double paidAmount);

    // An invoice the server refused for good, withdrawn, in the withdrawal's transaction (its
    // queue row already archived): what follows it taken off the device (its voucher, its
    // approval, a payment made with it, each with what it booked, and their waiting rows), and
    // its order marked synced, so the next pull of the orders gives it as the server holds it.
    // `payload`: the invoice's request.
    static void takeBackRefused(db::Connection &connection, const DocumentKind &voucherKind, const QString &invoiceId,
                                const QString &payload);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    DocumentWriter &m_voucherWriter;
    DocumentWriter &m_orderWriter;
    std::shared_ptr<Clock> m_clock;
};
