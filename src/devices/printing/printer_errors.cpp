/*
 * Gives each printer failure its English and Arabic wording, which the constructors pass to
 * AppError, and builds the text shown for a failed print. The constructors take no arguments, so
 * code such as PrinterExchange::fail() can make an error from its type alone.
 */
#include "devices/printing/printer_errors.h"

#include "core/utils/error_message.h"

#include <QCoreApplication>

QString printFailureText(const std::exception &error, const QString &language)
{
    // The prefix comes from the installed translators and stays in English when none has it;
    // `language` goes to the reason.
    return QCoreApplication::translate("PrintFailure", "Print failed") + QStringLiteral(": ")
        + errorMessage(error, language);
}

PrinterNotConnectedError::PrinterNotConnectedError() :
    AppError(QStringLiteral("Not connected to a printer"), QStringLiteral("غير متصل بطابعة"))
{
}

PrinterNotAnsweringError::PrinterNotAnsweringError() :
    AppError(QStringLiteral("The printer does not answer"), QStringLiteral("الطابعة لا تستجيب"))
{
}

PrinterClosedError::PrinterClosedError() :
    AppError(QStringLiteral("The printer closed the connection"), QStringLiteral("أغلقت الطابعة الاتصال"))
{
}

PrinterStalledError::PrinterStalledError() :
    AppError(QStringLiteral("The printer stopped taking the receipt"),
             QStringLiteral("توقفت الطابعة عن استلام الإيصال"))
{
}

PaperOutError::PaperOutError() :
    AppError(QStringLiteral("The printer is out of paper"), QStringLiteral("نفد الورق من الطابعة"))
{
}

NoBluetoothAdapterError::NoBluetoothAdapterError() :
    AppError(QStringLiteral("No Bluetooth adapter"), QStringLiteral("لا يوجد محول بلوتوث"))
{
}
