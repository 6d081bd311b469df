#pragma once

#include "features/receipts/data/receipt_data.h"
#include "features/receipts/printing/print_outcome.h"

#include <QByteArray>
#include <QPageLayout>
#include <qcoro/qcorotask.h>

class PlatformPrintDialog;

// Prints a receipt as its A4 page (ReceiptPage) through the platform's print dialog, or
// writes that page as a PDF document.
class A4PrinterService
{
public:
    explicit A4PrinterService(PlatformPrintDialog &dialog) : m_dialog(dialog) { }

    // Opens the print dialog for the job "Receipt-" + the receipt number, on A4 unless the
    // user picks another format; Printed only when the user printed. A failure of the
    // printer or the file reaches the caller.
    QCoro::Task<PrintOutcome> printReceipt(ReceiptData data);

    // The PDF document of the receipt on a page of `layout`.
    static QByteArray buildPdf(const ReceiptData &data, const QPageLayout &layout);
    // The job's name: "Receipt-" + the receipt number.
    static QString jobName(const ReceiptData &data);

private:
    PlatformPrintDialog &m_dialog;
};
