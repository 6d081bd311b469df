#include "features/receipts/printing/print_service.h"

QCoro::Task<PrintOutcome> PrintService::printA4(ReceiptData data)
{
    return m_a4.printReceipt(std::move(data));
}

QCoro::Task<PrintOutcome> PrintService::printThermal()
{
    co_await m_thermal.printReceipt();
    co_return PrintOutcome::Printed;
}

QCoro::Task<PrintOutcome> PrintService::printOn(PrinterType type, ReceiptData data)
{
    if (type == PrinterType::Bluetooth)
        return printThermal();
    return printA4(std::move(data));
}
