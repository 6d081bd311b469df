/*
 * Sends the drawer pulse as a job through the shared receipt printer; what send() throws reaches
 * the awaiting caller.
 */
#include "devices/drawer/printer_cash_drawer.h"

#include "devices/printing/escpos.h"
#include "devices/printing/receipt_printer.h"

QCoro::Task<> PrinterCashDrawer::open(PrinterSetup printer)
{
    auto sending = m_printer->send(std::move(printer), PrinterJob{escpos::drawerPulse(), false});
    co_await std::move(sending);
}
