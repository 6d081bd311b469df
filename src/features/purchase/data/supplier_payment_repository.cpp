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

QCoro::Task<QString> SupplierPaymentRepository::createPayment(QString supplierId, double amount,
                                                              QString paymentAccountId, QString paymentAccountName,
                                                              QDateTime date, std::optional<QString> description,
                                                              bool autoApprove)
{
    if (!Money::fromDouble(amount).isPositive())
        throw VoucherValidationException(Reason::AmountNotPositive);
    const std::optional<QString> narration = description && !description->isEmpty() ? description : std::nullopt;
    auto booking = m_database.transaction([supplierId, amount, paymentAccountId, paymentAccountName, date, narration,
                                           autoApprove, kind = &m_voucherWriter.kind(), queue = m_queue.writer(),
                                           id = newId(), now = m_clock->now()](db::Connection &connection) {
        const std::optional<Account> payable =
            AccountRepository::getDefaultAccount(connection, AccountRole::accountsPayable);
        if (!payable)
            throw VoucherValidationException(Reason::PayableAccountMissing);
        // The payable line carries the account's Arabic name when it has one, whatever
        // the language on screen.
        const QString payableName = payable->nameAr && !payable->nameAr->isEmpty() ? *payable->nameAr : payable->name;
        const QList<VoucherItemInput> lines{
            {.accountId = payable->id, .accountName = payableName, .debit = amount, .description = narration},
            {.accountId = paymentAccountId,
             .accountName = paymentAccountName,
             .credit = amount,
             .description = narration}};
        return voucherbooking::bookIn(connection, *kind, queue,
                                      {.description = narration,
                                       .items = lines,
                                       .type = QStringLiteral("PV"),
                                       .voucherDate = date,
                                       .contactId = supplierId},
                                      autoApprove, id, now);
    });
    voucherbooking::Booked booked = co_await std::move(booking);
    const QString id = booked.id;
    auto sending = voucherbooking::send(m_voucherWriter, std::move(booked));
    co_await std::move(sending);
    co_return id;
}

QCoro::Task<double> SupplierPaymentRepository::getSupplierBalance(QString supplierId)
{
    return m_database.run([id = std::move(supplierId)](db::Connection &connection) {
        return SupplierDuesRepository::supplierBalance(connection, id).toDouble();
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
    select.orderBy({vouchers.createdAt.desc(), vouchers.rowid().desc()});
    return select.watch();
}
