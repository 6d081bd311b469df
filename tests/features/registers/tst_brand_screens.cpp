// The brand list and its sheet in the root window offscreen, over the register fixture's
// brands (Acme with an Arabic name, Local without). With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes the list and the sheet in English and Arabic at both widths there.

#include "core/db/tables/brands_table.h"
#include "core/providers/searched_list.h"
#include "core/theme/font_loader.h"
#include "features/brands/brands_module.h"
#include "features/brands/data/brand_repository.h"
#include "features/brands/providers/brand_editor.h"
#include "register_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {
const QString brandScreen = QStringLiteral("brandListScreen");
}

class TestBrandScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The sheet's save creates or updates with trimmed names; clearing the Arabic name
    // keeps the stored one. The list follows, and the search narrows it.
    void sheetSavesAndListFollows()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/brands"), brandScreen);
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("brandTile_")),
                     (QStringList{QStringLiteral("b1"), QStringLiteral("b2")}));
        BrandEditor editor(registers.test.scope().module<BrandsModule>().repository(), nullptr);
        QSignalSpy saved(&editor, &BrandEditor::saved);
        waitForTask(editor.saveTask(QString(), QStringLiteral("  Zed "), QStringLiteral(" ")));
        waitForTask(editor.saveTask(QStringLiteral("b1"), QStringLiteral("Acme 2"), QString()));
        QCOMPARE(saved.size(), 2);
        waitForTask(editor.saveTask(QString(), QStringLiteral("   "), QString()));
        QCOMPARE(saved.size(), 2);
        QCOMPARE(registers.names(registers.brands.selectAll(std::nullopt)),
                 (QStringList{QStringLiteral("Acme 2"), QStringLiteral("Local"), QStringLiteral("Zed")}));
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("brandTile_")).size(), 3);
        registers.test.scope().module<BrandsModule>().list().setSearch(QStringLiteral("أكمي"));
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("brandTile_")), QStringList{QStringLiteral("b1")});
    }

    // Built with its repository alone: a new brand is stored with its queue row, trimmed and
    // without an empty Arabic name; a missing name writes nothing.
    void theEditorAlone()
    {
        BareDatabase bare;
        BrandRepository brands(bare.db, bare.queue, bare.clock);
        BrandEditor editor(brands, nullptr);
        QSignalSpy saved(&editor, &BrandEditor::saved);
        waitForTask(editor.saveTask(QString(), QStringLiteral("  Zed "), QStringLiteral(" ")));
        waitForTask(editor.saveTask(QString(), QStringLiteral("  "), QStringLiteral("زد")));
        QCOMPARE(saved.size(), 1);
        const QList<Brand> rows = bare.rows(BrandsTable::instance());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().name, QStringLiteral("Zed"));
        QCOMPARE(rows.first().nameAr, std::nullopt);
        const QList<SyncQueueData> queued = bare.queued();
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued.first().entityId, rows.first().id);
        QCOMPARE(queued.first().operation, SyncQueueDao::createOperation);
    }

    // The sheet's Save button checks the name, then saves and closes.
    void sheetSaveButton()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/brands"), brandScreen);
        ui.click(QStringLiteral("addBrandButton"));
        QTRY_VERIFY(ui.item(QStringLiteral("brandSave")) && ui.item(QStringLiteral("brandSave"))->isVisible());
        ui.click(QStringLiteral("brandSave"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("brandName")), QStringLiteral("This field is required"));
        ui.type(QStringLiteral("brandName"), QStringLiteral("Zed"));
        ui.click(QStringLiteral("brandSave"));
        QTRY_VERIFY(!ui.item(QStringLiteral("brandSave")) || !ui.item(QStringLiteral("brandSave"))->isVisible());
        QCOMPARE(registers.names(registers.brands.selectAll(QStringLiteral("Zed"))),
                 QStringList{QStringLiteral("Zed")});
    }

    // A failed save keeps the sheet open with its input and shows the error's text in the
    // active language after "Error: " in the active language.
    void sheetSaveFailure()
    {
        Registers registers;
        waitForTask(registers.db.customStatement(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON brands BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        ScreenFixture ui(registers, QStringLiteral("ar"), QSize(390, 844), QStringLiteral("/brands"), brandScreen);
        ui.click(QStringLiteral("addBrandButton"));
        QTRY_VERIFY(ui.item(QStringLiteral("brandSave")) && ui.item(QStringLiteral("brandSave"))->isVisible());
        ui.type(QStringLiteral("brandName"), QStringLiteral("Zed"));
        ui.click(QStringLiteral("brandSave"));
        QTRY_COMPARE(shownSnackTexts(ui.window()->contentItem()).size(), 1);
        const QString shown = shownSnackTexts(ui.window()->contentItem()).constFirst();
        QVERIFY2(shown.startsWith(QStringLiteral("خطأ: ")) && shown.contains(QStringLiteral("refused")),
                 qPrintable(shown));
        QVERIFY(ui.item(QStringLiteral("brandSave"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("brandName"))->property("text").toString(), QStringLiteral("Zed"));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Registers registers;
        ScreenFixture ui(registers, language, size, QStringLiteral("/brands"), brandScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("brandTile_b1")));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        ui.click(QStringLiteral("brandTile_b1"));
        QTRY_VERIFY(findQuickItem(ui.window()->contentItem(), QStringLiteral("brandSave")));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("brands"));
        Registers registers;
        ScreenFixture ui(registers, language, size, QStringLiteral("/brands"), brandScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("brandTile_b1")));
        ui.saveScreenshot(name + QStringLiteral("-list.png"));
        ui.click(QStringLiteral("brandTile_b1"));
        QTRY_VERIFY(findQuickItem(ui.window()->contentItem(), QStringLiteral("brandSave")));
        ui.waitForRest(); // the sheet's rise
        ui.saveScreenshot(name + QStringLiteral("-sheet.png"));
    }
};

LEDROVA_TEST_MAIN(TestBrandScreens)
#include "tst_brand_screens.moc"
