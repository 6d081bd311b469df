// The partners screen on the real QML in the root window, offscreen: the empty state, the
// summary with its warning, the sheet's refusals and a save by keyboard, the card's menu
// (status and delete), and every control named in both languages at phone and desktop
// widths. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the list and the sheet.

#include "core/theme/font_loader.h"
#include "core/utils/formatters.h"
#include "features/partners/data/partner_repository.h"
#include "features/partners/partners_module.h"
#include "sheet_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/test_environment.h"

namespace {

// Owns one window on the partners screen per test. The register behind it can be reached directly,
// so a test can act through the controls and then check the stored data instead of the display
// alone.
class PartnersScreenFixture : public SheetScreenFixture
{
public:
    // With Ann (60 %, 1,250.75, Arabic name "آن") and Bob (30 %) unless `empty`.
    explicit PartnersScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
                                   bool empty = false) :
        SheetScreenFixture(QStringLiteral("partnerSheet"))
    {
        // The partners are added before the screen opens, so its first display already has them
        // and the empty state is not passed through.
        if (!empty) {
            // Ann goes in first; tests that read the first partner of the register rely on that.
            repository().add(PartnerRepository::Fields{.name = QStringLiteral("Ann"),
                                                       .nameAr = QStringLiteral("آن"),
                                                       .capitalAmount = 1250.75,
                                                       .sharePercentage = 60});
            // Bob has no Arabic name. With Ann's 60 his 30 makes 90 %, so the warning shows from
            // the start.
            repository().add(
                PartnerRepository::Fields{.name = QStringLiteral("Bob"), .capitalAmount = 500, .sharePercentage = 30});
        }
        open(test.scope(), language, size, QStringLiteral("/partners"), QStringLiteral("partnersScreen"));
    }
    // The register of the same scope that the window is opened with, so changes made through
    // either side are seen by the other.
    PartnerRepository &repository() { return test.scope().module<PartnersModule>().repository(); }
    // The object name contains the partner's name, so a test needs distinct names, and a renamed
    // partner is found under the new one. The result is null while no such card exists, which
    // tests use to wait for a card to appear or go.
    QQuickItem *card(const QString &name) const { return item(QStringLiteral("partnerCard_") + name); }
    QString textIn(const QString &cardName, const char *name) const
    {
        // The qualified name is needed because this function hides the base's function of the same
        // name. QLatin1String keeps the names passed here to Latin-1 text.
        return SheetScreenFixture::textIn(card(cardName), QLatin1String(name));
    }
    // Opens the card's menu and picks an entry.
    void pick(const QString &cardName, const QString &entry)
    {
        // The button is searched for inside the card because its object name does not say whose it
        // is.
        click(findQuickItem(card(cardName), QStringLiteral("partnerMenuButton")));
        // The menu opens asynchronously, so its entry is awaited before the click. The entry's
        // name does not tell the card either, so another card's menu has to be closed first. A
        // failure here returns from this function, not from the calling test.
        QTRY_VERIFY(shows(entry));
        click(entry);
    }
};

} // namespace

