#pragma once

#include "features/receipts/printing/print_outcome.h"

#include <QPageLayout>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>

class QPagedPaintDevice;

// Draws a whole document on the device the user chose; throws when it cannot.
using DocumentPainter = std::function<void(QPagedPaintDevice &device)>;

// The platform's print dialog: the user picks a printer, or a PDF file, and its page format.
class PlatformPrintDialog
{
public:
    virtual ~PlatformPrintDialog() = default;

    // Shows the dialog for the job `jobName`, starting from `layout`; when the user prints,
    // `paint` draws the document on the chosen device. Cancelled when the user closes the
    // dialog; a failure to draw or print reaches the caller.
    virtual QCoro::Task<PrintOutcome> print(QString jobName, QPageLayout layout, DocumentPainter paint) = 0;
};
