// The import and export screens in the root window offscreen, with a fake file picker and
// share sheet. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes both screens with their
// results in English and Arabic at phone and desktop widths there.

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/providers/app_scope.h"
#include "core/theme/font_loader.h"
#include "csv_test_files.h"
#include "fake_platform_files.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// A file of `good` valid rows and `bad` rows without a name, then one of 11 fields when
// `shortRow`.
QByteArray importFile(int good, int bad, bool shortRow = false)
{
    // Rows follow the header in a fixed order: good, bad, short. With 1, 2 and true the good row
    // is row 2, the bad ones are rows 3 and 4 and the short one is row 5.
    QByteArray text = csvHeader;
    for (int n = 0; n < good; ++n)
        text += QByteArray("\r\n,Item ") + QByteArray::number(n) + ",,1,,,,,,Drinks,,";
    // The price is valid, so each of these rows gives exactly one error, the missing name, and
    // `bad` is also the number of errors.
    for (int n = 0; n < bad; ++n)
        text += "\r\n,,,1,,,,,,,,";
    // Ten commas make 11 fields, one too few. Being last, its error is also the last in the list.
    if (shortRow)
        text += "\r\n,Short,,1,,,,,,,";
    return text;
}

// A window opened on one CSV screen, over a database and documents folder of its own. Tests press
// items by name and read back what is shown. Helpers that return at once give the state of the
// moment, so a test waits with a QTRY macro where the screen needs time.
class CsvScreen
{
public:
    // The fakes are put into the scope while the members are initialised, before the body opens
    // the window, so the screen finds them from the start.
    CsvScreen(const QString &language, QSize size, const QString &route, const QString &screenName) :
        files(std::make_unique<FakePlatformFiles>(test.scope()))
    {
        root.open(test.scope(), language, size, route, screenName);
    }
    // With the desktop's own picker and share sheet.
    explicit CsvScreen(const QString &route, const QString &screenName)
    {
        // `files` stays null with this constructor, so choose() must not be called; such a test
        // writes its file and presses the box itself.
        root.open(test.scope(), QStringLiteral("en"), QSize(1280, 800), route, screenName);
    }
    // Closes the window while the scope and the fakes still exist; the members are destroyed only
    // after this body.
    ~CsvScreen() { root.close(); }

    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("products.csv")) const
    {
        return writeTestFile(test.documentsDir(), name, bytes);
    }

    void choose(const QByteArray &bytes, const QString &name = QStringLiteral("products.csv"))
    {
        // The answer must be set before the click, because the fake picker replies as soon as it
        // is asked. The call does not wait for the screen to take the file, so a test that reads
        // the name waits for it.
        files->picker->answer = PickedFile{writeFile(bytes, name), name};
        click(QStringLiteral("fileBox"));
    }

    // Waits until the item is there, the window is at rest and the item can be pressed, so a press
    // does not land on something still moving or disabled. When the first wait times out, only
    // this function returns: the failure is recorded, but the calling test goes on.
    void click(const QString &name)
    {
        QTRY_VERIFY(item(name) && item(name)->isVisible());
        root.waitForRest();
        root.waitUntilPressable(item(name));
        root.click(name);
    }

    // Gives null while the item does not exist. shown() allows for that, but textOf() and
    // messageOf() do not, so wait for the item before reading its text.
    QQuickItem *item(const QString &name) const { return root.item(name); }
    bool shown(const QString &name) const { return item(name) && item(name)->isVisible(); }
    QString textOf(const QString &name) const { return item(name)->property("text").toString(); }
    // The text of the message inside a TintedMessageCard, or of a label.
    QString messageOf(const QString &card) const
    {
        return findQuickItem(item(card), QStringLiteral("messageText"))->property("text").toString();
    }
    // Counts only visible lines, so a line that exists but is hidden does not add to the number.
    int shownErrorLines() const
    {
        int shown = 0;
        for (QQuickItem *line : findQuickItems(root.window()->contentItem(), QStringLiteral("errorLine")))
            shown += line->isVisible() ? 1 : 0;
        return shown;
    }

    // Writes straight to the table, past the screen. The name is also the id, so each call on one
    // screen needs a different name.
    void addProduct(const QString &name)
    {
        AppDatabase &db = test.scope().appDatabase();
        waitForTask(db.transaction([&db, name](db::Connection &c) {
            c.into(db.products()).insert(ProductsCompanion::insert({.id = name, .name = name, .sellingPrice = 1.0}));
        }));
    }

    // The order matters: the fakes are installed into this scope, and `files` keeps only bare
    // pointers to them. Members are destroyed from the last to the first, so the window goes
    // before the scope.
    TestScope test;
    std::unique_ptr<FakePlatformFiles> files;
    RootWindow root;
};

