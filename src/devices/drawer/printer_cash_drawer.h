#pragma once

#include "devices/drawer/cash_drawer.h"

#include <memory>

class ReceiptPrinter;

// The drawer on a receipt printer's kick-out connector: the ESC/POS drawer pulse, sent as a
// job of its own.
class PrinterCashDrawer final : public CashDrawer
{
public:
    explicit PrinterCashDrawer(std::shared_ptr<ReceiptPrinter> printer) : m_printer(std::move(printer)) { }

    QCoro::Task<> open(PrinterSetup printer) override;

private:
    std::shared_ptr<ReceiptPrinter> m_printer;
};
