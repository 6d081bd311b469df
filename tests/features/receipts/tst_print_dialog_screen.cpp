// The print dialog over the root window, offscreen, in both languages and at phone and
// desktop widths: its texts and accessible names, an A4 print that printed, was cancelled
// or failed, the controls held while a print runs, and the thermal search.

#include "core/db/app_database.h"
#include "core/theme/font_loader.h"
#include "fake_print_dialog.h"
#include "features/receipts/providers/print_dialogs.h"
#include "features/receipts/receipts_module.h"
#include "receipt_fixtures.h"
#include "support/accessibility_audit.h"
#include "support/fake_bluetooth_search.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace receiptfixtures;

namespace {

// Filled by position in textsIn(), so the order of the members must match both lists there; as all
// of them are strings, a swap would still compile and only show up as a failed comparison.
struct Texts
{
    QString title, a4, thermal, searching, noPrinter, printed, failed, skip;
};

// Any language other than "ar" gets the English texts. The failed text is the dialog's lead, a
// colon and the reason; one test cuts it at the colon.
Texts textsIn(const QString &language)
{
    if (language == QLatin1String("ar"))
        return {QStringLiteral("خيارات الطباعة"),
                QStringLiteral("طابعة A4"),
                QStringLiteral("طابعة حرارية"),
                QStringLiteral("البحث عن طابعات"),
                QStringLiteral("لم يتم العثور على طابعة"),
                QStringLiteral("تمت طباعة الإيصال بنجاح"),
                QStringLiteral("فشلت الطباعة: تعذر على الطابعة استلام الإيصال"),
                QStringLiteral("تخطي")};
    return {QStringLiteral("Print Options"),
            QStringLiteral("A4 Printer"),
            QStringLiteral("Thermal Printer"),
            QStringLiteral("Search for printers"),
            QStringLiteral("No printer found"),
            QStringLiteral("Receipt printed successfully"),
            QStringLiteral("Print failed: The printer could not take the receipt"),
            QStringLiteral("Skip")};
}

// Opens the root window on a fresh scope whose platform print dialog is the fake, so that a test
// can choose the answer through `platform` and read back the jobs. Each test builds its own, so no
// jobs, errors or snacks carry over.
class PrintDialogFixture
{
public:
    explicit PrintDialogFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800)) :
        texts(textsIn(language))
    {
        // The plain pointer is taken before the move, which leaves `owned` empty. The fake is in
        // place before the window opens.
        auto owned = std::make_unique<FakePrintDialog>();
        platform = owned.get();
        test.scope().module<ReceiptsModule>().setPrintDialog(std::move(owned));
        ui.open(test.scope(), language, size, QStringLiteral("/more"), QStringLiteral("moreScreen"));
    }
    ~PrintDialogFixture() { ui.close(); }

    // A failed QVERIFY here returns from this helper alone, so the tests still wait for isShown()
    // themselves. The receipt is a cash sale of 27.60 with 50 received.
    void open() { QVERIFY(PrintDialogs::open(ui.screen(), receiptOf(teaAndCoffee(QStringLiteral("cash"), 50)))); }
    QQuickItem *item(const QString &name) const { return ui.item(name); }
    // The A4 tile stands for the whole dialog. A tile that doesn't exist counts as not shown, so
    // this can be asked before the first opening and after closing.
    bool isShown() const
    {
        QQuickItem *tile = item(QStringLiteral("a4PrinterTile"));
        return tile && tile->isVisible();
    }
    // Empty when the error item is missing, hidden or blank; a test that expects no error accepts
    // any of the three.
    QString errorText() const
    {
        QQuickItem *error = item(QStringLiteral("printDialogError"));
        return error && error->isVisible() ? error->property("text").toString() : QString();
    }
    // The named item must exist, so ask only once the dialog has been shown. An item inside a
    // disabled parent counts as disabled too.
    bool isEnabled(const QString &name) const { return item(name)->isEnabled(); }
    void click(const QString &name)
    {
        ui.window()->grabWindow(); // the dialog's layout places the tiles when the window is polished
        ui.click(name);
    }
    QStringList snacks() const { return shownSnackTexts(ui.window()->contentItem()); }

    // Members are destroyed in reverse order, so the window goes before the scope it was opened
    // on.
    TestScope test;
    RootWindow ui;
    // Not owned: the receipts module holds the fake.
    FakePrintDialog *platform = nullptr;
    Texts texts;
};

} // namespace

class TestPrintDialogScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void everyControlIsNamedInTheActiveLanguage_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamedInTheActiveLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        PrintDialogFixture ui(language, size);
        ui.open();
        QTRY_VERIFY(ui.isShown());
        QCOMPARE(ui.item(QStringLiteral("printDialogTitle"))->property("text").toString(), ui.texts.title);
        QCOMPARE(ui.item(QStringLiteral("a4PrinterTile"))->property("title").toString(), ui.texts.a4);
        QCOMPARE(ui.item(QStringLiteral("thermalPrinterTile"))->property("title").toString(), ui.texts.thermal);
        QCOMPARE(ui.item(QStringLiteral("printDialogSkip"))->property("text").toString(), ui.texts.skip);
        QQuickItem *tile = ui.item(QStringLiteral("a4PrinterTile"));
        // At most 420 wide, and narrower than the window less 32: in a window 390 wide the second
        // limit is the tighter one (358), in one 1280 wide the first is.
        QVERIFY(tile->width() <= 420 && tile->width() < size.width() - 32);
        LEDROVA_VERIFY_ALL_NAMED(ui.ui.window()->contentItem());

        // The search runs only when a screenshot is asked for. Waiting for its error makes sure
        // that the picture includes the message.
        if (const QString base = RootWindow::screenshotBase(QStringLiteral("print-dialog"), language, size);
            !base.isEmpty()) {
            ui.click(QStringLiteral("thermalPrinterTile"));
            QTRY_COMPARE(ui.errorText(), ui.texts.noPrinter);
            ui.ui.saveScreenshot(base + QStringLiteral(".png"));
        }
    }

    // Only a print that printed closes the dialog and says so; a cancelled one leaves the
    // dialog as it was, a failed one says why inside it.
    void anA4PrintReportsItsRealOutcome_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("answer");
        // Two languages by three answers give six rows. The answer travels as an int and is cast
        // back to the enum in the test.
        for (const char *language : {"en", "ar"}) {
            QTest::addRow("printed, %s", language)
                << QString::fromLatin1(language) << int(FakePrintDialog::Answer::Print);
            QTest::addRow("cancelled, %s", language)
                << QString::fromLatin1(language) << int(FakePrintDialog::Answer::Cancel);
            QTest::addRow("failed, %s", language)
                << QString::fromLatin1(language) << int(FakePrintDialog::Answer::Fail);
        }
    }
    void anA4PrintReportsItsRealOutcome()
    {
        QFETCH(QString, language);
        QFETCH(int, answer);
        PrintDialogFixture ui(language, QSize(390, 844));
        ui.platform->answer = FakePrintDialog::Answer(answer);
        ui.open();
        QTRY_VERIFY(ui.isShown());
        ui.click(QStringLiteral("a4PrinterTile"));
        // The job name ends in the last eight characters of the order id, in upper case:
        // ...2345ab12cd34 gives AB12CD34. The fake records the job before it answers, so each
        // outcome below needs a wait of its own.
        QTRY_COMPARE(ui.platform->jobs, QStringList{QStringLiteral("Receipt-AB12CD34")});
        switch (FakePrintDialog::Answer(answer)) {
        case FakePrintDialog::Answer::Print:
            QTRY_VERIFY(!ui.isShown());
            QTRY_COMPARE(ui.snacks(), QStringList{ui.texts.printed});
            QVERIFY(ui.platform->document.startsWith("%PDF-"));
            // Returns instead of breaking, because the checks after the switch expect an open
            // dialog and no snack.
            return;
        case FakePrintDialog::Answer::Cancel:
            // A cancelled print leaves no message to wait for; Skip being enabled again marks its
            // end.
            QTRY_VERIFY(ui.isEnabled(QStringLiteral("printDialogSkip")));
            QVERIFY(ui.isShown());
            QCOMPARE(ui.errorText(), QString());
            break;
        case FakePrintDialog::Answer::Fail:
            QTRY_COMPARE(ui.errorText(), ui.texts.failed);
            QVERIFY(ui.isShown());
            break;
        }
        QVERIFY(ui.snacks().isEmpty());
        QVERIFY(ui.isEnabled(QStringLiteral("a4PrinterTile")));
        QVERIFY(ui.isEnabled(QStringLiteral("printDialogClose")));
    }

    // The held fake records the job and then waits for release(), which keeps the print running
    // for as long as the checks need.
    void whileAnA4PrintRunsNothingReacts()
    {
        PrintDialogFixture ui;
        ui.platform->hold = true;
        ui.open();
        QTRY_VERIFY(ui.isShown());
        ui.click(QStringLiteral("a4PrinterTile"));
        // Once the job is seen here, the fake is already waiting for its signal; a release sent
        // earlier would be lost and the print would never end.
        QTRY_COMPARE(ui.platform->jobs.size(), 1);
        for (const QString &name : {QStringLiteral("a4PrinterTile"), QStringLiteral("thermalPrinterTile"),
                                    QStringLiteral("printDialogSkip"), QStringLiteral("printDialogClose")})
            QVERIFY2(!ui.isEnabled(name), qPrintable(name));
        // Clicks a disabled control as well as reading its state: the dialog must stay and no
        // second job may start.
        ui.click(QStringLiteral("printDialogSkip"));
        QVERIFY(ui.isShown());
        QCOMPARE(ui.platform->jobs.size(), 1);

        ui.platform->release();
        QTRY_VERIFY(!ui.isShown());
    }

    // Each search starts afresh and ends with "No printer found"; a later print clears it.
    void aThermalSearchFindsNoPrinter()
    {
        PrintDialogFixture ui(QStringLiteral("ar"));
        // The failure puts an error in the dialog first, so the search has an older message to
        // replace.
        ui.platform->answer = FakePrintDialog::Answer::Fail;
        ui.open();
        QTRY_VERIFY(ui.isShown());
        ui.click(QStringLiteral("a4PrinterTile"));
        QTRY_COMPARE(ui.errorText(), ui.texts.failed);
        ui.click(QStringLiteral("thermalPrinterTile"));
        QTRY_COMPARE(ui.errorText(), ui.texts.noPrinter);
        QVERIFY(!ui.item(QStringLiteral("foundPrinters"))->isVisible());
        ui.click(QStringLiteral("thermalPrinterTile"));
        QTRY_COMPARE(ui.errorText(), ui.texts.noPrinter);
        // A cancelled print neither closes the dialog nor writes an error of its own, so an empty
        // text afterwards means that the old message was cleared.
        ui.platform->answer = FakePrintDialog::Answer::Cancel;
        ui.click(QStringLiteral("a4PrinterTile"));
        // The failed print and this one make two; the searches between them add no job.
        QTRY_COMPARE(ui.platform->jobs.size(), 2);
        QTRY_COMPARE(ui.errorText(), QString());
        QVERIFY(ui.isShown());
    }

    // The printers a search finds are listed; a tap prints the receipt on the one tapped, and a
    // printer that cannot be reached says so in the dialog, which stays open.
    void aFoundPrinterIsTappedToPrint()
    {
        PrintDialogFixture ui;
        ui.test.bluetoothSearch().printers = {{QStringLiteral("RPP02N"), QStringLiteral("00:11:22:33:44:55"), true}};
        ui.open();
        QTRY_VERIFY(ui.isShown());
        ui.click(QStringLiteral("thermalPrinterTile"));
        // The entry may not exist until the search has ended, so each try checks for null before
        // visibility.
        QTRY_VERIFY(ui.item(QStringLiteral("foundPrinter_0"))
                    && ui.item(QStringLiteral("foundPrinter_0"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("foundPrinter_0"))->property("text").toString(), QStringLiteral("RPP02N"));
        QCOMPARE(ui.errorText(), QString());
        ui.click(QStringLiteral("foundPrinter_0"));
        // Only the part before the colon, "Print failed", is compared, which leaves the reason
        // open. The longer timeout gives the connection attempt time to give up.
        QTRY_VERIFY_WITH_TIMEOUT(ui.errorText().startsWith(ui.texts.failed.section(QLatin1Char(':'), 0, 0)), 25000);
        QVERIFY(ui.isShown());
        QTRY_VERIFY(ui.isEnabled(QStringLiteral("thermalPrinterTile")));
        // A thermal print must not reach the platform's dialog.
        QVERIFY(ui.platform->jobs.isEmpty());
    }

    // An unknown order id yields false and opens nothing; a stored one yields true and opens the
    // dialog. The row needs only an id and an amount here.
    void aStoredOrderOpensWithItsReceipt()
    {
        PrintDialogFixture ui;
        AppDatabase &db = ui.test.scope().appDatabase();
        // Waiting for the transaction puts the row in place before the lookup, and keeps `db`
        // alive for the lambda that refers to it.
        waitForTask(db.transaction([&db](db::Connection &connection) {
            connection.into(db.orders()).insert(OrdersCompanion::insert({.id = orderId, .orderAmount = 12.5}));
        }));
        QVERIFY(!waitForTask(PrintDialogs::openForOrder(ui.ui.screen(), QStringLiteral("missing"))));
        QVERIFY(!ui.isShown());
        QVERIFY(waitForTask(PrintDialogs::openForOrder(ui.ui.screen(), orderId)));
        QTRY_VERIFY(ui.isShown());
        ui.click(QStringLiteral("a4PrinterTile"));
        QTRY_COMPARE(ui.platform->jobs, QStringList{QStringLiteral("Receipt-AB12CD34")});
        QTRY_VERIFY(!ui.isShown());
    }
};

LEDROVA_TEST_MAIN(TestPrintDialogScreen)
#include "tst_print_dialog_screen.moc"
