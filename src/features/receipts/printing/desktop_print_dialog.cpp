/*
 * Shows the dialog, waits for it without blocking, then paints on the configured printer.
 */
#include "features/receipts/printing/desktop_print_dialog.h"

#include "features/receipts/printing/print_errors.h"

#include <QPrintDialog>
#include <QPrinter>
#include <qcoro/qcorosignal.h>

#include <memory>

QCoro::Task<PrintOutcome> DesktopPrintDialog::print(QString jobName, QPageLayout layout, DocumentPainter paint)
{
    // Declared before the dialog, which points to it, and so destroyed after it.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(jobName);
    printer->setPageLayout(layout);
    auto dialog = std::make_unique<QPrintDialog>(printer.get());
    dialog->setWindowTitle(jobName);
    // Prepared before open(), so the closing signal cannot be missed.
    auto finished = qCoro(dialog.get(), &QDialog::finished);
    dialog->open();
    const int result = co_await std::move(finished);
    if (result != QDialog::Accepted)
        co_return PrintOutcome::Cancelled;
    paint(*printer);
    // Drawing reports no device failure by itself; the state tells.
    if (printer->printerState() == QPrinter::Error)
        throw PrintFailedError();
    co_return PrintOutcome::Printed;
}
