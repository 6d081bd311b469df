/*
 * Draws a receipt as an image at the printer's width, encodes it as ESC/POS and awaits the device
 * that takes it. printReceipt ends in printRoll, so receipts and other pages share one sending
 * path and fail alike.
 */
#include "features/receipts/printing/thermal_printer_service.h"

#include "devices/printing/escpos.h"
#include "devices/printing/printer_errors.h"
#include "devices/printing/receipt_printer.h"
#include "features/receipts/printing/thermal_receipt.h"

#include <QImage>

ThermalPrinterService::ThermalPrinterService(std::shared_ptr<ReceiptPrinter> printer,
                                             std::shared_ptr<BluetoothPrinterSearch> search) :
    m_printer(std::move(printer)),
    m_search(std::move(search))
{
}

QCoro::Task<> ThermalPrinterService::printReceipt(ReceiptData data, PrinterSetup printer, PrintLanguage language)
{
    // The width is read here because the next statement moves `printer` away.
    QImage page = ThermalReceipt::roll(data, printer.dots(), language);
    auto printing = printRoll(std::move(page), std::move(printer));
    co_await std::move(printing);
}

QCoro::Task<> ThermalPrinterService::printRoll(QImage page, PrinterSetup printer)
{
    // Thrown inside the coroutine, so the caller meets it when awaiting the task, not at the call.
    if (!m_printer)
        throw PrinterNotConnectedError();
    // The local copy keeps the device alive while the job is suspended, even if this service goes
    // first.
    const std::shared_ptr<ReceiptPrinter> device = m_printer;
    auto sending = device->send(std::move(printer), PrinterJob{escpos::pageJob(page), true});
    co_await std::move(sending);
}

QCoro::Task<QList<PrinterDevice>> ThermalPrinterService::scanBluetoothPrinters()
{
    if (!m_search)
        throw NoBluetoothAdapterError();
    const std::shared_ptr<BluetoothPrinterSearch> search = m_search;
    auto searching = search->search();
    co_return co_await std::move(searching);
}
