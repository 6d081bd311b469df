/*
 * Turns each reason for refusing a stock take operation into an English and an Arabic message. The
 * constructor passes the pair to AppError, then builds and keeps the text that what() returns.
 */
#include "features/stock_take/data/stock_take_validation_exception.h"

namespace {

AppError messageOf(StockTakeValidationException::Reason reason, qint64 remaining)
{
    using Reason = StockTakeValidationException::Reason;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a reason added without a message.
    switch (reason) {
    case Reason::NotFound:
        return {QStringLiteral("Stock take not found"), QStringLiteral("الجرد غير موجود")};
    case Reason::CompleteNotInProgress:
        return {QStringLiteral("Only in-progress stock takes can be completed"),
                QStringLiteral("لا يمكن إكمال إلا الجرد قيد التنفيذ")};
    case Reason::CompleteWithoutItems:
        return {QStringLiteral("Cannot complete: stock take has no items."),
                QStringLiteral("لا يمكن الإكمال: الجرد لا يحتوي على أصناف.")};
    case Reason::CompleteWithUncounted:
        // With 3 items left, both languages show 3 in place of %1.
        return {QStringLiteral("All items must be counted before completion. %1 items remaining.").arg(remaining),
                QStringLiteral("يجب عدّ جميع الأصناف قبل الإكمال. المتبقي %1 صنف.").arg(remaining)};
    case Reason::CancelCompleted:
        return {QStringLiteral("Completed stock takes cannot be cancelled"),
                QStringLiteral("لا يمكن إلغاء الجرد المكتمل")};
    case Reason::CancelCancelled:
        return {QStringLiteral("Stock take is already cancelled"), QStringLiteral("الجرد ملغى بالفعل")};
    case Reason::DeleteCompleted:
        return {QStringLiteral("Completed stock takes cannot be deleted"), QStringLiteral("لا يمكن حذف الجرد المكتمل")};
    }
    // Reached only by a value that is none of the enumerators.
    return {QString(), QString()};
}

} // namespace

// The order matters: textForm() reads the English message, so the base must be built first. The
// UTF-8 bytes are kept in a member because what() returns a bare pointer into them, valid only
// while the exception lives.
StockTakeValidationException::StockTakeValidationException(Reason reason, qint64 remaining) :
    AppError(messageOf(reason, remaining)),
    m_reason(reason),
    m_textForm(textForm().toUtf8())
{
}

QString StockTakeValidationException::textForm() const
{
    return QStringLiteral("StockTakeValidationException: ") + messageEn();
}
