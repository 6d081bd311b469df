/*
 * Sends the painted receipt page either to the platform's print dialog or into a PDF held in
 * memory. Both ways use ReceiptPage::paint and the same job name.
 */
#include "features/receipts/printing/a4_printer_service.h"

#include "features/receipts/printing/platform_print_dialog.h"
#include "features/receipts/printing/receipt_page.h"

#include <QBuffer>
#include <QPdfWriter>

QCoro::Task<PrintOutcome> A4PrinterService::printReceipt(ReceiptData data)
{
    // The painter lambda holds its own copy of the receipt, as the dialog calls it later, once the
    // user has chosen.
    QCoro::Task<PrintOutcome> printing =
        m_dialog.print(jobName(data), ReceiptPage::pageLayout(),
                       [data](QPagedPaintDevice &device) { ReceiptPage::paint(data, device); });
    co_return co_await std::move(printing);
}

QByteArray A4PrinterService::buildPdf(const ReceiptData &data, const QPageLayout &layout)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the writer before the buffer is read, so the bytes returned are
        // the finished document.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setTitle(jobName(data));
        writer.setCreator(QStringLiteral("Ledrova POS"));
        ReceiptPage::paint(data, writer);
    }
    return buffer.data();
}

QString A4PrinterService::jobName(const ReceiptData &data)
{
    return QStringLiteral("Receipt-") + data.receiptNumber;
}
