// The receipt laid out for the roll: at 58 and 80 mm, in English and in Arabic, every text
// stands whole inside its column (a long name wraps, an amount never does), the shop heads it
// and its own line ends it, the language decides every label and the date's digits, and a
// long sale stays short on paper and on the wire.

#include "core/theme/font_loader.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "devices/printing/escpos.h"
#include "features/receipts/printing/thermal_receipt.h"
#include "receipt_fixtures.h"
#include "support/test_environment.h"

#include <QGuiApplication>
#include <QRandomGenerator>

// Lays sample sales out for two roll widths and two languages and checks the result by geometry
// and by text. A sale becomes ReceiptData through receiptOf, may get a shop from withShop, and
// ThermalReceipt::slipOf turns it into a RollSlip. Its placed(dots) gives the texts with their
// boxes and columns for a paper width, while lines() gives the rows as plain text with their cells
// joined by " | ". checkWhole holds the geometric rules for both the fixed receipts and the random
// ones. An image is drawn just for the long sale, to limit its height and the size of its print
// job.
Q_DECLARE_METATYPE(ReceiptShop)

using namespace receiptfixtures;
using namespace Qt::StringLiterals;

namespace {

// The values are positional: name, address, phone, tax number and closing line, in the order
// theShopHeadsTheReceipt expects them on paper.
const ReceiptShop nour{u"Nour Market"_s, u"12 King Road, Amman"_s, u"0791234567"_s, u"300123456700003"_s,
                       u"Exchange within 7 days with this receipt"_s};

// The receipt is taken by value, so the caller's own copy keeps its shop. A receipt that never
// passes through here has no shop head, which theReceiptIsInItsOwnLanguage relies on.
ReceiptData withShop(ReceiptData receipt, const ReceiptShop &shop = nour)
{
    receipt.shop = shop;
    return receipt;
}

// The amounts of the 58 mm complaint: a price with cents whose last digit was lost.
ReceiptData centsReceipt()
{
    // The amounts are chosen to be awkward: 3 at 5.5166667 come to 16.5500001, which has to print
    // as 16.55, and 12345.67 is a wide price beside a name long enough to wrap.
    return withShop(receiptOf(sale({{u"Sparkling water, large bottle of twelve"_s, 3, 5.5166667, 0, 0},
                                    {u"Dates"_s, 1, 11.40, 0, 15},
                                    {u"Cardamom coffee with saffron, 500 g family pack"_s, 1, 12345.67, 0, 15}},
                                   u"cash"_s, 20000)));
}

// Every amount the receipt charges: each line's, the subtotal, tax, discount, grand total,
// what was received and the change.
QStringList amountsOf(const ReceiptData &receipt)
{
    QStringList amounts;
    for (const ReceiptItem &item : receipt.items)
        amounts.append(Money::fromDouble(item.total).text());
    // The subtotal is worked back from the grand total, in Money rather than in doubles. For the
    // tea and coffee sale that is 27.60 - 3.60 + 2.00 = 26.00.
    const Money grand = Money::fromDouble(receipt.grandTotal);
    amounts.append((grand - Money::fromDouble(receipt.tax) + Money::fromDouble(receipt.discount)).text());
    amounts.append(grand.text());
    // A tax of zero is not asked for, so a slip may leave that row out.
    if (Money::fromDouble(receipt.tax).isPositive())
        amounts.append(Money::fromDouble(receipt.tax).text());
    // Received amount and change are optional, so they are tested before being read. Change of
    // zero or less is not asked for either.
    if (receipt.receivedAmount)
        amounts.append(Money::fromDouble(*receipt.receivedAmount).text());
    if (receipt.change && Money::fromDouble(*receipt.change).isPositive())
        amounts.append(Money::fromDouble(*receipt.change).text());
    return amounts;
}

int dotsOf(int paper)
{
    // Both widths are at 8 dots a millimetre: 576 dots are 72 mm and 384 are 48 mm, less than the
    // paper's own 80 and 58 mm. Any value other than 80 is treated as the narrow roll.
    return paper == 80 ? 576 : 384;
}

// Every placed line inside its column, its column on the paper; every amount placed whole.
void checkWhole(const ReceiptData &receipt, int paper, PrintLanguage language)
{
    // Two nested rules are checked: the text lies in its column, and the column lies on the paper.
    // Neither is enough alone, since a column off the edge could still hold its text. The half dot
    // allows for fractional coordinates: with a column ending at 384, a box ending at 384.4 passes
    // and one ending at 385 fails. Only horizontal edges are compared.
    const int dots = dotsOf(paper);
    const QList<RollSlip::Placed> placed = ThermalReceipt::slipOf(receipt, language).placed(dots);
    QStringList texts;
    for (const RollSlip::Placed &line : placed) {
        texts.append(line.text);
        QVERIFY2(line.box.left() >= line.column.left() - 0.5 && line.box.right() <= line.column.right() + 0.5,
                 qPrintable(u"\"%1\" leaves its column"_s.arg(line.text)));
        QVERIFY2(line.column.left() >= -0.5 && line.column.right() <= dots + 0.5,
                 qPrintable(u"the column of \"%1\" leaves the paper"_s.arg(line.text)));
    }
    // An amount must equal one placed text exactly, so 12345.67 split over two lines or cut to
    // 12345.6 fails. Equal amounts are satisfied by a single match, because this looks for
    // presence and does not count.
    for (const QString &amount : amountsOf(receipt))
        QVERIFY2(texts.contains(amount), qPrintable(u"%1 is not printed whole"_s.arg(amount)));
}

} // namespace

