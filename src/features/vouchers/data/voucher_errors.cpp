/*
 * Gives each refusal of the voucher engine its texts: a technical one for what() and an English
 * and an Arabic one for the screen. Refusals that only name a rule look their messages up in a
 * table by Reason, and the table is checked when the program is compiled. The unbalanced and cash
 * refusals build their texts from the values at hand and also keep those values, so a catcher need
 * not parse them out of the text.
 */
#include "features/vouchers/data/voucher_errors.h"

#include "core/utils/number_text.h"

#include <iterator>

// The text is kept as UTF-8 bytes in the object because what() returns a plain pointer, which must
// stay valid as long as the exception lives.
VoucherEngineError::VoucherEngineError(const QString &textForm, QString messageEn, QString messageAr) :
    AppError(std::move(messageEn), std::move(messageAr)),
    m_textForm(textForm.toUtf8())
{
}

namespace {

using Reason = VoucherValidationException::Reason;

// Plain pointers to literals, not QStrings, so that the table can be constexpr and checked by the
// static_assert.
struct Message
{
    // Not used for the lookup, which goes by position; it lets eachAtItsReason() prove that the
    // position is right.
    Reason reason;
    const char16_t *en;
    const char16_t *ar;
};

// Indexed by Reason: each row stands at its reason's place.
constexpr Message kMessages[] = {
    {Reason::NoItemsGiven, u"Voucher must have at least one item", u"يجب أن يحتوي القيد على بند واحد على الأقل"},
    {Reason::TotalNotPositive, u"Voucher total amount must be > 0", u"يجب أن يكون إجمالي القيد أكبر من صفر"},
    {Reason::NotFound, u"Voucher not found", u"القيد غير موجود"},
    {Reason::ApproveNotDraft, u"Only draft vouchers can be approved", u"لا يمكن اعتماد إلا القيود المسودة"},
    {Reason::ReverseNotApproved, u"Only approved vouchers can be reversed", u"لا يمكن عكس إلا القيود المعتمدة"},
    {Reason::DeleteNotDraft, u"Only draft vouchers can be deleted", u"لا يمكن حذف إلا القيود المسودة"},
    {Reason::NoItemsStored, u"Voucher has no items", u"القيد لا يحتوي على بنود"},
    {Reason::TooFewValidLines, u"Voucher must have at least 2 valid line items",
     u"يجب أن يحتوي القيد على بندين صالحين على الأقل"},
    {Reason::AmountNotPositive, u"Amount must be greater than 0", u"المبلغ يجب أن يكون أكبر من صفر"},
    {Reason::PayableAccountMissing, u"Accounts Payable account not found. Please set up default accounts.",
     u"Accounts Payable account not found. Please set up default accounts."},
    {Reason::ReversalNotReversed, u"A reversal voucher cannot be reversed", u"لا يمكن عكس قيد عكسي"},
};

// The loop finds rows out of place, the size test finds missing ones. ReversalNotReversed is the
// eleventh reason, with value 10, so 11 rows are required. The size test names the last reason:
// one added after it must be named here instead, or a missing message would go unnoticed.
constexpr bool eachAtItsReason()
{
    for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        if (kMessages[i].reason != static_cast<Reason>(i))
            return false;
    }
    return std::size(kMessages) == static_cast<std::size_t>(Reason::ReversalNotReversed) + 1;
}
static_assert(eachAtItsReason(), "one message for each reason, in the reasons' order");

// The index needs no range check for a named Reason, as the static_assert gives each one a row.
QString englishOf(Reason reason)
{
    return QString::fromUtf16(kMessages[static_cast<std::size_t>(reason)].en);
}

QString arabicOf(Reason reason)
{
    return QString::fromUtf16(kMessages[static_cast<std::size_t>(reason)].ar);
}

} // namespace

VoucherValidationException::VoucherValidationException(Reason reason) :
    VoucherEngineError(QStringLiteral("VoucherValidationException: ") + englishOf(reason), englishOf(reason),
                       arabicOf(reason)),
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

// The values go into one arg() call, which fills the places in a single pass, so an account name
// that itself contains "%3" is kept as it is. The screen messages leave the account out; it is
// found in the text form and the accessors.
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
