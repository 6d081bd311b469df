// The thermal receipt printer end to end against a network printer on 127.0.0.1 that reads
// the ESC/POS stream: the receipt's raster as the receipt renders, on both paper widths, with
// its cut; the drawer pulse; one job at a time; a printer that runs out of paper, stalls,
// closes the connection or never answers; setups that name no printer or an unsafe device;
// and the Bluetooth search on a machine without an adapter.

#include "core/theme/font_loader.h"
#include "core/utils/money.h"
#include "devices/drawer/printer_cash_drawer.h"
#include "devices/printing/escpos.h"
#include "devices/printing/escpos_printer.h"
#include "devices/printing/printer_errors.h"
#include "devices/printing/system_bluetooth_search.h"
#include "devices/printing/usb_printer_device.h"
#include "features/receipts/printing/thermal_printer_service.h"
#include "features/receipts/printing/thermal_receipt.h"
#include "receipt_fixtures.h"
#include "support/fake_network_printer.h"
#include "support/printed_text.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QBluetoothLocalDevice>
#include <QTemporaryDir>

using namespace receiptfixtures;
using Behaviour = FakeNetworkPrinter::Behaviour;
using namespace Qt::StringLiterals;

namespace {

PrinterSetup networkPrinter(const FakeNetworkPrinter &printer, int paper = 58)
{
    PrinterSetup setup;
    setup.type = PrinterType::Network;
    setup.host = QStringLiteral("127.0.0.1");
    setup.port = printer.port();
    setup.paperMillimetres = paper;
    return setup;
}

// Short waits: the fake answers at once when it answers at all.
const PrinterTimings quick{std::chrono::milliseconds(1500), std::chrono::milliseconds(1500),
                           std::chrono::milliseconds(1500)};

// The dots a page of `rendering` prints, and the number of differing ones against `printed`.
int differingDots(const QImage &rendering, const QImage &printed)
{
    int differing = 0;
    for (int y = 0; y < rendering.height(); ++y)
        for (int x = 0; x < rendering.width(); ++x)
            differing += escpos::printsDot(rendering.pixel(x, y)) != (qGray(printed.pixel(x, y)) == 0);
    return differing;
}

// A shop's receipt as the counter prints it: named, with amounts whose last digit counts.
ReceiptData shopReceipt(int lines, const QString &shopName)
{
    ReceiptData receipt = lines > 2
        ? longReceipt(lines)
        : receiptOf(sale({{u"Sparkling water"_s, 3, 5.55, 0, 0}, {u"Dates"_s, 1, 11.40, 0, 15}}, u"cash"_s, 50));
    receipt.shop = {shopName, u"12 King Road"_s, u"0791234567"_s, u"300123456700003"_s, {}};
    return receipt;
}

} // namespace

class TestThermalPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // What the printer draws is the receipt's own rendering, dot for dot, then cut; Arabic
    // lines and a long receipt go out in several bands.
    void theRasterIsTheReceiptsRendering_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<ReceiptData>("receipt");
        QTest::newRow("58 mm") << 58 << receiptOf(teaAndCoffee(QStringLiteral("cash"), 50, QStringLiteral("عميل")));
        QTest::newRow("80 mm") << 80 << receiptOf(teaAndCoffee(QStringLiteral("card")));
        QTest::newRow("long, 80 mm") << 80 << longReceipt(40);
    }
    void theRasterIsTheReceiptsRendering()
    {
        QFETCH(int, paper);
        QFETCH(ReceiptData, receipt);
        FakeNetworkPrinter printer;
        ThermalPrinterService service(std::make_shared<EscPosPrinter>(), nullptr);
        waitForTask(service.printReceipt(receipt, networkPrinter(printer, paper), PrintLanguage::English));

        QCOMPARE(printer.pages.size(), 1);
        const QImage rendering = ThermalReceipt::roll(receipt, paper == 80 ? 576 : 384, PrintLanguage::English);
        const QImage &page = printer.pages.first();
        QCOMPARE(page.size(), rendering.size());
        QCOMPARE(differingDots(rendering, page), 0);
        QVERIFY(page.height() > 2 * escpos::bandRows);
        QCOMPARE(printer.commands.first(), QStringLiteral("status"));
        QCOMPARE(printer.commands.at(1), QStringLiteral("initialize"));
        QVERIFY(printer.commands.count(QStringLiteral("raster")) >= page.height() / escpos::bandRows);
        QCOMPARE(printer.commands.mid(printer.commands.size() - 2),
                 (QStringList{QStringLiteral("cut"), QStringLiteral("status")}));
        QVERIFY(!printer.commands.contains(QStringLiteral("unknown")));
    }

    // The page the printer decoded, read back with OCR, names the shop and holds the totals
    // and every line's amount whole, in English and in Arabic, on both rolls.
    void theReceiptReadsBack_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shop");
        QTest::newRow("English, 58 mm") << 58 << int(PrintLanguage::English) << 2 << u"NOUR MARKET"_s;
        QTest::newRow("English, 80 mm") << 80 << int(PrintLanguage::English) << 2 << u"NOUR MARKET"_s;
        QTest::newRow("Arabic, 58 mm") << 58 << int(PrintLanguage::Arabic) << 2 << u"سوق النور"_s;
        QTest::newRow("Arabic, 80 mm") << 80 << int(PrintLanguage::Arabic) << 2 << u"سوق النور"_s;
        QTest::newRow("40 lines, English, 58 mm") << 58 << int(PrintLanguage::English) << 40 << u"NOUR MARKET"_s;
        QTest::newRow("40 lines, English, 80 mm") << 80 << int(PrintLanguage::English) << 40 << u"NOUR MARKET"_s;
    }
    void theReceiptReadsBack()
    {
        QFETCH(int, paper);
        QFETCH(int, language);
        QFETCH(int, lines);
        QFETCH(QString, shop);
        const ReceiptData receipt = shopReceipt(lines, shop);
        FakeNetworkPrinter printer;
        ThermalPrinterService service(std::make_shared<EscPosPrinter>(), nullptr);
        waitForTask(service.printReceipt(receipt, networkPrinter(printer, paper), PrintLanguage(language)));
        QCOMPARE(printer.pages.size(), 1);

        const QString text = printedtext::read(
            printer.pages.first(), PrintLanguage(language) == PrintLanguage::Arabic ? u"ara+eng"_s : u"eng"_s);
        QVERIFY2(!text.isEmpty(), "tesseract read nothing (is tesseract-ocr installed?)");
        QVERIFY2(text.contains(shop), qPrintable(text));
        // The totals whole; every line's amount whole on a short receipt. On a long one the
        // reader's slips (a point read as a colon) are its own: no amount may be cut short.
        for (const double total : {receipt.tax, receipt.grandTotal})
            QVERIFY2(printedtext::holdsWhole(text, Money::fromDouble(total).text()), qPrintable(text));
        for (const ReceiptItem &item : receipt.items) {
            const QString amount = Money::fromDouble(item.total).text();
            QVERIFY2(!printedtext::holdsCut(text, amount), qPrintable(amount + u" cut in:\n"_s + text));
            if (lines <= 2)
                QVERIFY2(printedtext::holdsWhole(text, amount), qPrintable(amount + u" not in:\n"_s + text));
        }
    }

    // Jobs sent together go one after another, each on its connection: the drawer opens
    // with no paper at all, the receipt then fails for it.
    void theDrawerOpensWithoutPaper()
    {
        FakeNetworkPrinter printer(Behaviour::OutOfPaper);
        const auto device = std::make_shared<EscPosPrinter>(quick);
        PrinterCashDrawer drawer(device);
        ThermalPrinterService service(device, nullptr);
        const PrinterSetup setup = networkPrinter(printer);
        std::optional<TaskOutcome<std::monostate>> printed;
        [](ThermalPrinterService &thermal, PrinterSetup at,
           std::optional<TaskOutcome<std::monostate>> &outcome) -> QCoro::Task<> {
            outcome = co_await detail::captureOutcome(
                thermal.printReceipt(receiptOf(teaAndCoffee(u"cash"_s)), at, PrintLanguage::English));
        }(service, setup, printed);
        waitForTask(drawer.open(setup));
        QTRY_VERIFY(printed);
        QVERIFY(printed->errorAs<PaperOutError>());
        QCOMPARE(printer.drawerPulses(), 1);
        QCOMPARE(printer.connections, 2);
        QVERIFY(printer.pages.isEmpty());
        // The receipt asked first and went no further than its status.
        QCOMPARE(printer.commands,
                 (QStringList{QStringLiteral("status"), QStringLiteral("status"), QStringLiteral("drawer pulse"),
                              QStringLiteral("status")}));
    }

    // A printer that does not take the receipt is reported by what it did; nothing is
    // printed and the next job is not held up.
    void aPrinterThatFailsIsReported_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of paper") << int(Behaviour::OutOfPaper) << u"The printer is out of paper"_s;
        QTest::newRow("stalls") << int(Behaviour::Stalls) << u"The printer stopped taking the receipt"_s;
        QTest::newRow("closes") << int(Behaviour::ClosesMidJob) << u"The printer closed the connection"_s;
        QTest::newRow("never answers") << int(Behaviour::Silent) << u"The printer does not answer"_s;
        QTest::newRow("nothing listens") << -1 << u"The printer does not answer"_s;
    }
    void aPrinterThatFailsIsReported()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, message);
        auto printer = std::make_unique<FakeNetworkPrinter>(behaviour < 0 ? Behaviour::Prints : Behaviour(behaviour));
        const PrinterSetup setup = networkPrinter(*printer);
        if (behaviour < 0)
            printer.reset(); // the port is free again
        ThermalPrinterService service(std::make_shared<EscPosPrinter>(quick), nullptr);
        const auto outcome =
            runTask(service.printReceipt(receiptOf(teaAndCoffee(u"cash"_s)), setup, PrintLanguage::English));
        QCOMPARE(failureText(outcome), message);
        if (printer)
            QVERIFY(printer->pages.isEmpty());
    }

    // A setup that names no printer, or a device or port that is not a printer's, is never
    // opened.
    void aSetupNamingNoPrinterIsRefused_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("field");
        QTest::newRow("network without a host") << int(PrinterType::Network) << QString();
        QTest::newRow("bluetooth without an address") << int(PrinterType::Bluetooth) << QString();
        QTest::newRow("usb without a device") << int(PrinterType::Usb) << QString();
        QTest::newRow("usb, another file") << int(PrinterType::Usb) << u"/etc/passwd"_s;
        QTest::newRow("usb, a path out") << int(PrinterType::Usb) << u"/dev/usb/lp0/../../sda"_s;
        QTest::newRow("usb, a final newline") << int(PrinterType::Usb) << u"/dev/usb/lp0\n"_s;
        QTest::newRow("serial, a path") << int(PrinterType::Serial) << u"../sda"_s;
        QTest::newRow("serial, a final newline") << int(PrinterType::Serial) << u"ttyS0\n"_s;
    }
    void aSetupNamingNoPrinterIsRefused()
    {
        QFETCH(int, type);
        QFETCH(QString, field);
        PrinterSetup setup;
        setup.type = PrinterType(type);
        setup.devicePath = field;
        setup.serialPort = field;
        EscPosPrinter printer(quick);
        const auto outcome = runTask(printer.send(setup, PrinterJob{escpos::drawerPulse(), false}));
        QVERIFY(outcome.errorAs<PrinterNotConnectedError>());
    }

    // The device is written as it is: a path with nothing there is not made, and a file there
    // keeps what it held.
    void aUsbDeviceIsNeverCreatedOrTruncated()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath(u"lp0"_s);
        QVERIFY(runTask(UsbPrinterDevice::write(missing, "x")).errorAs<PrinterNotAnsweringError>());
        QVERIFY(!QFile::exists(missing));

        const QString present = folder.filePath(u"lp1"_s);
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("held");
        file.close();
        QVERIFY(!runTask(UsbPrinterDevice::write(present, "more")).error);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("heldmore"));
    }

    void theBluetoothSearchWithoutAnAdapterSaysSo()
    {
        if (!QBluetoothLocalDevice::allDevices().isEmpty())
            QSKIP("this machine has a Bluetooth adapter");
        SystemBluetoothSearch search;
        const auto outcome = runTask(search.search());
        QVERIFY(outcome.errorAs<NoBluetoothAdapterError>());
        QCOMPARE(outcome.errorAs<NoBluetoothAdapterError>()->messageEn(), u"No Bluetooth adapter"_s);
        QCOMPARE(outcome.errorAs<NoBluetoothAdapterError>()->messageAr(), u"لا يوجد محول بلوتوث"_s);
    }
};

LEDROVA_TEST_MAIN(TestThermalPrinting)
#include "tst_thermal_printing.moc"
