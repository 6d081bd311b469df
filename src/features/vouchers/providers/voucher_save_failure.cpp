/*
 * Picks the message for a failed save by the error's dynamic type, going from the specific cases
 * down to a general one.
 */
#include "features/vouchers/providers/voucher_save_failure.h"

#include "features/vouchers/data/voucher_errors.h"

#include <QCoreApplication>

QString voucherSaveFailureText(const std::exception &error, const ScopeOf &scope)
{
    if (dynamic_cast<const VoucherUnbalancedException *>(&error))
        return QCoreApplication::translate("VoucherSave", "Voucher must be balanced (debit = credit)");
    if (dynamic_cast<const CashNegativeBalanceException *>(&error))
        return QCoreApplication::translate("VoucherSave", "Cash account balance cannot go negative");
    const QString text = scope.errorText(error);
    // An engine refusal is shown by its message alone, without the "Failed to save voucher"
    // prefix.
    if (dynamic_cast<const VoucherValidationException *>(&error))
        return text;
    return QCoreApplication::translate("VoucherSave", "Failed to save voucher") + QStringLiteral(": ") + text;
}
