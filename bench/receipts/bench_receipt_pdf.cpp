// Times building the A4 PDF of a 30-line receipt (goal: under 50 ms) and, for scale, of a
// receipt long enough to go over several pages; prints the times and the document sizes.
// Run: build/bench/receipts/bench_receipt_pdf

#include "../bench_environment.h"
#include "core/theme/font_loader.h"
#include "features/receipts/printing/a4_printer_service.h"
#include "features/receipts/printing/receipt_page.h"
#include "receipt_fixtures.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 20;

// The median and the slowest of `runs` builds, and the document's size.
void measure(const char *what, const ReceiptData &receipt)
{
    QList<double> times;
    qsizetype bytes = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        bytes = A4PrinterService::buildPdf(receipt, ReceiptPage::pageLayout()).size();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-36s median %8.1f ms   slowest %8.1f ms   %8lld bytes\n", what, times[runs / 2], times.last(),
                qlonglong(bytes));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    FontLoader::loadBundledFonts();
    // The first build loads and measures the faces; the figures are of the builds after it.
    A4PrinterService::buildPdf(receiptfixtures::longReceipt(1), ReceiptPage::pageLayout());
    measure("30-line receipt", receiptfixtures::longReceipt(30));
    measure("200-line receipt (several pages)", receiptfixtures::longReceipt(200));
    return 0;
}
