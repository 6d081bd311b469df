/*
 * Hands a receipt to the A4 or the thermal printer service and reports how it ended.
 */
#include "features/receipts/printing/print_service.h"

QCoro::Task<PrintOutcome> PrintService::printA4(ReceiptData data)
{
    return m_a4.printReceipt(std::move(data));
}

QCoro::Task<PrintOutcome> PrintService::printThermal(ReceiptData data, PrinterSetup printer, PrintLanguage language)
{
    auto printing = m_thermal.printReceipt(std::move(data), std::move(printer), language);
    // A failure thrown here passes to the caller before Printed is returned.
    co_await std::move(printing);
    co_return PrintOutcome::Printed;
}
