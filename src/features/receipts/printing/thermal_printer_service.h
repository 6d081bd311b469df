#pragma once

#include "core/l10n/print_language.h"
#include "devices/printing/bluetooth_printer_search.h"
#include "devices/printing/printer_setup.h"
#include "features/receipts/data/receipt_data.h"

#include <QImage>
#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

class ReceiptPrinter;

// The thermal receipt printer's side: a receipt laid out for the roll (ThermalReceipt) on the
// printer's paper width, in the language asked for, sent as an ESC/POS raster with a cut, and the Bluetooth search
// for printers.
class ThermalPrinterService
{
public:
    // Either may be null: no printer, or no way to search.
    ThermalPrinterService(std::shared_ptr<ReceiptPrinter> printer, std::shared_ptr<BluetoothPrinterSearch> search);

    // Completes once `printer` has taken the receipt; fails with PrinterNotConnectedError
    // without a printer, else as the printer's jobs fail.
    QCoro::Task<> printReceipt(ReceiptData data, PrinterSetup printer, PrintLanguage language);
    // Any page drawn on the printer's roll (PrinterSetup::dots() wide), with a cut; fails as
    // printReceipt does.
    QCoro::Task<> printRoll(QImage page, PrinterSetup printer);
    // The paired and nearby printers; fails with NoBluetoothAdapterError without an adapter.
    QCoro::Task<QList<PrinterDevice>> scanBluetoothPrinters();

private:
    std::shared_ptr<ReceiptPrinter> m_printer;
    std::shared_ptr<BluetoothPrinterSearch> m_search;
};
