#include "features/vouchers/data/voucher_errors.h"

#include "core/utils/number_text.h"

VoucherEngineError::VoucherEngineError(const QString &textForm, QString messageEn, QString messageAr) :
    AppError(std::move(messageEn), std::move(messageAr)),
    m_textForm(textForm.toUtf8())
{
}

namespace {

struct Message
{
    const char16_t *en;
    const char16_t *ar;
};

Message messageOf(VoucherValidationException::Reason reason)
{
    using Reason = VoucherValidationException::Reason;
    switch (reason) {
    case Reason::NoItemsGiven:
        return {u"Voucher must have at least one item", u"يجب أن يحتوي القيد على بند واحد على الأقل"};
    case Reason::TotalNotPositive:
        return {u"Voucher total amount must be > 0", u"يجب أن يكون إجمالي القيد أكبر من صفر"};
    case Reason::NotFound:
        return {u"Voucher not found", u"القيد غير موجود"};
    case Reason::ApproveNotDraft:
        return {u"Only draft vouchers can be approved", u"لا يمكن اعتماد إلا القيود المسودة"};
    case Reason::ReverseNotApproved:
        return {u"Only approved vouchers can be reversed", u"لا يمكن عكس إلا القيود المعتمدة"};
    case Reason::DeleteNotDraft:
        return {u"Only draft vouchers can be deleted", u"لا يمكن حذف إلا القيود المسودة"};
    case Reason::NoItemsStored:
        return {u"Voucher has no items", u"القيد لا يحتوي على بنود"};
    case Reason::TooFewValidLines:
        return {u"Voucher must have at least 2 valid line items", u"يجب أن يحتوي القيد على بندين صالحين على الأقل"};
    case Reason::AmountNotPositive:
        return {u"Amount must be greater than 0", u"المبلغ يجب أن يكون أكبر من صفر"};
    }
    return {u"", u""};
}

} // namespace

VoucherValidationException::VoucherValidationException(Reason reason) :
    VoucherEngineError(QStringLiteral("VoucherValidationException: ") + QString::fromUtf16(messageOf(reason).en),
                       QString::fromUtf16(messageOf(reason).en), QString::fromUtf16(messageOf(reason).ar)),
    m_reason(reason)
{
}

VoucherUnbalancedException::VoucherUnbalancedException(double totalDebit, double totalCredit) :
    VoucherEngineError(QStringLiteral("VoucherUnbalancedException: debit=%1, credit=%2")
                           .arg(plainNumberText(totalDebit), plainNumberText(totalCredit)),
                       QStringLiteral("Debits (%1) and credits (%2) must be equal")
                           .arg(plainNumberText(totalDebit), plainNumberText(totalCredit)),
                       QStringLiteral("يجب أن يتساوى المدين (%1) والدائن (%2)")
                           .arg(plainNumberText(totalDebit), plainNumberText(totalCredit))),
    m_totalDebit(totalDebit),
    m_totalCredit(totalCredit)
{
}

CashNegativeBalanceException::CashNegativeBalanceException(const QString &accountName, const QString &accountCode,
                                                           double balance, double change) :
    VoucherEngineError(QStringLiteral("CashNegativeBalanceException: %1 (%2) balance=%3, change=%4")
                           .arg(accountName, accountCode, plainNumberText(balance), plainNumberText(change)),
                       QStringLiteral("Cash account balance cannot go negative"),
                       QStringLiteral("لا يمكن أن يكون رصيد حساب النقدية سالباً")),
    m_accountName(accountName),
    m_accountCode(accountCode),
    m_balance(balance),
    m_change(change)
{
}
