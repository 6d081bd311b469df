// The tax screen on the real QML in the root window, offscreen: the empty state, the sheet's
// refusals under its fields and a save by keyboard, the banner and the cards with their
// rates, Set Default and the active switch, showing inactive configurations, and every
// control named in both languages at phone and desktop widths. With LEDROVA_SCREENSHOT_DIR
// set, screenshots() writes the list and the sheet there.

#include "core/theme/font_loader.h"
#include "features/tax/data/tax_repository.h"
#include "features/tax/tax_module.h"
#include "sheet_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/test_environment.h"

namespace {

// Adds tax lookups to the shared sheet fixture. Building one fills the repository first and opens
// the screen last, so a test starts with its configurations already in place.
class TaxScreenFixture : public SheetScreenFixture
{
public:
    // With VAT 15 % (the default, Arabic name "ضريبة القيمة المضافة") and Service 7.5 %
    // (inclusive, described) unless `empty`.
    explicit TaxScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
                              bool empty = false) :
        SheetScreenFixture(QStringLiteral("taxSheet"))
    {
        // Both rows go in before open(), and their order matters: VAT is first and Service last,
        // which is why editSheet() can read Service back with constLast().
        if (!empty) {
            repository().add(TaxRepository::Fields{.name = QStringLiteral("VAT"),
                                                   .nameAr = QStringLiteral("ضريبة القيمة المضافة"),
                                                   .rate = 15,
                                                   .isDefault = true});
            // Service has no Arabic name and does not ask to be the default, so VAT keeps that
            // role and Service reads the same in both languages.
            repository().add(TaxRepository::Fields{.name = QStringLiteral("Service"),
                                                   .rate = 7.5,
                                                   .type = TaxType::Inclusive,
                                                   .description = QStringLiteral("Dine-in only")});
        }
        open(test.scope(), language, size, QStringLiteral("/tax"), QStringLiteral("taxScreen"));
    }
    TaxRepository &repository() { return test.scope().module<TaxModule>().repository(); }
    // A card is found by the configuration's stored name, not by the text it shows: in Arabic the
    // VAT card is still "taxCard_VAT". The result is null while no such card exists, and tests
    // wait on that to see a card come or go.
    QQuickItem *card(const QString &name) const { return item(QStringLiteral("taxCard_") + name); }
    QString textIn(const QString &cardName, const char *name) const
    {
        // The base class name must be spelled out, because this overload hides the inherited one
        // and an unqualified call would look only here.
        return SheetScreenFixture::textIn(card(cardName), QLatin1String(name));
    }
    bool shows(QQuickItem *parent, const char *name) const
    {
        return SheetScreenFixture::shows(parent, QLatin1String(name));
    }
};

} // namespace

