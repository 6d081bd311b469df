#pragma once

#include "features/receipts/printing/platform_print_dialog.h"

// The desktop's print dialog (QPrintDialog): the system's printers and printing to a PDF
// file. It opens without blocking the event loop and is awaited.
class DesktopPrintDialog final : public PlatformPrintDialog
{
public:
    QCoro::Task<PrintOutcome> print(QString jobName, QPageLayout layout, DocumentPainter paint) override;
};
