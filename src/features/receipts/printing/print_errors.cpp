/*
 * Gives the failure its fixed message in English and Arabic.
 */
#include "features/receipts/printing/print_errors.h"

PrintFailedError::PrintFailedError() :
    AppError(QStringLiteral("The printer could not take the receipt"),
             QStringLiteral("تعذر على الطابعة استلام الإيصال"))
{
}
