#pragma once

#include "devices/printing/printer_setup.h"

#include <QByteArray>
#include <qcoro/qcorotask.h>

// One job for a receipt printer: ESC/POS commands (escpos.h).
struct PrinterJob
{
    QByteArray commands;
    // A receipt needs paper; a drawer pulse goes out without it.
    bool needsPaper = true;
};

// A receipt printer the features send jobs to; the application hands the real one
// (EscPosPrinter) to the features that print, a test may hand a fake.
class ReceiptPrinter
{
public:
    virtual ~ReceiptPrinter() = default;

    // Sends `job` to the printer `printer` names, after the jobs sent before it. Completes once
    // the printer has taken the whole job; fails with a typed error (printer_errors.h) when no
    // printer is named, it does not answer, closes the connection, stalls or is out of paper.
    virtual QCoro::Task<> send(PrinterSetup printer, PrinterJob job) = 0;
};