// Qt Test runs the private slots as tests and calls a test once for each row of the slot with the
// same name and the suffix _data.
class TestThermalReceipt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Text widths depend on the font, so the bundled fonts must be there before any slip is
    // measured. Otherwise the boxes would depend on what the machine has installed.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }
    // The layout direction belongs to the whole application, and theReceiptIsInItsOwnLanguage
    // changes it. Resetting it here rather than at the end of that test also covers a comparison
    // that fails and returns early.
    void cleanup() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }

    void everyTextIsWholeInsideItsColumn_data()
    {
        QTest::addColumn<int>("paper");
        // The language travels through the table as an int and is cast back to PrintLanguage in
        // the test.
        QTest::addColumn<int>("language");
        QTest::addColumn<ReceiptData>("receipt");
        // Two papers, two languages and three receipts make twelve rows.
        for (const int paper : {58, 80})
            for (const PrintLanguage language : {PrintLanguage::English, PrintLanguage::Arabic}) {
                const QString name = u"%1 mm, %2"_s.arg(paper).arg(printlanguage::code(language));
                QTest::addRow("%s, cents", qPrintable(name)) << paper << int(language) << centsReceipt();
                QTest::addRow("%s, tea and coffee", qPrintable(name))
                    << paper << int(language)
                    << withShop(receiptOf(teaAndCoffee(u"cash"_s, 50, u"عميل"_s, u"EID10"_s)));
                QTest::addRow("%s, 40 lines", qPrintable(name)) << paper << int(language) << withShop(longReceipt(40));
            }
    }
    void everyTextIsWholeInsideItsColumn()
    {
        QFETCH(int, paper);
        QFETCH(int, language);
        QFETCH(ReceiptData, receipt);
        checkWhole(receipt, paper, PrintLanguage(language));
        // A failed QVERIFY2 inside checkWhole returns from checkWhole alone, so the test has to
        // ask whether it failed before it goes on.
        if (QTest::currentTestFailed())
            return;
        // The headings as well: never "Pric" or "Tota".
        const QList<RollSlip::Placed> placed =
            ThermalReceipt::slipOf(receipt, PrintLanguage(language)).placed(dotsOf(paper));
        QStringList texts;
        for (const RollSlip::Placed &line : placed)
            texts.append(line.text);
        // The headings are written out here instead of being looked up, so a changed label in
        // either language has to be changed here too.
        const QStringList headings = PrintLanguage(language) == PrintLanguage::Arabic
            ? QStringList{u"الصنف"_s, u"الكمية"_s, u"السعر"_s, u"الإجمالي"_s}
            : QStringList{u"Item"_s, u"Qty"_s, u"Price"_s, u"Total"_s};
        for (const QString &heading : headings)
            QVERIFY2(texts.contains(heading), qPrintable(heading));
    }

    // Whatever the sale, every text stays whole inside its column on both rolls.
    void randomSalesStayWhole()
    {
        // The fixed seed repeats the same draws in each run, so a failing round can be run again.
        // Adding or removing a draw changes the sales that come after it.
        QRandomGenerator random(9817);
        // Latin and Arabic words can meet in one name, which mixes writing directions within a
        // line. One word has 28 characters and no space, to press on the narrow item column.
        const QStringList words = {u"Rice"_s,
                                   u"basmati"_s,
                                   u"أرز"_s,
                                   u"بسمتي"_s,
                                   u"premium"_s,
                                   u"oil"_s,
                                   u"زيت"_s,
                                   u"1.5L"_s,
                                   u"Family"_s,
                                   u"pack"_s,
                                   u"XXL-BOX-OF-ASSORTED-BISCUITS"_s,
                                   u"حليب"_s};
        for (int round = 0; round < 40; ++round) {
            QList<std::tuple<QString, double, double, double, double>> lines;
            const int count = 1 + random.bounded(12);
            for (int i = 0; i < count; ++i) {
                QStringList name;
                // The upper bound is exclusive, so a name has 1 to 8 words, and words may repeat.
                for (int w = random.bounded(1, 9); w > 0; --w)
                    name.append(words.at(random.bounded(words.size())));
                // Quantities are whole numbers from 1 to 50 or quarters from 0.25 to 12.5. Prices
                // are drawn in cents, from 0.01 to 19,999.99, so they never have more than two
                // decimals.
                lines.append({name.join(u' '), double(1 + random.bounded(50)) / (random.bounded(2) ? 1 : 4),
                              double(random.bounded(1, 2'000'000)) / 100, 0, double(random.bounded(3) * 5)});
            }
            ReceiptData receipt = receiptOf(sale(lines, random.bounded(2) ? u"cash"_s : u"card"_s, 99'999.99));
            receipt.shop = nour;
            for (const int paper : {58, 80})
                for (const PrintLanguage language : {PrintLanguage::English, PrintLanguage::Arabic}) {
                    checkWhole(receipt, paper, language);
                    if (QTest::currentTestFailed()) {
                        // With the seed fixed, the round number is enough to find the sale again.
                        // The return stops at the first bad layout instead of repeating the
                        // failure for the other papers and languages.
                        qWarning() << "round" << round << "paper" << paper << printlanguage::code(language);
                        return;
                    }
                }
        }
    }

    // The shop at the head, its own line at the foot; a blank shop prints no head and the thanks.
    void theShopHeadsTheReceipt_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<ReceiptShop>("shop");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QString>("foot");
        QTest::newRow("English") << int(PrintLanguage::English) << nour
                                 << QStringList{u"Nour Market"_s, u"12 King Road, Amman"_s, u"Phone: 0791234567"_s,
                                                u"Tax No.: 300123456700003"_s}
                                 << u"Exchange within 7 days with this receipt"_s;
        QTest::newRow("Arabic") << int(PrintLanguage::Arabic)
                                << ReceiptShop{u"سوق النور"_s, u"شارع الملك، عمّان"_s, u"0791234567"_s,
                                               u"300123456700003"_s, u"شكراً لزيارتكم"_s}
                                << QStringList{u"سوق النور"_s, u"شارع الملك، عمّان"_s, u"الهاتف: 0791234567"_s,
                                               u"الرقم الضريبي: 300123456700003"_s}
                                << u"شكراً لزيارتكم"_s;
        QTest::newRow("blank, English") << int(PrintLanguage::English) << ReceiptShop{} << QStringList{}
                                        << u"Thank you for your purchase!"_s;
        QTest::newRow("blank, Arabic") << int(PrintLanguage::Arabic) << ReceiptShop{u" "_s, {}, {}, {}, {}}
                                       << QStringList{} << u"شكراً لتسوقكم!"_s;
    }
    void theShopHeadsTheReceipt()
    {
        QFETCH(int, language);
        QFETCH(ReceiptShop, shop);
        QFETCH(QStringList, head);
        QFETCH(QString, foot);
        const QStringList lines =
            ThermalReceipt::slipOf(withShop(receiptOf(teaAndCoffee(u"cash"_s)), shop), PrintLanguage(language)).lines();
        // The head must be the very first lines and in this order; with four expected lines, the
        // first four of the slip are compared and the rest is left to other tests.
        QCOMPARE(lines.mid(0, head.size()), head);
        QCOMPARE(lines.last(), foot);
    }

    // The receipt's language is its own, not the screen's: labels, payment method and the
    // date's digits follow it; amounts keep their Latin digits; an Arabic receipt runs right
    // to left (labels at the right, amounts at the left).
    void theReceiptIsInItsOwnLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("arabicScreen");
        QTest::addColumn<QStringList>("expected");
        // The figures follow from one another: 2 x 10.00 and 1.5 x 4.00 give 26.00, less 2.00 and
        // plus 3.60 gives 27.60, and 50.00 received leaves 22.40. The customer and the item names
        // stay as entered in both languages.
        const QStringList english = {u"Receipt No. | AB12CD34"_s,
                                     u"Date | 2026/12/13 14:05"_s,
                                     u"Customer | عميل"_s,
                                     u"Item | Qty | Price | Total"_s,
                                     u"Tea | 2 | 10.00 | 20.00"_s,
                                     u"قهوة عربية | 1.5 | 4.00 | 6.00"_s,
                                     u"Subtotal | 26.00"_s,
                                     u"Discount | -2.00"_s,
                                     u"Tax | 3.60"_s,
                                     u"Grand Total | 27.60"_s,
                                     u"Payment Method | Cash"_s,
                                     u"Received | 50.00"_s,
                                     u"Change Due | 22.40"_s,
                                     u"Thank you for your purchase!"_s};
        // The same fourteen rows in the same order as the English list. The placement check below
        // picks its label by index from either list, so the two must stay aligned.
        const QStringList arabic = {u"رقم الإيصال | AB12CD34"_s,  u"التاريخ | ٢٠٢٦/١٢/١٣ ١٤:٠٥"_s,
                                    u"العميل | عميل"_s,           u"الصنف | الكمية | السعر | الإجمالي"_s,
                                    u"Tea | 2 | 10.00 | 20.00"_s, u"قهوة عربية | 1.5 | 4.00 | 6.00"_s,
                                    u"المجموع الفرعي | 26.00"_s,  u"الخصم | -2.00"_s,
                                    u"الضريبة | 3.60"_s,          u"الإجمالي النهائي | 27.60"_s,
                                    u"طريقة الدفع | نقدي"_s,      u"المبلغ المستلم | 50.00"_s,
                                    u"الباقي | 22.40"_s,          u"شكراً لتسوقكم!"_s};
        // The four rows cross receipt language with screen direction, and the expected text
        // changes with the first alone.
        QTest::newRow("English from an English screen") << int(PrintLanguage::English) << false << english;
        QTest::newRow("English from an Arabic screen") << int(PrintLanguage::English) << true << english;
        QTest::newRow("Arabic from an English screen") << int(PrintLanguage::Arabic) << false << arabic;
        QTest::newRow("Arabic from an Arabic screen") << int(PrintLanguage::Arabic) << true << arabic;
    }
    void theReceiptIsInItsOwnLanguage()
    {
        QFETCH(int, language);
        QFETCH(bool, arabicScreen);
        QFETCH(QStringList, expected);
        // Set before the slip is built, so that a layout reading the application's direction would
        // show up in the comparisons.
        QGuiApplication::setLayoutDirection(arabicScreen ? Qt::RightToLeft : Qt::LeftToRight);
        const ReceiptData receipt = receiptOf(teaAndCoffee(u"cash"_s, 50, u"عميل"_s));
        const RollSlip slip = ThermalReceipt::slipOf(receipt, PrintLanguage(language));
        QCOMPARE(slip.lines(), expected);

        const bool rightToLeft = PrintLanguage(language) == PrintLanguage::Arabic;
        for (const int paper : {58, 80}) {
            const int dots = dotsOf(paper);
            const QList<RollSlip::Placed> placed = slip.placed(dots);
            // Gives the first placed line with exactly this text, which must therefore be on the
            // slip in one piece.
            const auto find = [&placed](const QString &text) {
                return *std::find_if(placed.begin(), placed.end(),
                                     [&text](const RollSlip::Placed &line) { return line.text == text; });
            };
            // Index 9 is the grand total row in both lists, and the section before the separator
            // is its label: "Grand Total | 27.60" gives "Grand Total".
            const RollSlip::Placed label = find(expected.at(9).section(u" | "_s, 0, 0));
            const RollSlip::Placed total = find(u"27.60"_s);
            // The conditions are compared with the direction, not just verified, so an edge must
            // be touched in one language and left clear in the other. On the 576-dot roll an
            // English label starts before dot 2 and its total ends past dot 574; Arabic swaps
            // them.
            QCOMPARE(label.box.right() > dots - 2, rightToLeft);
            QCOMPARE(label.box.left() < 2, !rightToLeft);
            QCOMPARE(total.box.left() < 2, rightToLeft);
            QCOMPARE(total.box.right() > dots - 2, !rightToLeft);
        }
    }

    // A long name wraps within its column, every word kept; its amount stays on one line.
    void aLongNameWraps()
    {
        const QString name = u"Extra virgin olive oil from the northern hills, cold pressed, tin of four litres"_s;
        const ReceiptData receipt = withShop(receiptOf(sale({{name, 2, 16.55, 0, 0}}, u"card"_s)));
        for (const int paper : {58, 80}) {
            QStringList parts;
            // Pieces of the name are recognised as placed texts that occur in it. The length test
            // drops empty texts, which any string contains, and very short ones. The sample name
            // must therefore not wrap to a piece of three characters or fewer.
            for (const RollSlip::Placed &line :
                 ThermalReceipt::slipOf(receipt, PrintLanguage::English).placed(dotsOf(paper)))
                if (name.contains(line.text) && line.text.size() > 3)
                    parts.append(line.text);
            QVERIFY2(parts.size() > 1, qPrintable(parts.join(u'/')));
            // Joining with single spaces gives the name back only if it was broken at its spaces,
            // with no word lost, repeated or out of order.
            QCOMPARE(parts.join(u' '), name);
        }
    }

    // A 40-line sale on 80 mm paper: within 20 cm of paper and 100 KB to send.
    void aLongSaleIsShortOnPaper_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << int(PrintLanguage::English);
        QTest::newRow("Arabic") << int(PrintLanguage::Arabic);
    }
    void aLongSaleIsShortOnPaper()
    {
        QFETCH(int, language);
        const QImage roll = ThermalReceipt::roll(withShop(longReceipt(40)), 576, PrintLanguage(language));
        // 20 cm at 8 dots a millimetre is 200 x 8 = 1600 dots.
        QVERIFY2(roll.height() <= 200 * 8, qPrintable(QString::number(roll.height())));
        // This limit is not implied by the height: at one bit a dot, 1600 rows of 72 bytes would
        // already be 115,200 bytes.
        QVERIFY2(escpos::pageJob(roll).size() <= 100'000, qPrintable(QString::number(escpos::pageJob(roll).size())));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it, as the
// last line does.
LEDROVA_TEST_MAIN(TestThermalReceipt)
#include "tst_thermal_receipt.moc"
