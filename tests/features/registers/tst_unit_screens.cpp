// The unit screen, its two tabs and sheets in the root window offscreen, over the register
// fixture's units (Box "bx" with an Arabic name and server id, Piece without). With
// LEDROVA_SCREENSHOT_DIR set, screenshots() writes both tabs and both sheets in English and
// Arabic at both widths there.

#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/providers/searched_list.h"
#include "core/theme/font_loader.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"
#include "features/units/providers/unit_editor.h"
#include "features/units/providers/unit_lists.h"
#include "features/units/units_module.h"
#include "register_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {

// Object name of the screen under test, handed to every ScreenFixture here along with the location
// "/units".
const QString unitScreen = QStringLiteral("unitListScreen");

// The conversions as "from>to:factor", by from-unit.
QStringList conversionRows(Registers &registers)
{
    // Only the two unit ids and the factor go into a row, so a comparison does not depend on a
    // conversion's own id. An empty table gives an empty list, which is what a refused save is
    // compared with.
    QStringList rows;
    // QString::number writes a double in its shortest form up to six significant digits, so 12.0
    // becomes "12" and 0.25 stays "0.25". The expected rows are spelled that way.
    for (const UnitConversion &row : waitForTask(registers.conversions.selectAll().get()))
        rows << row.fromUnitId + QLatin1Char('>') + row.toUnitId + QLatin1Char(':')
                + QString::number(row.conversionFactor);
    return rows;
}

// Chooses the unit at `index` in a conversion sheet's drop-down, as a tap on it would.
void choose(ScreenFixture &ui, const QString &combo, int index)
{
    // Raises the combo's signal by name without opening its popup. invokeMethod returns false when
    // there is no such signal, so a renamed one fails here. A failed check returns from this
    // helper alone and the calling test runs on.
    QVERIFY(QMetaObject::invokeMethod(ui.item(combo), "activated", Q_ARG(int, index)));
}

} // namespace

