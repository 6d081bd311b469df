#pragma once

#include "devices/printing/printer_setup.h"

#include <qcoro/qcorotask.h>

// The cash drawer, opened through the receipt printer it hangs on; the application hands the
// real one (PrinterCashDrawer) to the features that open it, a test may hand a fake.
class CashDrawer
{
public:
    virtual ~CashDrawer() = default;

    // Opens the drawer on `printer`, paper or not; fails as that printer's jobs fail.
    virtual QCoro::Task<> open(PrinterSetup printer) = 0;
};
