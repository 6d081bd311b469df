/*
 * Turns one amount and two accounts into a balanced two-line voucher, then creates it and, when
 * asked, approves it. Creation and approval are two separate awaited steps, so a refused approval
 * leaves a stored draft, which is removed before the refusal is thrown on to the caller.
 */
#include "features/vouchers/data/quick_voucher.h"

#include "core/documents/document_writer.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_repository.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcQuickVoucher, "ledrova.vouchers.quick")

QCoro::Task<QString> createQuickVoucher(VoucherRepository &repository, QuickVoucherInput input)
{
    if (!Money::fromDouble(input.amount).isPositive())
        throw VoucherValidationException(VoucherValidationException::Reason::AmountNotPositive);
    const std::optional<QString> description =
        input.description && !input.description->isEmpty() ? input.description : std::nullopt;
    const VoucherItemInput cashSide{.accountId = input.cashAccountId, .accountName = input.cashAccountName};
    const VoucherItemInput counter{.accountId = input.counterAccountId, .accountName = input.counterAccountName};
    const bool receipt = input.type == u"RV";
    // A receipt of 50 gives cash side debit 50 and counter account credit 50; with any type but
    // "RV" the two accounts change places.
    VoucherItemInput debited = receipt ? cashSide : counter;
    VoucherItemInput credited = receipt ? counter : cashSide;
    debited.debit = input.amount;
    credited.credit = input.amount;
    debited.description = credited.description = description;

    // Each call made before it is awaited: arguments of a call inside co_await are destroyed
    // twice by this compiler.
    auto create = repository.create(description, {debited, credited}, input.type, input.voucherDate, input.contactId);
    const QString id = co_await std::move(create);
    if (!input.approveAtOnce)
        co_return id;
    // A handler cannot contain co_await, so the refusal is kept here and the draft is withdrawn
    // after the catch block.
    std::exception_ptr refused;
    try {
        auto approve = repository.writer().apply(id, voucherkind::approveAction);
        co_await std::move(approve);
    } catch (...) {
        refused = std::current_exception();
    }
    if (refused) {
        // A failed withdrawal is only logged: the caller must still get the approval's refusal,
        // which says why nothing was booked.
        try {
            auto withdraw = repository.writer().remove(id);
            co_await std::move(withdraw);
        } catch (const std::exception &error) {
            qCWarning(lcQuickVoucher).noquote() << "QuickVoucher: the unapproved draft stays:" << error.what();
        }
        std::rethrow_exception(refused);
    }
    co_return id;
}
