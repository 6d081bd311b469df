// The receipt's A4 page: the lines it prints, in order, for receipts of every kind, and the
// PDF document it makes: the same lines read back from the file, one A4 page with the
// Arabic-capable font embedded.

#include "core/theme/font_loader.h"
#include "core/utils/money.h"
#include "features/receipts/printing/a4_printer_service.h"
#include "features/receipts/printing/receipt_page.h"
#include "receipt_fixtures.h"
#include "recording_page.h"
#include "support/test_environment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace receiptfixtures;

namespace {

const QString date = QStringLiteral("2026/12/13 14:05");
const QString header = QStringLiteral("Item | Qty | Price | Total");
// The lines before discount and tax: 20.00 + 6.00 make the subtotal 26.00.
const QString tea = QStringLiteral("Tea | 2 | 10.00 | 20.00");
const QString coffee = QStringLiteral("قهوة عربية | 1.5 | 4.00 | 6.00");
const QStringList thanks = {QStringLiteral("Thank you for your purchase!"), QStringLiteral("Powered by Ledrova")};
// Tea and coffee: printed before their discounts, then less 2.00 and plus 3.60 of tax.
const QStringList teaAndCoffeeTotals = {QStringLiteral("Subtotal | 26.00"), QStringLiteral("Tax | 3.60"),
                                        QStringLiteral("Discount | -2.00"), QStringLiteral("Grand Total | 27.60")};

QStringList joined(const QList<QStringList> &parts)
{
    QStringList all;
    for (const QStringList &part : parts)
        all += part;
    return all;
}

// The lines as a reader of the page sees them: no blanks.
QStringList withoutBlanks(QStringList lines)
{
    for (QString &line : lines)
        line.remove(QLatin1Char(' ')).remove(QLatin1Char('|'));
    return lines;
}

// The lines as the page shows them: no blanks (the English page's date runs left to right).
QStringList asPainted(const QStringList &lines)
{
    return withoutBlanks(lines);
}

QList<QStringList> paintedPages(const ReceiptData &receipt)
{
    RecordingPage page;
    ReceiptPage::paint(receipt, page, [&page] { page.newPage(); });
    return page.pages();
}

// The page count the document's page tree gives.
int pageCount(const QByteArray &pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/Type /Pages\\s*/Kids\\s*\\[[^\\]]*\\]\\s*/Count (\\d+)"))
            .match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The amount of the printed total row `label` in cents, without its sign; 0 when the row is
// not printed.
qint64 printedCents(const QStringList &lines, const QString &label)
{
    for (const QString &line : lines)
        if (line.startsWith(label + QStringLiteral(" | "))) {
            QString amount = line.mid(label.size() + 3);
            amount.remove(QLatin1Char(','));
            return qAbs(qRound64(amount.toDouble() * 100));
        }
    return 0;
}

// What a reader of PDF files (poppler's pdftotext, pdfinfo, pdffonts) prints for the
// document, given after the program's own arguments.
QString readerOutput(const QString &program, QStringList arguments, const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("receipt.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return QStringLiteral("cannot write %1").arg(file);
    out.close();
    arguments.insert(arguments.size() - (arguments.endsWith(QStringLiteral("-")) ? 1 : 0), file);
    QProcess reader;
    reader.start(program, arguments);
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return QStringLiteral("%1 failed: %2%3")
            .arg(program, reader.errorString(), QString::fromUtf8(reader.readAllStandardError()));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The lines pdftotext reads off the page, compared as the painted lines are: no blanks, no
// direction marks, Arabic letters in their plain forms (the file holds the shaped ones).
QStringList readBack(const QString &text)
{
    static const QRegularExpression ignored(QStringLiteral("[\\s\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]"));
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.normalized(QString::NormalizationForm_KC).remove(ignored);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

class TestReceiptPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void thePagePrintsItsLinesInOrder_data()
    {
        QTest::addColumn<ReceiptData>("receipt");
        QTest::addColumn<QStringList>("lines");
        const QStringList top = {QStringLiteral("Receipt #AB12CD34"), date};
        QTest::newRow("cash with change, customer, tax, discount, Arabic name")
            << receiptOf(teaAndCoffee(QStringLiteral("cash"), 50, QStringLiteral("Cash Customer")))
            << joined({top,
                       {QStringLiteral("Customer: Cash Customer"), header, tea, coffee},
                       teaAndCoffeeTotals,
                       {QStringLiteral("Payment Method | Cash"), QStringLiteral("Received | 50.00"),
                        QStringLiteral("Change Due | 22.40")},
                       thanks});
        QTest::newRow("cash short: no change")
            << receiptOf(teaAndCoffee(QStringLiteral("cash"), 20))
            << joined({top,
                       {header, tea, coffee},
                       teaAndCoffeeTotals,
                       {QStringLiteral("Payment Method | Cash"), QStringLiteral("Received | 20.00")},
                       thanks});
        QTest::newRow("card with coupon, no customer")
            << receiptOf(teaAndCoffee(QStringLiteral("card"), 0, std::nullopt, QStringLiteral("SAVE10")))
            << joined({top,
                       {header, tea, coffee},
                       teaAndCoffeeTotals,
                       {QStringLiteral("Payment Method | Card"), QStringLiteral("Coupon | SAVE10")},
                       thanks});
        QTest::newRow("bank transfer without tax or discount")
            << receiptOf(sale({{QStringLiteral("Bread"), 3, 2.5, 0, 0}}, QStringLiteral("bank_transfer"), 0,
                              QStringLiteral("محمد")))
            << joined({top,
                       {QStringLiteral("Customer: محمد"), header, QStringLiteral("Bread | 3 | 2.50 | 7.50"),
                        QStringLiteral("Subtotal | 7.50"), QStringLiteral("Grand Total | 7.50"),
                        QStringLiteral("Payment Method | Bank Transfer")},
                       thanks});
    }
    // The texts painted on the page read, top to bottom, as the lines.
    void thePagePrintsItsLinesInOrder()
    {
        QFETCH(ReceiptData, receipt);
        QFETCH(QStringList, lines);
        QCOMPARE(ReceiptPage::lines(receipt), lines);
        QCOMPARE(paintedPages(receipt), QList<QStringList>{asPainted(lines)});
        const QByteArray pdf = A4PrinterService::buildPdf(receipt, ReceiptPage::pageLayout());
        QCOMPARE(
            readBack(readerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-")}, pdf)),
            asPainted(lines));
    }

    void aQuantityPrintsWithItsDecimals_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("printed");
        QTest::newRow("one and a half") << 1.5 << QStringLiteral("1.5");
        QTest::newRow("whole") << 2.0 << QStringLiteral("2");
        QTest::newRow("two decimals") << 0.25 << QStringLiteral("0.25");
        QTest::newRow("half") << 0.5 << QStringLiteral("0.5");
        QTest::newRow("and a quarter") << 1.25 << QStringLiteral("1.25");
        QTest::newRow("all its decimals") << 1.255 << QStringLiteral("1.255");
        QTest::newRow("just under whole") << 0.999 << QStringLiteral("0.999");
        QTest::newRow("large, no exponent") << 1000000.0 << QStringLiteral("1000000");
    }
    void aQuantityPrintsWithItsDecimals()
    {
        QFETCH(double, quantity);
        QFETCH(QString, printed);
        ReceiptData receipt;
        receipt.items = {{QStringLiteral("Rice"), quantity, 1, quantity}};
        QVERIFY(ReceiptPage::lines(receipt).contains(QStringLiteral("Rice | %1 | 1.00 | ").arg(printed)
                                                     + Money::fromDouble(quantity).text()));
    }

    // Whatever the rounding of the cart's unrounded totals, the printed rows add up to the cent.
    void thePrintedTotalsAddUp_data()
    {
        QTest::addColumn<ReceiptData>("receipt");
        QTest::newRow("tea and coffee") << receiptOf(teaAndCoffee(QStringLiteral("cash")));
        QTest::newRow("thirds") << receiptOf(sale({{QStringLiteral("A"), 3, 0.335, 0.005, 15},
                                                   {QStringLiteral("B"), 7, 1.115, 0.105, 5},
                                                   {QStringLiteral("C"), 0.333, 9.99, 0.015, 14.5}},
                                                  QStringLiteral("cash")));
        QTest::newRow("forty lines") << longReceipt(40);
    }
    void thePrintedTotalsAddUp()
    {
        QFETCH(ReceiptData, receipt);
        const QStringList lines = ReceiptPage::lines(receipt);
        QCOMPARE(printedCents(lines, QStringLiteral("Subtotal")) - printedCents(lines, QStringLiteral("Discount"))
                     + printedCents(lines, QStringLiteral("Tax")),
                 printedCents(lines, QStringLiteral("Grand Total")));
        QCOMPARE(printedCents(lines, QStringLiteral("Grand Total")), Money::fromDouble(receipt.grandTotal).cents());
    }

    // The document is one A4 page (595 x 842 points) for a receipt of 40 lines, with the
    // Tajawal faces embedded as font files, so the Arabic names and the date print.
    void theDocumentIsOneA4PageWithTheArabicFontEmbedded()
    {
        const ReceiptData receipt = longReceipt(40);
        const QByteArray pdf = A4PrinterService::buildPdf(receipt, ReceiptPage::pageLayout());
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pageCount(pdf), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 595(\\.\\d*)? 84[12](\\.\\d*)?\\]"))
                     .match(QString::fromLatin1(pdf))
                     .hasMatch(),
                 "not an A4 page");
        QVERIFY(pdf.contains("/FontFile2"));
        QVERIFY(QRegularExpression(QStringLiteral("/BaseFont /([A-Z]{6}\\+)?Tajawal-Regular"))
                    .match(QString::fromLatin1(pdf))
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("/BaseFont /([A-Z]{6}\\+)?Tajawal-Bold"))
                    .match(QString::fromLatin1(pdf))
                    .hasMatch());

        const QString info = readerOutput(QStringLiteral("pdfinfo"), {}, pdf);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("595 x 842 pts (A4)")), qPrintable(info));
        const QString fonts = readerOutput(QStringLiteral("pdffonts"), {}, pdf);
        for (const char *face : {"Tajawal-Regular", "Tajawal-Bold"}) {
            const QRegularExpression embedded(
                QStringLiteral("^(\\S+\\+)?%1 .* yes +(yes|no) +(yes|no) ").arg(QLatin1String(face)),
                QRegularExpression::MultilineOption);
            QVERIFY2(fonts.contains(embedded), qPrintable(fonts));
        }
    }

    // A receipt too long for one page even shrunk goes on over more pages, the table's
    // header repeated on top, and drops no line.
    void aVeryLongReceiptGoesOnOverMorePages()
    {
        QCOMPARE(paintedPages(longReceipt(40)).size(), 1);
        const ReceiptData receipt = longReceipt(120);
        const QList<QStringList> pages = paintedPages(receipt);
        QVERIFY(pages.size() > 1);
        QStringList read = pages.first();
        for (const QStringList &page : pages.sliced(1)) {
            QCOMPARE(page.first(), withoutBlanks({header}).first());
            read += page.sliced(1);
        }
        QCOMPARE(read, asPainted(ReceiptPage::lines(receipt)));
        QCOMPARE(pageCount(A4PrinterService::buildPdf(receipt, ReceiptPage::pageLayout())), pages.size());
    }
};

LEDROVA_TEST_MAIN(TestReceiptPage)
#include "tst_receipt_page.moc"