// Results of clicks and keys are awaited with the QTRY macros, which run the event loop until the
// condition holds or the time is up. Plain checks follow where the awaited state already implies
// the rest.
class TestPartnersScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. Text widths depend on the loaded fonts, and if this check fails
    // Qt Test does not run the tests.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void addFromTheEmptyState()
    {
        // Phone width and an empty register.
        PartnersScreenFixture ui(QStringLiteral("en"), QSize(390, 844), true);
        QTRY_VERIFY(ui.shows(QStringLiteral("noPartners")));
        QVERIFY(!ui.shows(QStringLiteral("partnerSummary")));
        QCOMPARE(ui.item(QStringLiteral("emptyAction"))->property("label").toString(), QStringLiteral("Add Partner"));
        ui.click(QStringLiteral("emptyAction"));
        QTRY_VERIFY(ui.sheetOpen());
        QCOMPARE(ui.textOf(QStringLiteral("sheetTitle")), QStringLiteral("Add New Partner"));
        // Where partners are entered, the sheet says they go with the app's run.
        QCOMPARE(ui.textOf(QStringLiteral("keptWhileRunning")),
                 QStringLiteral("Partners are kept only while the app runs: they are not saved and are gone after a "
                                "restart."));
        // The name stays empty, so a single save has to report three different problems at once,
        // one on each field.
        ui.type(QStringLiteral("partnerCapitalField"), QStringLiteral("0"));
        ui.type(QStringLiteral("partnerShareField"), QStringLiteral("100.5"));
        ui.click(QStringLiteral("savePartnerButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("partnerNameField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("partnerCapitalField")), QStringLiteral("Must be more than 0"));
        QCOMPARE(ui.errorOf(QStringLiteral("partnerShareField")), QStringLiteral("Must be from 0 to 100"));
        // Exponent notation is not taken as a number here, although it would be a usable value.
        // The share of 0 gets its own text with the accepted range, unlike the 100.5 above.
        ui.type(QStringLiteral("partnerCapitalField"), QStringLiteral("1e9"));
        ui.type(QStringLiteral("partnerShareField"), QStringLiteral("0"));
        ui.click(QStringLiteral("savePartnerButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("partnerCapitalField")), QStringLiteral("Enter a number"));
        QCOMPARE(ui.errorOf(QStringLiteral("partnerShareField")), QStringLiteral("0.1 - 100"));
        // Both refused saves must have left the register untouched, not merely have shown
        // messages.
        QVERIFY(ui.repository().partners().isEmpty());
        // Both fields are emptied because the keys below are typed into them; leftover text would
        // become part of the numbers.
        ui.type(QStringLiteral("partnerCapitalField"), QString());
        ui.type(QStringLiteral("partnerShareField"), QString());

        // By keyboard: Enter walks from field to field.
        QQuickItem *name = ui.editor(QStringLiteral("partnerNameField"));
        // Keys go to the item with the active focus, so the walk has to start with the focus in
        // the first field.
        name->forceActiveFocus();
        ui.typeKeys("Cyd");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        // Each move of the focus is awaited before the next keys; typed too early, they would land
        // in the field before.
        QTRY_VERIFY(ui.editor(QStringLiteral("partnerNameArField"))->hasActiveFocus());
        // The Arabic name is optional and is passed over empty; the save below must still succeed.
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.editor(QStringLiteral("partnerCapitalField"))->hasActiveFocus());
        ui.typeKeys("2000");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.editor(QStringLiteral("partnerShareField"))->hasActiveFocus());
        ui.typeKeys("100");
        // The focus is set on the button directly, so this step checks that Enter presses it, not
        // the walk from the share field.
        ui.item(QStringLiteral("savePartnerButton"))->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.sheetClosed());
        // Exactly one partner: the key press must not save twice.
        QCOMPARE(ui.repository().partners().size(), 1);
        const Partner saved = ui.repository().partners().constFirst();
        QCOMPARE(saved.capitalAmount, 2000.0);
        QCOMPARE(saved.sharePercentage, 100.0);
        // No date was picked in the sheet, so the partner joins at the test clock's current time.
        QCOMPARE(saved.joinDate, ui.test.clock().now());
        QTRY_VERIFY(ui.card(QStringLiteral("Cyd")));
        QTRY_VERIFY(ui.shows(QStringLiteral("partnerSummary")));
        // One partner with 100 meets the rule exactly, so the summary appears without its warning.
        QCOMPARE(ui.textOf(QStringLiteral("totalPercentage")), QStringLiteral("100.0%"));
        QVERIFY(!ui.shows(QStringLiteral("shareWarning")));
    }

    // The rows are shared with other screens and have to supply the "language" column fetched
    // below.
    void summaryAndCards_data() { RootWindow::addLanguageRows(); }
    void summaryAndCards()
    {
        QFETCH(QString, language);
        PartnersScreenFixture ui(language);
        QTRY_VERIFY(ui.card(QStringLiteral("Bob")));
        // 1,250.75 + 500 = 1,750.75, shown without decimals as 1,751.
        QCOMPARE(ui.textOf(QStringLiteral("totalCapital")), QStringLiteral("1,751"));
        QCOMPARE(ui.textOf(QStringLiteral("activePartners")), QStringLiteral("2"));
        QCOMPARE(ui.textOf(QStringLiteral("totalPercentage")), QStringLiteral("90.0%"));
        QVERIFY(ui.shows(QStringLiteral("shareWarning")));
        // The initial comes from the name shown in the current language, not from the main name in
        // both.
        QCOMPARE(ui.textIn(QStringLiteral("Ann"), "partnerInitial"),
                 language == u"ar" ? QStringLiteral("آ") : QStringLiteral("A"));
        QCOMPARE(ui.textIn(QStringLiteral("Ann"), "partnerName"),
                 language == u"ar" ? QStringLiteral("آن") : QStringLiteral("Ann"));
        // The name is shown whole, not squeezed to a few pixels.
        QQuickItem *name = findQuickItem(ui.card(QStringLiteral("Ann")), QStringLiteral("partnerName"));
        // The check for a width above 0 matters because an item without any implicit width would
        // pass the second condition. Half a pixel is allowed for rounding in the layout, and the
        // wait lets the layout settle.
        QTRY_VERIFY(name->width() > 0 && name->width() >= name->implicitWidth() - 0.5);
        QCOMPARE(ui.textIn(QStringLiteral("Ann"), "partnerCapital"), QStringLiteral("1,251"));
        QCOMPARE(ui.textIn(QStringLiteral("Ann"), "partnerShare"), QStringLiteral("60.0%"));
        // Compares the end alone, so the wording in front of the date may differ by language. The
        // date is the clock's, as the fixture gives no join date.
        QVERIFY(ui.textIn(QStringLiteral("Ann"), "partnerJoined").endsWith(Formatters::date(ui.test.clock().now())));
    }

    // Deactivating takes a partner out of the totals but keeps its card, marked; its menu
    // then offers Activate. Delete asks first.
    void menu()
    {
        PartnersScreenFixture ui;
        QTRY_VERIFY(ui.card(QStringLiteral("Bob")));
        ui.pick(QStringLiteral("Bob"), QStringLiteral("partnerToggle"));
        // Taking Bob's 30 from the 90 leaves Ann's 60.
        QTRY_COMPARE(ui.textOf(QStringLiteral("totalPercentage")), QStringLiteral("60.0%"));
        QCOMPARE(ui.textOf(QStringLiteral("activePartners")), QStringLiteral("1"));
        // The card is looked up again on each try instead of being kept in a pointer, so the check
        // still works if the list replaces its cards.
        QTRY_VERIFY(findQuickItem(ui.card(QStringLiteral("Bob")), QStringLiteral("inactiveLabel"))->isVisible());
        // Opened by hand and not with pick(), because the entry's text has to be read without
        // choosing it.
        ui.click(findQuickItem(ui.card(QStringLiteral("Bob")), QStringLiteral("partnerMenuButton")));
        QTRY_VERIFY(ui.shows(QStringLiteral("partnerToggle")));
        QCOMPARE(ui.textOf(QStringLiteral("partnerToggle")), QStringLiteral("Activate"));
        // Escape closes the menu without a choice. Its end is awaited so that the next pick()
        // cannot take Bob's open menu for Ann's.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.shows(QStringLiteral("partnerToggle")));

        ui.pick(QStringLiteral("Ann"), QStringLiteral("partnerDelete"));
        // Choosing Delete must bring up the question first; the deletion is checked after it is
        // accepted.
        QTRY_VERIFY(ui.shows(QStringLiteral("confirmMessage")));
        QCOMPARE(ui.textOf(QStringLiteral("confirmMessage")),
                 QStringLiteral("Are you sure you want to delete this partner?"));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!ui.card(QStringLiteral("Ann")));
        // Bob is left although he is inactive: deleting removes an entry, deactivating does not.
        QCOMPARE(ui.repository().partners().size(), 1);
    }

    // The edit sheet starts rounded; saved with only the name changed, the capital and the
    // share stay in full.
    void editKeepsUntouchedNumbers()
    {
        PartnersScreenFixture ui;
        QTRY_VERIFY(ui.card(QStringLiteral("Ann")));
        ui.pick(QStringLiteral("Ann"), QStringLiteral("partnerEdit"));
        QTRY_VERIFY(ui.sheetOpen());
        QCOMPARE(ui.textOf(QStringLiteral("sheetTitle")), QStringLiteral("Edit Partner"));
        // 1,250.75 starts as 1251 and 60 as 60.0, so a capital parsed from its untouched text
        // would lose the 0.75.
        QCOMPARE(ui.editor(QStringLiteral("partnerCapitalField"))->property("text").toString(), QStringLiteral("1251"));
        QCOMPARE(ui.editor(QStringLiteral("partnerShareField"))->property("text").toString(), QStringLiteral("60.0"));
        ui.type(QStringLiteral("partnerNameField"), QStringLiteral("Anne"));
        // An emptied Arabic name does not delete the present one, as the last check below shows.
        ui.type(QStringLiteral("partnerNameArField"), QString());
        ui.click(QStringLiteral("savePartnerButton"));
        QTRY_VERIFY(ui.sheetClosed());
        // The edited partner keeps its place, so Ann is still the first entry after the rename.
        const Partner saved = ui.repository().partners().constFirst();
        QCOMPARE(saved.name, QStringLiteral("Anne"));
        QCOMPARE(saved.capitalAmount, 1250.75);
        // The field is optional, and QCOMPARE needs both sides to have the same type, so the
        // expected text is wrapped too.
        QCOMPARE(saved.nameAr, std::optional<QString>(QStringLiteral("آن")));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        PartnersScreenFixture ui(language, size);
        // The same check runs on the list and on the open sheet. Bob's card and the add button are
        // the names by which the helper finds its way; the name of the step is not needed here.
        ui.showListThenSheet(QStringLiteral("partnerCard_Bob"), QStringLiteral("addPartnerButton"),
                             [&ui](const QString &) { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); });
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // The macro provides the row's language and size, used in the next line, as well as the
        // base of the file names.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("partners"));
        PartnersScreenFixture ui(language, size);
        // The step's name becomes part of the file name, so the pictures of the list and the sheet
        // do not overwrite each other.
        ui.showListThenSheet(
            QStringLiteral("partnerCard_Bob"), QStringLiteral("addPartnerButton"),
            [&ui, &name](const QString &step) { ui.saveScreenshot(name + u'-' + step + QStringLiteral(".png")); });
    }
};

LEDROVA_TEST_MAIN(TestPartnersScreen)

#include "tst_partners_screen.moc"
