#pragma once

#include "devices/printing/printer_setup.h"
#include "features/receipts/data/receipt_data.h"
#include "features/receipts/printing/a4_printer_service.h"
#include "features/receipts/printing/print_outcome.h"
#include "features/receipts/printing/thermal_printer_service.h"

#include <qcoro/qcorotask.h>

class PlatformPrintDialog;

// The one way to print a receipt: the A4 page through the platform's print dialog, or the
// thermal receipt printer.
class PrintService
{
public:
    PrintService(PlatformPrintDialog &dialog, ThermalPrinterService thermal) :
        m_thermal(std::move(thermal)),
        m_a4(dialog)
    {
    }

    QCoro::Task<PrintOutcome> printA4(ReceiptData data);
    // On the thermal printer `printer` names, in `language`; Printed once it took the receipt.
    QCoro::Task<PrintOutcome> printThermal(ReceiptData data, PrinterSetup printer, PrintLanguage language);

    ThermalPrinterService &thermal() { return m_thermal; }
    A4PrinterService &a4() { return m_a4; }

private:
    ThermalPrinterService m_thermal;
    A4PrinterService m_a4;
};