const QString importRoute = QStringLiteral("/products/import");
const QString importScreen = QStringLiteral("productImportScreen");
const QString exportRoute = QStringLiteral("/products/export");
const QString exportScreen = QStringLiteral("productExportScreen");

} // namespace

class TestProductCsvScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. If the fonts do not load, Qt Test runs none of the test
    // functions.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // Import stays off until a file is chosen; a cancel keeps the choice and the result.
    void importNeedsAChosenFile()
    {
        CsvScreen ui(QStringLiteral("en"), QSize(1280, 800), importRoute, importScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("importButton")));
        QVERIFY(!ui.item(QStringLiteral("importButton"))->isEnabled());

        ui.choose(importFile(2, 0), QStringLiteral("first.csv"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("chosenFileName")), QStringLiteral("first.csv"));
        QTRY_VERIFY(ui.item(QStringLiteral("importButton"))->isEnabled());
        // The two checks after this press use no waiting macro on purpose: waiting runs the event
        // loop, and the short import could end before the running state was seen.
        ui.click(QStringLiteral("importButton"));
        // While it runs: the button is off and the progress shows.
        QVERIFY(!ui.item(QStringLiteral("importButton"))->isEnabled());
        QVERIFY(ui.item(QStringLiteral("importProgress"))->isVisible());
        QTRY_VERIFY(ui.shown(QStringLiteral("resultCard")));
        QVERIFY(!ui.shown(QStringLiteral("importProgress")));

        // An empty answer is what the picker gives for a cancel.
        ui.files->picker->answer.reset();
        ui.click(QStringLiteral("fileBox"));
        // A cancel changes nothing on the screen, so the picker's count is the only sign that the
        // press arrived: one from choose(), one from this press.
        QTRY_COMPARE(ui.files->picker->asked, 2);
        QCOMPARE(ui.textOf(QStringLiteral("chosenFileName")), QStringLiteral("first.csv"));
        QVERIFY(ui.shown(QStringLiteral("resultCard")));
        QVERIFY(ui.item(QStringLiteral("importButton"))->isEnabled());

        // Another file clears the shown result.
        ui.choose(importFile(1, 0), QStringLiteral("second.csv"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("chosenFileName")), QStringLiteral("second.csv"));
        QVERIFY(!ui.shown(QStringLiteral("resultCard")));
    }

    // The error card lists at most 50 errors, then "... +" the rest; without errors there is
    // neither the error figure nor the card. Whole-row messages show as they are.
    void importResultAndErrors_data()
    {
        QTest::addColumn<int>("good");
        QTest::addColumn<int>("bad");
        QTest::addColumn<bool>("shortRow");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("more");
        // With a header alone the import still ends in a result card, showing 0 imported and no
        // errors.
        QTest::newRow("no rows") << 0 << 0 << false << 0 << QString();
        QTest::newRow("clean") << 3 << 0 << false << 0 << QString();
        QTest::newRow("50 errors") << 1 << 50 << false << 50 << QString();
        // 50 rows without a name and one short row make 51 errors: 50 are listed and "... +1"
        // stands for the last.
        QTest::newRow("51 errors") << 1 << 50 << true << 50 << QStringLiteral("... +1");
    }
    void importResultAndErrors()
    {
        QFETCH(int, good);
        QFETCH(int, bad);
        QFETCH(bool, shortRow);
        QFETCH(int, lines);
        QFETCH(QString, more);
        CsvScreen ui(QStringLiteral("en"), QSize(1280, 800), importRoute, importScreen);
        ui.choose(good + bad + shortRow > 0 ? importFile(good, bad, shortRow) : csvHeader);
        ui.click(QStringLiteral("importButton"));
        QTRY_VERIFY(ui.shown(QStringLiteral("resultCard")));

        const QQuickItem *imported = ui.item(QStringLiteral("importedChip"));
        QCOMPARE(imported->property("text").toString(), QStringLiteral("%1 Imported").arg(good));
        // The figure counts all errors, also those beyond the 50 listed, so the last case shows
        // "51 Errors" over 50 lines.
        const int errors = bad + (shortRow ? 1 : 0);
        QCOMPARE(ui.shown(QStringLiteral("errorsChip")), errors > 0);
        if (errors > 0)
            QCOMPARE(ui.item(QStringLiteral("errorsChip"))->property("text").toString(),
                     QStringLiteral("%1 Errors").arg(errors));
        QCOMPARE(ui.shown(QStringLiteral("errorCard")), lines > 0);
        QCOMPARE(ui.shownErrorLines(), lines);
        QCOMPARE(ui.shown(QStringLiteral("moreErrors")), !more.isEmpty());
        if (!more.isEmpty())
            QCOMPARE(ui.textOf(QStringLiteral("moreErrors")), more);
        if (lines > 0) {
            const auto all = findQuickItems(ui.root.window()->contentItem(), QStringLiteral("errorLine"));
            const auto messageOf = [](QQuickItem *line) {
                return findQuickItem(line, QStringLiteral("errorMessage"))->property("text").toString();
            };
            // The rows without a name come before the short one, so the first line is theirs.
            QCOMPARE(messageOf(all.first()), QStringLiteral("This field is required"));
            // The short row's message is error 51 and is not listed, so the last line is still a
            // missing name.
            if (shortRow)
                QCOMPARE(messageOf(all.last()), QStringLiteral("This field is required"));
        }
    }

    // Codes show in the active language, other messages as they are.
    void importMessagesInArabic()
    {
        CsvScreen ui(QStringLiteral("ar"), QSize(390, 844), importRoute, importScreen);
        // Row 2 is one field short and gives a whole-row message, which stays in English. Row 3
        // has no name and the price "x", which gives two codes, shown in Arabic and in column
        // order.
        ui.choose(csvHeader + "\r\n,Short,,1,,,,,,,\r\n,,,x,,,,,,,,");
        ui.click(QStringLiteral("importButton"));
        QTRY_VERIFY(ui.shown(QStringLiteral("errorCard")));
        const auto lines = findQuickItems(ui.root.window()->contentItem(), QStringLiteral("errorLine"));
        QStringList messages;
        for (QQuickItem *line : lines)
            messages.append(findQuickItem(line, QStringLiteral("errorMessage"))->property("text").toString());
        QCOMPARE(messages,
                 (QStringList{QStringLiteral("Row has 11 columns, expected 12"), QStringLiteral("هذا الحقل مطلوب"),
                              QStringLiteral("يجب أن يكون رقماً صالحاً (>= 0)")}));
        const auto unnamed = controlsWithoutAccessibleName(ui.root.window()->contentItem());
        // The names of the offending controls become the failure text, one on each line.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void importFailureShowsItsText()
    {
        CsvScreen ui(QStringLiteral("en"), QSize(1280, 800), importRoute, importScreen);
        // The bytes C3 28 are no valid UTF-8, so the whole file is refused and no result is shown.
        // The message names products.csv because that is the default name in choose().
        ui.choose(csvHeader + "\r\n,Bad \xC3\x28,,1,,,,,,,,");
        ui.click(QStringLiteral("importButton"));
        QTRY_VERIFY(ui.shown(QStringLiteral("importError")));
        QCOMPARE(ui.messageOf(QStringLiteral("importError")),
                 QStringLiteral("Error: The file products.csv is not UTF-8 text"));
        QVERIFY(!ui.shown(QStringLiteral("resultCard")));
        // A failed import leaves the file chosen and the button on, so it can be started again.
        QVERIFY(ui.item(QStringLiteral("importButton"))->isEnabled());
    }

    // The template is written, its path shown, then handed to the share sheet.
    void templateIsSharedWithItsPath()
    {
        CsvScreen ui(QStringLiteral("en"), QSize(390, 844), importRoute, importScreen);
        ui.click(QStringLiteral("templateButton"));
        const QString path = QDir(ui.test.documentsDir()).filePath(QStringLiteral("products_import_template.csv"));
        // The file is written before it is shared, so once the path has arrived here the check for
        // the file needs no waiting.
        QTRY_COMPARE(ui.files->shareSheet->shared, QStringList{path});
        QVERIFY(QFile::exists(path));
        QTRY_COMPARE(
            findQuickItem(ui.root.window()->contentItem(), QStringLiteral("snackText"))->property("text").toString(),
            QStringLiteral("Template: ") + path);
    }

    // No products first; after one is added the export shows its file, and Share hands
    // that file on.
    void exportThenShare()
    {
        CsvScreen ui(QStringLiteral("en"), QSize(1280, 800), exportRoute, exportScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("exportButton")));
        QVERIFY(!ui.shown(QStringLiteral("shareButton")));
        // There are no products yet, so this press must end in the message and leave nothing to
        // share.
        ui.click(QStringLiteral("exportButton"));
        QTRY_VERIFY(ui.shown(QStringLiteral("exportError")));
        QCOMPARE(ui.messageOf(QStringLiteral("exportError")), QStringLiteral("No products to export"));
        QVERIFY(!ui.shown(QStringLiteral("shareButton")));

        // Added while the screen is open. The next press must count both, so the export has to
        // read the database anew each time.
        ui.addProduct(QStringLiteral("Tea"));
        ui.addProduct(QStringLiteral("Coffee"));
        ui.click(QStringLiteral("exportButton"));
        QTRY_VERIFY(ui.shown(QStringLiteral("exportDone")));
        QVERIFY(!ui.shown(QStringLiteral("exportError")));
        QCOMPARE(ui.textOf(QStringLiteral("exportCount")), QStringLiteral("2 Products"));
        const QString path = ui.textOf(QStringLiteral("exportPath"));
        QVERIFY(QFile::exists(path));
        // The export alone hands nothing on; only the Share button does.
        QVERIFY(ui.files->shareSheet->shared.isEmpty());

        ui.click(QStringLiteral("shareButton"));
        QTRY_COMPARE(ui.files->shareSheet->shared, QStringList{path});
    }

    // The desktop's picker opens the screen's file dialog and takes the file it accepts.
    void desktopPickerUsesTheFileDialog()
    {
        // Uses the constructor without fakes, so the file is written with writeFile() and the box
        // is pressed directly instead of through choose().
        CsvScreen ui(importRoute, importScreen);
        const QString path = ui.writeFile(csvHeader + "\r\n,Tea,,1,,,,,,,,", QStringLiteral("desk.csv"));
        QObject *dialog = ui.root.screen()->findChild<QObject *>(QStringLiteral("csvFileDialog"));
        QVERIFY(dialog);
        // As if the user had picked the file in the dialog.
        QVERIFY(dialog->setProperty("selectedFile", QUrl::fromLocalFile(path)));
        ui.click(QStringLiteral("fileBox"));
        // The dialog must be open before it is accepted, as it would be for a user.
        QTRY_VERIFY(dialog->property("visible").toBool());
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QTRY_COMPARE(ui.textOf(QStringLiteral("chosenFileName")), QStringLiteral("desk.csv"));
        ui.click(QStringLiteral("importButton"));
        QTRY_VERIFY(ui.shown(QStringLiteral("resultCard")));
        QCOMPARE(ui.item(QStringLiteral("importedChip"))->property("text").toString(), QStringLiteral("1 Imported"));
    }

    void namedInBothLanguages_data() { RootWindow::addScreenshotRows(); }
    void namedInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        {
            // Each screen has a block of its own, so the first window and its database are gone
            // before the second opens.
            CsvScreen ui(language, size, importRoute, importScreen);
            // One good row and two without a name bring up both figures and the error card, so
            // their controls are checked as well.
            ui.choose(importFile(1, 2));
            ui.click(QStringLiteral("importButton"));
            QTRY_VERIFY(ui.shown(QStringLiteral("errorCard")));
            const auto unnamed = controlsWithoutAccessibleName(ui.root.window()->contentItem());
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        }
        {
            CsvScreen ui(language, size, exportRoute, exportScreen);
            // Without a product the export would end in its message, and the Share button would
            // never appear to be checked.
            ui.addProduct(QStringLiteral("Tea"));
            ui.click(QStringLiteral("exportButton"));
            QTRY_VERIFY(ui.shown(QStringLiteral("shareButton")));
            const auto unnamed = controlsWithoutAccessibleName(ui.root.window()->contentItem());
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
        }
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // Brings in `language`, `size` and the base name `importName`, which the rest of this
        // function uses.
        LEDROVA_SCREENSHOT_ROW(importName, QStringLiteral("product-import"));
        {
            CsvScreen ui(language, size, importRoute, importScreen);
            // The first picture shows the screen before a file is chosen, so it waits only for the
            // button to exist.
            QTRY_VERIFY(ui.item(QStringLiteral("importButton")));
            ui.root.saveScreenshot(importName + QStringLiteral(".png"));
            // Gives 3 imported rows and 3 errors: two missing names and one short row. The long
            // file name shows how the box copes with it.
            ui.choose(importFile(3, 2, true), QStringLiteral("products-with-a-rather-long-file-name.csv"));
            ui.click(QStringLiteral("importButton"));
            QTRY_VERIFY(ui.shown(QStringLiteral("errorCard")));
            ui.root.saveScreenshot(importName + QStringLiteral("-result.png"));
        }
        {
            CsvScreen ui(language, size, exportRoute, exportScreen);
            ui.click(QStringLiteral("exportButton"));
            QTRY_VERIFY(ui.shown(QStringLiteral("exportError")));
            // Both export pictures share one base name, so the ending "-none" keeps the second
            // from replacing this one.
            ui.root.saveScreenshot(RootWindow::screenshotBase(QStringLiteral("product-export"), language, size)
                                   + QStringLiteral("-none.png"));
            ui.addProduct(QStringLiteral("Tea"));
            ui.click(QStringLiteral("exportButton"));
            QTRY_VERIFY(ui.shown(QStringLiteral("shareButton")));
            ui.root.saveScreenshot(RootWindow::screenshotBase(QStringLiteral("product-export"), language, size)
                                   + QStringLiteral(".png"));
        }
    }
};

LEDROVA_TEST_MAIN(TestProductCsvScreens)
#include "tst_product_csv_screens.moc"
