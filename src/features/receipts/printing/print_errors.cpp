#include "features/receipts/printing/print_errors.h"

PrinterNotConnectedError::PrinterNotConnectedError() :
    AppError(QStringLiteral("Not connected to a printer"), QStringLiteral("غير متصل بطابعة"))
{
}

PrintFailedError::PrintFailedError() :
    AppError(QStringLiteral("The printer could not take the receipt"),
             QStringLiteral("تعذر على الطابعة استلام الإيصال"))
{
}