// Qt Test runs each private slot as a case, and one with a _data twin once per row. Each case
// builds its own Registers or BareDatabase and compares exact rows and counts, so stored data must
// not carry over from one to the next. The screen cases seed the repositories before the window
// opens, act on items by object name, then check both what is shown and what is stored.
class TestUnitScreens : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails, so no window
    // opens without the bundled fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The add button of the conversions tab opens the sheet only when the searched units are
    // two or more; with fewer it says so and opens nothing. The sheet offers exactly the
    // searched units.
    void conversionSheetNeedsTwoUnits()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/units"), unitScreen);
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u2"))));
        // The module's own list, the one the screen shows: setting its search below narrows the
        // visible tiles without typing into the search field.
        SearchedList &units = registers.test.scope().module<UnitsModule>().list();
        units.setSearch(QStringLiteral("Box"));
        // The add button goes by the searched units, so the list must have shrunk to Box before it
        // is tapped; a tap made earlier could still find two units.
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("unitTile_")), QStringList{QStringLiteral("u1")});
        ui.click(QStringLiteral("conversionsTab"));
        // No conversion is stored, so the empty state shows that the tab has changed. From here
        // the same add button stands for conversions instead of units.
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionsEmpty"))));
        ui.click(QStringLiteral("addUnitButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("snackText"))));
        QCOMPARE(ui.item(QStringLiteral("snackText"))->property("text").toString(), QStringLiteral("No units found"));
        QVERIFY(!shown(ui.item(QStringLiteral("conversionSave"))));

        units.setSearch(QString());
        // The conversions tab shows no unit tiles to wait for, so the wait is on the choices
        // themselves: both units must be back before the second tap.
        QTRY_COMPARE(registers.test.scope().module<UnitsModule>().lists().conversionChoices(false).size(), 2);
        ui.click(QStringLiteral("addUnitButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionSave"))));
        // Exactly Box and Piece: a blank or placeholder entry in the drop-down would make this 3.
        QCOMPARE(ui.item(QStringLiteral("conversionFromCombo"))->property("count").toInt(), 2);
    }

    // Save in the conversion sheet: both units must be chosen and differ, and the factor
    // must be a number above 0; anything else marks its field and stores nothing.
    void conversionSheetChecks_data()
    {
        QTest::addColumn<int>("from");
        // An index of -1 means the to-unit is left unchosen.
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("toError");
        QTest::addColumn<QString>("factorError");
        // An empty list also marks the row as a refusal: the test then expects the sheet to stay
        // open with the row's errors. Any other list expects it to close.
        QTest::addColumn<QStringList>("stored");
        // Choices by name: 0 is Box (u1), 1 is Piece (u2).
        QTest::newRow("quarter") << 0 << 1 << QStringLiteral(" 0.25 ") << QString() << QString()
                                 << QStringList{QStringLiteral("u1>u2:0.25")};
        // Two separate refusals: "0" and "-2" are read as numbers and fail the range, while "abc"
        // is not read as a number at all.
        const QString aboveZero = QStringLiteral("Must be more than 0");
        const QString notANumber = QStringLiteral("Enter a number");
        QTest::newRow("zero") << 0 << 1 << QStringLiteral("0") << QString() << aboveZero << QStringList();
        QTest::newRow("negative") << 0 << 1 << QStringLiteral("-2") << QString() << aboveZero << QStringList();
        QTest::newRow("not a number") << 0 << 1 << QStringLiteral("abc") << QString() << notANumber << QStringList();
        // A general number parser would take "1e1" as 10; the sheet accepts plain digits only.
        QTest::newRow("an exponent") << 0 << 1 << QStringLiteral("1e1") << QString() << notANumber << QStringList();
        QTest::newRow("Arabic-Indic twelve")
            << 0 << 1 << QStringLiteral("١٢") << QString() << QString() << QStringList{QStringLiteral("u1>u2:12")};
        // The lone space counts as nothing entered, so the message is the one for a missing value
        // and not "Enter a number".
        QTest::newRow("empty") << 1 << 0 << QStringLiteral(" ") << QString() << required << QStringList();
        // The factor is valid here, so the to-unit alone is marked. Choosing the from-unit again
        // gives the same message as choosing none, as the next row shows.
        QTest::newRow("same unit") << 1 << 1 << QStringLiteral("12") << required << QString() << QStringList();
        QTest::newRow("no to-unit") << 1 << -1 << QStringLiteral("12") << required << QString() << QStringList();
    }

    void conversionSheetChecks()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, factor);
        QFETCH(QString, toError);
        QFETCH(QString, factorError);
        QFETCH(QStringList, stored);
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/units"), unitScreen);
        // Both units must be loaded before the add button is tapped, because the sheet opens only
        // with two or more.
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u2"))));
        ui.click(QStringLiteral("conversionsTab"));
        ui.click(QStringLiteral("addUnitButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionSave"))));
        choose(ui, QStringLiteral("conversionFromCombo"), from);
        if (to >= 0)
            choose(ui, QStringLiteral("conversionToCombo"), to);
        // Typed exactly as in the row, surrounding spaces included, so " 0.25 " reaches the save
        // untrimmed.
        ui.type(QStringLiteral("conversionFactor"), factor);
        ui.click(QStringLiteral("conversionSave"));
        if (stored.isEmpty()) {
            QTRY_COMPARE(ui.errorOf(QStringLiteral("conversionFactor")), factorError);
            QCOMPARE(ui.item(QStringLiteral("conversionToError"))->property("text").toString(), toError);
            // Gives a save that should have been refused time to store its row and close the
            // sheet; without the pause the checks that nothing happened could pass too early.
            QTest::qWait(100);
            QVERIFY(shown(ui.item(QStringLiteral("conversionSave"))));
        } else {
            QTRY_VERIFY(!shown(ui.item(QStringLiteral("conversionSave"))));
            QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionTile_1"))));
            QCOMPARE(ui.item(QStringLiteral("conversionTile_1"))->property("title").toString(),
                     QStringLiteral("Box  ->  Piece"));
        }
        // Runs after both branches: a refusal must leave the table empty, a success exactly the
        // one row.
        QCOMPARE(conversionRows(registers), stored);
    }

    // The unit sheet's save creates or updates with trimmed texts: spaces alone are no
    // Arabic name, and emptied optional names keep the stored ones. A deleted unit leaves
    // the list, and a conversion naming it shows its id.
    void unitSaveUpdateDelete()
    {
        Registers registers;
        // Stored before the window opens and needed only at the end, where deleting u2 leaves this
        // conversion naming a missing unit.
        waitForTask(registers.conversions.create(QStringLiteral("u1"), QStringLiteral("u2"), 12));
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/units"), unitScreen);
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u2"))));

        ui.click(QStringLiteral("addUnitButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitSave"))));
        // Saving the untouched sheet must mark the name and keep the sheet open, since the typing
        // below goes on in it.
        ui.click(QStringLiteral("unitSave"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("unitName")), required);
        ui.type(QStringLiteral("unitName"), QStringLiteral("  Dozen "));
        ui.type(QStringLiteral("unitNameAr"), QStringLiteral("   "));
        ui.type(QStringLiteral("unitShortName"), QStringLiteral(" dz "));
        ui.click(QStringLiteral("unitSave"));
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("unitSave"))));
        // The two units of the fixture and the new one.
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("unitTile_")).size(), 3);
        const QList<Unit> dozen = waitForTask(registers.units.selectAll(QStringLiteral("Dozen")).get());
        QCOMPARE(dozen.size(), 1);
        // No value at all, rather than an empty string: the typed spaces must not be stored as a
        // name.
        QCOMPARE(dozen.first().nameAr, std::nullopt);
        QCOMPARE(dozen.first().shortName, QStringLiteral("dz"));

        ui.click(QStringLiteral("unitTile_u1"));
        // Waits until the sheet holds the tapped unit; typing earlier could be overwritten when
        // its values arrive.
        QTRY_COMPARE(ui.editor(QStringLiteral("unitName"))->property("text").toString(), QStringLiteral("Box"));
        ui.type(QStringLiteral("unitName"), QStringLiteral("Carton"));
        ui.type(QStringLiteral("unitNameAr"), QString());
        ui.type(QStringLiteral("unitShortName"), QString());
        ui.click(QStringLiteral("unitSave"));
        // The whole expression is evaluated again on each try, so this polls the database until
        // the update has landed. The row read next is then the updated one.
        QTRY_COMPARE(waitForTask(registers.units.getById(QStringLiteral("u1")))->name, QStringLiteral("Carton"));
        const Unit carton = *waitForTask(registers.units.getById(QStringLiteral("u1")));
        QCOMPARE(carton.nameAr, QStringLiteral("صندوق"));
        QCOMPARE(carton.shortName, QStringLiteral("bx"));
        // The edit must leave the unit marked as not synced.
        QVERIFY(!carton.synced);

        UnitsModule &module = registers.test.scope().module<UnitsModule>();
        // A second editor over the repositories the screen uses. It deletes without the question,
        // which deletesAskFirst() covers, and shows that the screen follows a change it did not
        // make itself.
        UnitEditor editor(module.repository(), module.conversionRepository(), nullptr);
        QSignalSpy deleted(&editor, &UnitEditor::unitDeleted);
        waitForTask(editor.deleteUnitConfirmed(QStringLiteral("u2")));
        QCOMPARE(deleted.size(), 1);
        // Carton comes before Dozen, and Piece is gone.
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("unitTile_")),
                     (QStringList{QStringLiteral("u1"), dozen.first().id}));
        ui.click(QStringLiteral("conversionsTab"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionTile_1"))));
        QCOMPARE(ui.item(QStringLiteral("conversionTile_1"))->property("title").toString(),
                 QStringLiteral("Carton  ->  u2"));
    }

    // Built with its repositories alone: a conversion is stored with its queue row once every
    // check passes (Arabic-Indic digits read as digits); the from-unit again or a factor of 0
    // writes nothing.
    void theEditorAlone()
    {
        BareDatabase bare;
        UnitRepository units(bare.db, bare.queue, bare.clock);
        UnitConversionRepository conversions(bare.db, bare.queue);
        UnitEditor editor(units, conversions, nullptr);
        QSignalSpy saved(&editor, &UnitEditor::saved);
        // An empty id asks for a new unit. The padded name must be stored trimmed, or the lookup
        // by "Box" below finds nothing.
        waitForTask(editor.saveUnitTask(QString(), QStringLiteral(" Box "), QString(), QStringLiteral("bx")));
        waitForTask(editor.saveUnitTask(QString(), QStringLiteral("Piece"), QString(), QString()));
        QString box, piece;
        // The new ids are not known beforehand, so they are found by name: the conditional picks
        // which of the two strings receives the id, and any name other than "Box" goes to piece.
        for (const Unit &unit : bare.rows(UnitsTable::instance()))
            (unit.name == QStringLiteral("Box") ? box : piece) = unit.id;
        QVERIFY(!box.isEmpty() && !piece.isEmpty());
        waitForTask(editor.saveConversionTask(box, box, QStringLiteral("12")));
        waitForTask(editor.saveConversionTask(box, piece, QStringLiteral("0")));
        waitForTask(editor.saveConversionTask(box, piece, QStringLiteral("١٢")));
        // Two units and one conversion; the two refused conversions must not report a save. The
        // queue is held to the same count at the end.
        QCOMPARE(saved.size(), 3);
        const QList<UnitConversion> stored = bare.rows(UnitConversionsTable::instance());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().fromUnitId, box);
        QCOMPARE(stored.first().toUnitId, piece);
        QCOMPARE(stored.first().conversionFactor, 12.0);
        QCOMPARE(bare.queued().size(), 3);
    }

    // The delete buttons ask first: a cancel keeps the row, a confirmation removes it.
    void deletesAskFirst()
    {
        Registers registers;
        waitForTask(registers.conversions.create(QStringLiteral("u1"), QStringLiteral("u2"), 12));
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/units"), unitScreen);
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u2"))));
        // The delete button is looked up inside the tile of u2, so another tile's button cannot be
        // hit by mistake.
        QQuickItem *deleteButton = findQuickItem(ui.item(QStringLiteral("unitTile_u2")), QStringLiteral("deleteUnit"));
        ui.click(deleteButton);
        QTRY_VERIFY(shown(ui.item(QStringLiteral("confirmMessage"))));
        ui.click(QStringLiteral("confirmCancel"));
        QTRY_VERIFY(!ui.item(QStringLiteral("confirmMessage")));
        // Leaves time for a delete that ran in spite of the cancel to show up in the checks below.
        QTest::qWait(100);
        // It is not enough that the row still exists: it must also still be active.
        QVERIFY(waitForTask(registers.units.getById(QStringLiteral("u2")))->active);
        QVERIFY(shown(ui.item(QStringLiteral("unitTile_u2"))));

        ui.click(QStringLiteral("conversionsTab"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionTile_1"))));
        ui.click(findQuickItem(ui.item(QStringLiteral("conversionTile_1")), QStringLiteral("deleteConversion")));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("confirmMessage"))));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionsEmpty"))));
        QCOMPARE(conversionRows(registers), QStringList());
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Registers registers;
        // Without a stored conversion its tab would show no tile, and the tile's controls would
        // escape the audit.
        waitForTask(registers.conversions.create(QStringLiteral("u1"), QStringLiteral("u2"), 12));
        ScreenFixture ui(registers, language, size, QStringLiteral("/units"), unitScreen);
        // Run again after each step, because a tab or sheet has to be showing for its controls to
        // be looked at.
        const auto audit = [&ui] { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); };
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u1"))));
        audit();
        ui.click(QStringLiteral("unitTile_u1"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitSave"))));
        audit();
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        // The sheet must be gone before the tab is tapped, or it could take the tap.
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("unitSave"))));
        ui.click(QStringLiteral("conversionsTab"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionTile_1"))));
        audit();
        ui.click(QStringLiteral("addUnitButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionSave"))));
        audit();
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // Declares the name, language and size that the rest of the test uses.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("units"));
        Registers registers;
        waitForTask(registers.conversions.create(QStringLiteral("u1"), QStringLiteral("u2"), 12));
        ScreenFixture ui(registers, language, size, QStringLiteral("/units"), unitScreen);
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u1"))));
        ui.saveScreenshot(name + QStringLiteral("-list.png"));
        ui.click(QStringLiteral("unitTile_u1"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("unitSave"))));
        ui.waitForRest(); // the sheet's rise
        ui.saveScreenshot(name + QStringLiteral("-sheet.png"));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("unitSave"))));
        ui.click(QStringLiteral("conversionsTab"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionTile_1"))));
        ui.saveScreenshot(name + QStringLiteral("-conversions.png"));
        ui.click(QStringLiteral("addUnitButton"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("conversionSave"))));
        choose(ui, QStringLiteral("conversionFromCombo"), 0);
        // Box is chosen on both sides and the factor left empty, so the save below is refused and
        // the picture shows the sheet with its error messages.
        choose(ui, QStringLiteral("conversionToCombo"), 0);
        ui.click(QStringLiteral("conversionSave"));
        ui.saveScreenshot(name + QStringLiteral("-conversion-sheet.png"), 300);
    }
};

// Supplies the program's main. The moc file is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
LEDROVA_TEST_MAIN(TestUnitScreens)
#include "tst_unit_screens.moc"
