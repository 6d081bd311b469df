#include "features/receipts/printing/thermal_printer_service.h"

#include "features/receipts/printing/print_errors.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcThermalPrinter, "ledrova.receipts.thermal")

QCoro::Task<> ThermalPrinterService::printReceipt()
{
    throw PrinterNotConnectedError();
    co_return;
}

QCoro::Task<QList<PrinterDevice>> ThermalPrinterService::scanBluetoothPrinters()
{
    // The desktop build has no Bluetooth Low Energy layer to ask.
    qCDebug(lcThermalPrinter, "ThermalPrinterService: Bluetooth not supported");
    co_return QList<PrinterDevice>();
}
