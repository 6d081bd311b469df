#pragma once

#include "core/db/database.h"
#include "core/db/tables/vouchers_table.h"
#include "core/utils/money.h"

#include <QDateTime>

#include <memory>
#include <optional>

#include "features/vouchers/data/voucher_booking.h"

class Clock;
class DocumentWriter;
class SyncQueueDao;

// One payment to a supplier as it is booked.
struct SupplierPayment
{
    QString supplierId;
    double amount = 0;
    QString paymentAccountId;
    QString paymentAccountName;
    QDateTime date;
    std::optional<QString> narration;
    // What it follows to the server: a payment made with a purchase invoice goes once the
    // invoice was taken.
    std::optional<FollowedRecord> follows = {};
};

// Payments to suppliers, booked by the voucher engine as "PV" vouchers naming the supplier:
// accounts payable debited, the cash, bank or petty-cash account the money left from
// credited. Approved in the same call only when asked; a draft does not lower the dues.
class SupplierPaymentRepository
{
public:
    SupplierPaymentRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &voucherWriter,
                              std::shared_ptr<Clock> clock);

    // Gives the voucher's local id. Refuses an amount not above 0 and a chart without an
    // accounts-payable account (VoucherValidationException), writing nothing. The voucher and
    // its approval are one transaction: an approval refused at once (the cash guard) leaves
    // no payment behind, so saving again books one, not two. `description` empty: none.
    QCoro::Task<QString> createPayment(QString supplierId, double amount, QString paymentAccountId,
                                       QString paymentAccountName, QDateTime date, std::optional<QString> description,
                                       bool autoApprove);
    // Credits less debits of the supplier's counted accounts-payable lines (as the dues count
    // them); 0 without an accounts-payable account.
    QCoro::Task<Money> getSupplierBalance(QString supplierId);
    // Every "PV" voucher (invoices too), of the contact when given and not empty, newest
    // created first; follows every change of the vouchers.
    std::unique_ptr<db::Watch<QList<Voucher>>> watchPayments(const std::optional<QString> &supplierId);

    // The payment's voucher booked in the caller's transaction (voucherbooking::bookIn): a
    // chart without an accounts-payable account refuses it. What a purchase invoice paid
    // with is booked the same way.
    static voucherbooking::Booked bookIn(db::Connection &connection, const DocumentKind &voucherKind,
                                         const SyncQueueWriter &queue, const SupplierPayment &payment, bool approve,
                                         const QString &id, const QDateTime &now);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    DocumentWriter &m_voucherWriter;
    std::shared_ptr<Clock> m_clock;
};
