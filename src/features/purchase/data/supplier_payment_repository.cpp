/*
 * Turns a supplier payment into a two-line "PV" voucher and hands it on to be sent. createPayment
 * checks the amount, fills a SupplierPayment, runs bookIn inside one database transaction and,
 * once that has finished, passes the booked result to voucherbooking::send. bookIn works only on
 * the connection it is given, so a caller already inside a transaction can book the same voucher
 * there. No payment or balance is cached here: getSupplierBalance asks SupplierDuesRepository and
 * watchPayments runs a live query.
 */
#include "features/purchase/data/supplier_payment_repository.h"

#include "core/documents/document_writer.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/money.h"
#include "features/accounts/data/account_repository.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/vouchers/data/voucher_booking.h"
#include "features/vouchers/data/voucher_errors.h"

using Reason = VoucherValidationException::Reason;

SupplierPaymentRepository::SupplierPaymentRepository(AppDatabase &database, SyncQueueDao &queue,
                                                     DocumentWriter &voucherWriter, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_voucherWriter(voucherWriter),
    m_clock(std::move(clock))
{
}

voucherbooking::Booked SupplierPaymentRepository::bookIn(db::Connection &connection, const DocumentKind &voucherKind,
                                                         const SyncQueueWriter &queue, const SupplierPayment &payment,
                                                         bool approve, const QString &id, const QDateTime &now)
{
    const std::optional<Account> payable =
        AccountRepository::getDefaultAccount(connection, AccountRole::accountsPayable);
    // Thrown before any line is built, so a caller's transaction has nothing of this payment in it
    // yet.
    if (!payable)
        throw VoucherValidationException(Reason::PayableAccountMissing);
    // The payable line carries the account's Arabic name when it has one, whatever the
    // language on screen.
    const QString payableName = payable->nameAr && !payable->nameAr->isEmpty() ? *payable->nameAr : payable->name;
    // Both lines carry the same amount, so the voucher balances: a payment of 150 debits payable
    // by 150 and credits the payment account by 150.
    const QList<VoucherItemInput> lines{{.accountId = payable->id,
                                         .accountName = payableName,
                                         .debit = payment.amount,
                                         .description = payment.narration},
                                        {.accountId = payment.paymentAccountId,
                                         .accountName = payment.paymentAccountName,
                                         .credit = payment.amount,
                                         .description = payment.narration}};
    // An empty supplier id becomes no contact rather than an empty one; the dues count only
    // vouchers that name a contact.
    return voucherbooking::bookIn(
        connection, voucherKind, queue,
        {.description = payment.narration,
         .items = lines,
         .type = QStringLiteral("PV"),
         .voucherDate = payment.date,
         .contactId = payment.supplierId.isEmpty() ? std::nullopt : std::optional(payment.supplierId),
         .follows = payment.follows},
        approve, id, now);
}

QCoro::Task<QString> SupplierPaymentRepository::createPayment(QString supplierId, double amount,
                                                              QString paymentAccountId, QString paymentAccountName,
                                                              QDateTime date, std::optional<QString> description,
                                                              bool autoApprove)
{
    // The test is on the Money value, not the raw double, so an amount that converts to zero is
    // refused as well.
    if (!Money::fromDouble(amount).isPositive())
        throw VoucherValidationException(Reason::AmountNotPositive);
    SupplierPayment payment{.supplierId = std::move(supplierId),
                            .amount = amount,
                            .paymentAccountId = std::move(paymentAccountId),
                            .paymentAccountName = std::move(paymentAccountName),
                            .date = std::move(date),
                            .narration = description && !description->isEmpty() ? description : std::nullopt};
    // The lambda owns the payment, id and time, but holds only a pointer to the voucher kind, so
    // m_voucherWriter must outlive the transaction.
    auto booking = m_database.transaction([payment = std::move(payment), autoApprove, kind = &m_voucherWriter.kind(),
                                           queue = m_queue.writer(), id = newId(),
                                           now = m_clock->now()](db::Connection &connection) {
        return bookIn(connection, *kind, queue, payment, autoApprove, id, now);
    });
    voucherbooking::Booked booked = co_await std::move(booking);
    // Copied out first, because booked is moved into send on the next step. A transaction that
    // throws never gets this far, so nothing is sent for it.
    const QString id = booked.id;
    auto sending = voucherbooking::send(m_voucherWriter, std::move(booked));
    co_await std::move(sending);
    co_return id;
}

QCoro::Task<Money> SupplierPaymentRepository::getSupplierBalance(QString supplierId)
{
    // The id is moved into the lambda because this function returns the task without awaiting it,
    // and its own parameter is gone by then.
    return m_database.run([id = std::move(supplierId)](db::Connection &connection) {
        return SupplierDuesRepository::supplierBalance(connection, id);
    });
}

std::unique_ptr<db::Watch<QList<Voucher>>>
SupplierPaymentRepository::watchPayments(const std::optional<QString> &supplierId)
{
    const VouchersTable &vouchers = VouchersTable::instance();
    auto select = m_database.select(vouchers);
    select.where(vouchers.type.equals(QStringLiteral("PV")));
    if (supplierId && !supplierId->isEmpty())
        select.where(vouchers.contactId.equals(*supplierId));
    // The rowid settles the order of vouchers with the same creation time, the later stored first.
    select.orderBy({vouchers.createdAt.desc(), vouchers.rowid().desc()});
    return select.watch();
}
