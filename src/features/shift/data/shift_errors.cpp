/*
 * Gives each reason for refusing a shift step its message in English and Arabic. The constructor
 * passes both texts to AppError and keeps the reason, so callers can test the reason instead of
 * comparing texts.
 */
#include "features/shift/data/shift_errors.h"

namespace {

// English comes first and Arabic second, the order in which the constructor reads the pair. The
// expected amount is used only by AboveExpected; the other reasons ignore it.
std::pair<QString, QString> messagesOf(ShiftRefusedError::Reason reason, Money expected)
{
    using Reason = ShiftRefusedError::Reason;
    switch (reason) {
    case Reason::AlreadyOpen:
        return {QStringLiteral("A shift is already open on this device"),
                QStringLiteral("توجد وردية مفتوحة على هذا الجهاز")};
    case Reason::NoneOpen:
        return {QStringLiteral("No shift is open on this device"),
                QStringLiteral("لا توجد وردية مفتوحة على هذا الجهاز")};
    case Reason::AmountNotPositive:
        return {QStringLiteral("Amount must be greater than 0"), QStringLiteral("يجب أن يكون المبلغ أكبر من 0")};
    case Reason::NegativeCount:
        return {QStringLiteral("The counted cash cannot be below 0"),
                QStringLiteral("لا يمكن أن يكون النقد المعدود أقل من 0")};
    case Reason::ReasonMissing:
        return {QStringLiteral("Enter a reason"), QStringLiteral("أدخل السبب")};
    case Reason::AccountMissing:
        return {QStringLiteral("Choose an account"), QStringLiteral("اختر حساباً")};
    case Reason::CashAccountMissing:
        return {QStringLiteral("The shop has no main cash account"), QStringLiteral("لا يوجد حساب نقدية رئيسي للمتجر")};
    case Reason::OverShortAccountMissing:
        return {QStringLiteral("Choose the Cash Over and Short account in Settings"),
                QStringLiteral("اختر حساب العجز والزيادة في النقدية من الإعدادات")};
    case Reason::AboveExpected:
        return {QStringLiteral("Cash out is more than the drawer's expected cash (%1)").arg(expected.text()),
                QStringLiteral("السحب أكبر من النقد المتوقع في الدرج (%1)").arg(expected.text())};
    }
    // Every reason returns above. The switch has no default, so that a compiler can warn when a
    // new reason lacks a message; reaching this point would be undefined behaviour.
    Q_UNREACHABLE();
}

} // namespace

// Calls messagesOf() twice because the base takes the two texts as separate arguments.
ShiftRefusedError::ShiftRefusedError(Reason reason, Money expected) :
    AppError(messagesOf(reason, expected).first, messagesOf(reason, expected).second),
    m_reason(reason)
{
}
