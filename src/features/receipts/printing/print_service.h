#pragma once

#include "features/receipts/data/receipt_data.h"
#include "features/receipts/printing/a4_printer_service.h"
#include "features/receipts/printing/print_outcome.h"
#include "features/receipts/printing/thermal_printer_service.h"
#include "features/settings/data/printer_type.h"

#include <qcoro/qcorotask.h>

class PlatformPrintDialog;

// The one way to print a receipt: the A4 page through the platform's print dialog, or the
// thermal printer (which this platform cannot reach).
class PrintService
{
public:
    explicit PrintService(PlatformPrintDialog &dialog) : m_a4(dialog) { }

    QCoro::Task<PrintOutcome> printA4(ReceiptData data);
    // Fails with PrinterNotConnectedError.
    QCoro::Task<PrintOutcome> printThermal();
    // The print after a sale, on the printer type of the settings: Bluetooth goes to the
    // thermal printer, USB and network to the A4 page.
    QCoro::Task<PrintOutcome> printOn(PrinterType type, ReceiptData data);

    ThermalPrinterService &thermal() { return m_thermal; }
    A4PrinterService &a4() { return m_a4; }

private:
    ThermalPrinterService m_thermal;
    A4PrinterService m_a4;
};
