// Measures the thermal receipt of a 40-line sale on both rolls and in both languages: its
// paper (goal at 80 mm: within 20 cm), the bytes of its print job (goal: within 100 KB), the
// time a printer's line needs for them, and the time to lay it out and draw it.
// Run: build/bench/receipts/bench_thermal_receipt

#include "../bench_environment.h"
#include "core/theme/font_loader.h"
#include "devices/printing/escpos.h"
#include "features/receipts/printing/thermal_receipt.h"
#include "receipt_fixtures.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

void measure(int paper, PrintLanguage language)
{
    ReceiptData receipt = receiptfixtures::longReceipt(40);
    receipt.shop = {QStringLiteral("Nour Market"), QStringLiteral("12 King Road, Amman"), QStringLiteral("0791234567"),
                    QStringLiteral("300123456700003"), QStringLiteral("Exchange within 7 days with this receipt")};
    QElapsedTimer timer;
    timer.start();
    const QImage roll = ThermalReceipt::roll(receipt, paper == 80 ? 576 : 384, language);
    const QByteArray job = escpos::pageJob(roll);
    const double drawn = double(timer.nsecsElapsed()) / 1e6;
    // Ten bits a byte on a serial line.
    const double serialSeconds = double(job.size()) * 10 / 115200;
    std::printf("40 lines, %d mm, %s: %6.1f cm of paper   %7lld bytes   %5.1f s at 115,200 baud   drawn in %6.1f ms\n",
                paper, qPrintable(printlanguage::code(language)), roll.height() / 80.0, qlonglong(job.size()),
                serialSeconds, drawn);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    FontLoader::loadBundledFonts();
    for (const int paper : {80, 58})
        for (const PrintLanguage language : {PrintLanguage::English, PrintLanguage::Arabic})
            measure(paper, language);
    return 0;
}