// Each test builds its own TaxScreenFixture on the stack, so a default moved or a configuration
// hidden in one test is not seen by the next.
class TestTaxScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the other slots, and a failure here stops them all. Text widths
    // depend on the loaded fonts, and cardsAndBanner() measures one.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // From the empty state's action to a saved configuration: the refusals stay under their
    // fields, then the keyboard walks the form and saves it.
    void addFromTheEmptyState()
    {
        // A phone-sized window with nothing seeded, so the empty state is on show and its action
        // is the way into the sheet.
        TaxScreenFixture ui(QStringLiteral("en"), QSize(390, 844), true);
        QTRY_VERIFY(ui.item(QStringLiteral("noTaxes"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("defaultTaxBanner"))->isVisible());
        ui.click(QStringLiteral("emptyAction"));
        QTRY_VERIFY(ui.sheetOpen());
        QCOMPARE(ui.item(QStringLiteral("sheetTitle"))->property("text").toString(), QStringLiteral("Add New Tax"));
        QCOMPARE(ui.item(QStringLiteral("keptWhileRunning"))->property("text").toString(),
                 QStringLiteral("Tax configurations are kept only while the app runs: they are not saved and are gone "
                                "after a restart."));
        ui.click(QStringLiteral("saveTaxButton"));
        // Both empty fields are refused by the same save: the check does not stop at the first
        // problem.
        QCOMPARE(ui.errorOf(QStringLiteral("taxNameField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("taxRateField")), QStringLiteral("This field is required"));
        // One rate for each way to be refused: above the range, below it, not a number, and
        // exponent form. "1e1" would be 10 and within 0 to 100 if read as a C number, so its
        // refusal shows that only plain notation is taken.
        const QList<std::pair<QString, QString>> refused{
            {QStringLiteral("101"), QStringLiteral("Must be from 0 to 100")},
            {QStringLiteral("-1"), QStringLiteral("Must be 0 or more")},
            {QStringLiteral("abc"), QStringLiteral("Enter a number")},
            {QStringLiteral("1e1"), QStringLiteral("Enter a number")}};
        for (const auto &[rate, reason] : refused) {
            ui.type(QStringLiteral("taxRateField"), rate);
            ui.click(QStringLiteral("saveTaxButton"));
            QCOMPARE(ui.errorOf(QStringLiteral("taxRateField")), reason);
        }
        // Five saves were refused by now, one with empty fields and four with bad rates, and none
        // may have left a row behind.
        QVERIFY(ui.repository().taxes().isEmpty());
        // The last refused text, "1e1", is cleared so that the "5" keyed in later is the whole
        // rate.
        ui.type(QStringLiteral("taxRateField"), QString());

        // The name field has the focus; Enter moves on to the next field.
        QQuickItem *name = ui.editor(QStringLiteral("taxNameField"));
        name->forceActiveFocus();
        // Key events go to the window, which hands them to the item with active focus, so focus
        // has to settle before any key is sent.
        QTRY_VERIFY(name->hasActiveFocus());
        ui.typeKeys("GST");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.editor(QStringLiteral("taxNameArField"))->hasActiveFocus());
        // The Arabic name is passed over empty, and the save below still succeeds, so it is
        // optional.
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.editor(QStringLiteral("taxRateField"))->hasActiveFocus());
        ui.typeKeys("5");
        ui.click(QStringLiteral("inclusiveChoice"));
        ui.click(QStringLiteral("taxDefaultSwitch"));
        // Return on the focused button must save just as a click does.
        ui.item(QStringLiteral("saveTaxButton"))->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.sheetClosed());
        // Exactly one row also shows that the single key press did not save twice.
        QCOMPARE(ui.repository().taxes().size(), 1);
        const TaxConfig saved = ui.repository().taxes().constFirst();
        QCOMPARE(saved.name, QStringLiteral("GST"));
        QCOMPARE(saved.rate, 5.0);
        QCOMPARE(saved.type, TaxType::Inclusive);
        QVERIFY(saved.isDefault);
        // Nothing reloads the screen here: the card and the banner have to appear by themselves
        // after the save, hence the waiting checks.
        QTRY_VERIFY(ui.card(QStringLiteral("GST")));
        QTRY_VERIFY(ui.item(QStringLiteral("defaultTaxBanner"))->isVisible());
    }

    // Qt Test pairs this with the slot of the same name and runs that slot once per row, each time
    // with a new fixture.
    void cardsAndBanner_data() { RootWindow::addLanguageRows(); }
    void cardsAndBanner()
    {
        QFETCH(QString, language);
        TaxScreenFixture ui(language);
        // Waits for the card seeded last, because the comparisons that follow read at once and do
        // not retry.
        QTRY_VERIFY(ui.card(QStringLiteral("Service")));
        const bool arabic = language == u"ar";
        // A card writes a rate without padding: 15 gives "15%" and 7.5 gives "7.5%".
        QCOMPARE(ui.textIn(QStringLiteral("VAT"), "taxRate"), QStringLiteral("15%"));
        QCOMPARE(ui.textIn(QStringLiteral("Service"), "taxRate"), QStringLiteral("7.5%"));
        QCOMPARE(ui.textIn(QStringLiteral("VAT"), "taxName"),
                 arabic ? QStringLiteral("ضريبة القيمة المضافة") : QStringLiteral("VAT"));
        // The name is shown whole, not squeezed to a few pixels.
        QQuickItem *name = findQuickItem(ui.card(QStringLiteral("VAT")), QStringLiteral("taxName"));
        // implicitWidth is the room the text asks for, with half a pixel allowed for rounding: for
        // 40.3 a width of 40 passes and 39.5 fails. The test for more than 0 rejects an item not
        // laid out yet, where both widths could be 0.
        QTRY_VERIFY(name->width() > 0 && name->width() >= name->implicitWidth() - 0.5);
        QCOMPARE(ui.textIn(QStringLiteral("Service"), "taxType"),
                 arabic ? QStringLiteral("شاملة") : QStringLiteral("Inclusive"));
        QCOMPARE(ui.textIn(QStringLiteral("Service"), "taxDescription"), QStringLiteral("Dine-in only"));
        QCOMPARE(ui.item(QStringLiteral("defaultTaxLine"))->property("text").toString(),
                 arabic ? QStringLiteral("ضريبة القيمة المضافة (15%)") : QStringLiteral("VAT (15%)"));
        // The pill and the button exclude each other: the default card shows the first, another
        // active card the second.
        QVERIFY(ui.shows(ui.card(QStringLiteral("VAT")), "defaultPill"));
        QVERIFY(!ui.shows(ui.card(QStringLiteral("VAT")), "setDefaultButton"));

        // Set Default moves the pill and the banner.
        ui.click(findQuickItem(ui.card(QStringLiteral("Service")), QStringLiteral("setDefaultButton")));
        // The banner pads a fraction to two decimals, so 7.5 reads "7.50%" here but "7.5%" on the
        // card, while a whole 15 stays "15%" in both.
        QTRY_COMPARE(ui.item(QStringLiteral("defaultTaxLine"))->property("text").toString(),
                     QStringLiteral("Service (7.50%)"));
        QTRY_VERIFY(ui.shows(ui.card(QStringLiteral("Service")), "defaultPill"));
        // The old default must lose its pill, since only one configuration can hold it.
        QVERIFY(!ui.shows(ui.card(QStringLiteral("VAT")), "defaultPill"));
        QVERIFY(ui.shows(ui.card(QStringLiteral("VAT")), "setDefaultButton"));
    }

    // Switching the default off hides it with its banner; shown again it keeps its pill,
    // greyed and struck through, with no Set Default.
    void inactiveConfigurations()
    {
        TaxScreenFixture ui;
        QTRY_VERIFY(ui.card(QStringLiteral("VAT")));
        ui.click(findQuickItem(ui.card(QStringLiteral("VAT")), QStringLiteral("taxActiveSwitch")));
        // A hidden card is gone from the item tree, not just invisible, so the lookup turns null.
        QTRY_VERIFY(!ui.card(QStringLiteral("VAT")));
        QVERIFY(!ui.item(QStringLiteral("defaultTaxBanner"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("showInactiveButton"))->property("label").toString(),
                 QStringLiteral("Show Inactive"));
        ui.click(QStringLiteral("showInactiveButton"));
        QTRY_VERIFY(ui.card(QStringLiteral("VAT")));
        // The label names what the next click will do, so it flips once the inactive cards are
        // shown.
        QCOMPARE(ui.item(QStringLiteral("showInactiveButton"))->property("label").toString(),
                 QStringLiteral("Hide Inactive"));
        // Looked up again after the card returns, since the item from before the switch was
        // removed.
        QQuickItem *vat = ui.card(QStringLiteral("VAT"));
        QVERIFY(findQuickItem(vat, QStringLiteral("taxName"))->property("font").value<QFont>().strikeOut());
        QVERIFY(ui.shows(vat, "defaultPill"));
        QVERIFY(!ui.shows(vat, "setDefaultButton"));
        ui.click(QStringLiteral("showInactiveButton"));
        QTRY_VERIFY(!ui.card(QStringLiteral("VAT")));
    }

    // The edit sheet starts with the rate with 2 decimals; saved untouched it stays in full.
    void editSheet()
    {
        TaxScreenFixture ui;
        QTRY_VERIFY(ui.card(QStringLiteral("Service")));
        // Runs the card's QML tap function directly, so no pointer event can land on a button or
        // switch inside the card.
        ui.card(QStringLiteral("Service"))->property("tapAction").value<QJSValue>().call();
        QTRY_VERIFY(ui.sheetOpen());
        QCOMPARE(ui.item(QStringLiteral("sheetTitle"))->property("text").toString(), QStringLiteral("Edit Tax"));
        // The field shows "7.50" for a stored 7.5; the padding belongs to the display, and the
        // stored number is compared after the save.
        QCOMPARE(ui.editor(QStringLiteral("taxRateField"))->property("text").toString(), QStringLiteral("7.50"));
        QCOMPARE(ui.editor(QStringLiteral("taxDescriptionField"))->property("text").toString(),
                 QStringLiteral("Dine-in only"));
        QCOMPARE(ui.item(QStringLiteral("inclusiveChoice"))->property("highlighted").toBool(), true);
        ui.type(QStringLiteral("taxNameField"), QStringLiteral("Service charge"));
        ui.type(QStringLiteral("taxDescriptionField"), QString());
        ui.click(QStringLiteral("saveTaxButton"));
        QTRY_VERIFY(ui.sheetClosed());
        // An edit keeps the configuration's place in the list, so Service is still the last one
        // under its new name.
        const TaxConfig saved = ui.repository().taxes().constLast();
        QCOMPARE(saved.name, QStringLiteral("Service charge"));
        QCOMPARE(saved.rate, 7.5);
        QCOMPARE(saved.description, std::optional<QString>(QStringLiteral("Dine-in only")));
        // Escape closes the sheet without saving.
        ui.card(QStringLiteral("Service charge"))->property("tapAction").value<QJSValue>().call();
        QTRY_VERIFY(ui.sheetOpen());
        // An unsaved change is made first, so that Escape has something to drop; the stored name
        // is checked afterwards.
        ui.type(QStringLiteral("taxNameField"), QStringLiteral("Dropped"));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(ui.sheetClosed());
        QCOMPARE(ui.repository().taxes().constLast().name, QStringLiteral("Service charge"));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        TaxScreenFixture ui(language, size);
        // The audit starts at the window's content item, the root of its visual tree, and not at
        // the screen, so an open sheet is covered too. The step name is not needed here.
        ui.showListThenSheet(QStringLiteral("taxCard_Service"), QStringLiteral("addTaxButton"),
                             [&ui](const QString &) { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); });
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // The macro supplies name, language and size, which the lines below use without declaring
        // them.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("tax"));
        TaxScreenFixture ui(language, size);
        ui.showListThenSheet(
            QStringLiteral("taxCard_Service"), QStringLiteral("addTaxButton"),
            [&ui, &name](const QString &step) { ui.saveScreenshot(name + u'-' + step + QStringLiteral(".png")); });
    }
};

// Provides main(). The .moc include after it is needed because a Q_OBJECT class is defined in this
// .cpp file.
LEDROVA_TEST_MAIN(TestTaxScreen)

#include "tst_tax_screen.moc"
