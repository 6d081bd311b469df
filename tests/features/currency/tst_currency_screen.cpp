// The currency screen on the real QML in the root window, offscreen: the list with its
// cards, the add sheet with its rules, the edit sheet of a base currency, the rate dialog
// and the history it feeds, the delete confirmation, the converter, and every control named
// in both languages at phone and desktop widths. With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes each tab, the sheet and the dialog there.

#include "core/theme/font_loader.h"
#include "currency_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QQuickItem>

namespace {

// Opens the real screen on three stored currencies: SAR as base, USD at 3.75 and EUR at 4.05. The
// tests work through the window as a user would and then read the result from the items or from
// the repository in f, which is the one the screen shows.
class CurrencyScreenFixture : public RootWindow
{
public:
    // The rows have to be stored before the window opens, since the screen's first list comes from
    // them. The constructor then waits twice: for the repository to have read the rows and for the
    // last card to exist, because the cards are created after the list has changed.
    explicit CurrencyScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800))
    {
        f.insertRow(QStringLiteral("SAR"), QStringLiteral("SR"), 1.0, true);
        f.insertRow(QStringLiteral("USD"), QStringLiteral("$"), 3.75, false);
        f.insertRow(QStringLiteral("EUR"), QStringLiteral("€"), 4.05, false);
        open(f.scope(), language, size, QStringLiteral("/currency"), QStringLiteral("currencyScreen"));
        QTRY_COMPARE(f.repository().currencies().size(), 3);
        QTRY_VERIFY(card(QStringLiteral("EUR")));
    }
    // The window is closed here because f is destroyed right after this body and before the base
    // class. The screen would otherwise outlive the scope it works on.
    ~CurrencyScreenFixture() { close(); }

    QQuickItem *card(const QString &code) const { return item(QStringLiteral("currencyCard_") + code); }
    // Searches below one parent only. The cards use the same names for their buttons and labels,
    // so a search of the whole window could return another card's control.
    QQuickItem *in(QQuickItem *parent, const char *name) const { return findQuickItem(parent, QLatin1String(name)); }
    // A sheet or dialog of the screen (popups are no items of the window).
    QObject *popup(const char *name) const { return screen()->findChild<QObject *>(QLatin1String(name)); }
    // A popup counts as opened only once its opening transition has ended, so waiting for this
    // also waits out the animation. Not being open is therefore not the same as being closed, for
    // which isClosed() is needed.
    bool isOpen(const char *name) const { return popup(name)->property("opened").toBool(); }
    // Gone from the window, its closing transition and dim included.
    bool isClosed(const char *name) const { return !popup(name)->property("visible").toBool(); }
    // Waits until the popup is gone, so that the next click reaches the screen and not the closing
    // popup or its dim.
    void closePopup(const char *name) const
    {
        QMetaObject::invokeMethod(popup(name), "close");
        QTRY_VERIFY(isClosed(name));
    }
    void showTab(const char *tab, const char *content)
    {
        click(QLatin1String(tab));
        QTRY_VERIFY(item(QLatin1String(content))->isVisible());
    }
    // The confirmation appears some time after the click that asks for it, so its button is first
    // waited for. It is checked for existence before its visibility is read.
    void confirm()
    {
        QTRY_VERIFY(item(QStringLiteral("confirmAccept")) && item(QStringLiteral("confirmAccept"))->isVisible());
        click(QStringLiteral("confirmAccept"));
    }

    CurrencyFixture f;
};

} // namespace

class TestCurrencyScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fonts are loaded once, before the first window is built, so that texts are laid out with
    // the bundled fonts and not with whatever the machine has.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void cards()
    {
        CurrencyScreenFixture ui;
        // The base currency has no rate line and no rate button, since its rate against itself is
        // fixed, and no delete button, in line with the repository refusing to remove it.
        QQuickItem *sar = ui.card(QStringLiteral("SAR"));
        QVERIFY(ui.in(sar, "baseBadge")->isVisible());
        QVERIFY(!ui.in(sar, "rateLine")->isVisible());
        QVERIFY(!ui.in(sar, "updateRateButton")->isVisible());
        QVERIFY(!ui.in(sar, "deleteCurrencyButton")->isVisible());
        QQuickItem *usd = ui.card(QStringLiteral("USD"));
        QVERIFY(!ui.in(usd, "baseBadge")->isVisible());
        // The rate as it is, against the base currency's code.
        QCOMPARE(ui.in(usd, "rateLine")->property("text").toString(), QStringLiteral("1 USD = 3.75 SAR"));
        QVERIFY(ui.in(usd, "deleteCurrencyButton")->isVisible());
    }

    void addSheetRules()
    {
        CurrencyScreenFixture ui;
        ui.click(QStringLiteral("addCurrencyButton"));
        QTRY_VERIFY(ui.isOpen("currencySheet"));
        QCOMPARE(ui.editor(QStringLiteral("currencyDecimalsField"))->property("text").toString(), QStringLiteral("2"));
        // Five fields are wrong at once: the code is too short, the name and symbol are empty, the
        // rate is 0 and the decimals are above 4. One click on save has to show all five messages,
        // not just the first.
        ui.type(QStringLiteral("currencyCodeField"), QStringLiteral("U"));
        ui.type(QStringLiteral("currencyRateField"), QStringLiteral("0"));
        ui.type(QStringLiteral("currencyDecimalsField"), QStringLiteral("5"));
        ui.click(QStringLiteral("saveCurrencyButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("currencyCodeField")), QStringLiteral("2-4 characters"));
        QCOMPARE(ui.errorOf(QStringLiteral("currencyNameField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("currencySymbolField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("currencyRateField")), QStringLiteral("Must be more than 0"));
        QCOMPARE(ui.errorOf(QStringLiteral("currencyDecimalsField")), QStringLiteral("0-4"));
        QVERIFY(!ui.isClosed("currencySheet"));
        QCOMPARE(ui.f.repository().currencies().size(), 3);

        // With its blanks this text has five characters, more than the limit of four. It is
        // accepted because the blanks are cut off before the length is checked, and it is stored
        // in upper case.
        ui.type(QStringLiteral("currencyCodeField"), QStringLiteral(" try "));
        ui.type(QStringLiteral("currencyNameField"), QStringLiteral("Turkish Lira"));
        ui.type(QStringLiteral("currencySymbolField"), QStringLiteral("TL"));
        ui.type(QStringLiteral("currencyRateField"), QStringLiteral("0.12"));
        ui.type(QStringLiteral("currencyDecimalsField"), QStringLiteral("2"));
        ui.click(QStringLiteral("saveCurrencyButton"));
        QTRY_VERIFY(ui.isClosed("currencySheet"));
        QTRY_VERIFY(ui.card(QStringLiteral("TRY")));
        QCOMPARE(ui.f.repository().currencies().constLast().code, QStringLiteral("TRY"));
        // The card appears before the change is stored, so the queue is read again until the entry
        // is there.
        QTRY_COMPARE(waitForTask(ui.f.scope().syncQueueDao().getPending()).size(), 1);
    }

    // A base currency's rate cannot be edited; the code of none.
    void editingABaseCurrency()
    {
        CurrencyScreenFixture ui;
        // The card keeps its tap handler as a JavaScript function in a property. Calling it
        // directly opens the edit sheet without depending on where on the card a click would land.
        QJSValue tap = ui.card(QStringLiteral("SAR"))->property("tapAction").value<QJSValue>();
        tap.call();
        QTRY_VERIFY(ui.isOpen("currencySheet"));
        QVERIFY(!ui.item(QStringLiteral("currencyCodeField"))->isEnabled());
        QVERIFY(!ui.item(QStringLiteral("currencyRateField"))->isEnabled());
        QCOMPARE(ui.editor(QStringLiteral("currencyRateField"))->property("text").toString(), QStringLiteral("1"));
        ui.type(QStringLiteral("currencySymbolField"), QStringLiteral("ر.س"));
        ui.click(QStringLiteral("saveCurrencyButton"));
        QTRY_VERIFY(ui.isClosed("currencySheet"));
        // The new symbol takes effect at once as the symbol of the base currency, because SAR is
        // the only base in the list.
        QCOMPARE(ui.f.scope().module<CurrencyModule>().repository().baseSymbol(), QStringLiteral("ر.س"));
    }

    void rateDialogFeedsTheHistory()
    {
        CurrencyScreenFixture ui;
        ui.click(ui.in(ui.card(QStringLiteral("USD")), "updateRateButton"));
        QTRY_VERIFY(ui.isOpen("currencyRateDialog"));
        QCOMPARE(ui.item(QStringLiteral("dialogTitle"))->property("text").toString(),
                 QStringLiteral("Update USD Rate"));
        QCOMPARE(ui.editor(QStringLiteral("newRateField"))->property("text").toString(), QStringLiteral("3.75"));
        // Only plain digits with a decimal point are accepted: neither the exponent in "1e9" nor
        // the comma in "3,8" passes, although each could be read as a number elsewhere. The dialog
        // stays open after each refusal, so the next text goes into the same field.
        for (const QString &junk : {QStringLiteral("abc"), QStringLiteral("1e9"), QStringLiteral("3,8")}) {
            ui.type(QStringLiteral("newRateField"), junk);
            ui.click(QStringLiteral("rateSave"));
            QCOMPARE(ui.errorOf(QStringLiteral("newRateField")), QStringLiteral("Enter a number"));
        }
        ui.type(QStringLiteral("newRateField"), QStringLiteral("3.8"));
        ui.click(QStringLiteral("rateSave"));
        QTRY_VERIFY(ui.isClosed("currencyRateDialog"));
        QTRY_COMPARE(ui.in(ui.card(QStringLiteral("USD")), "rateLine")->property("text").toString(),
                     QStringLiteral("1 USD = 3.8 SAR"));
        // Stored and queued for the server.
        QTRY_COMPARE(waitForTask(ui.f.scope().syncQueueDao().getPending()).size(), 1);

        ui.showTab("historyTab", "currencyHistory");
        // Two rows are expected: the rate the list was loaded with, 3.75, and the new 3.8.
        QTRY_COMPARE(
            findQuickItems(ui.item(QStringLiteral("rateHistoryList")), QStringLiteral("rateHistoryRow")).size(), 2);
        QList<QQuickItem *> rows =
            findQuickItems(ui.item(QStringLiteral("rateHistoryList")), QStringLiteral("rateHistoryRow"));
        // The search need not return the rows in the order they are shown, so they are sorted by
        // their vertical position. The newest rate is at the top and is the one marked as current.
        std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        // The history shows the rate with two decimals, 3.80, while the card shows it as it is,
        // 3.8.
        QCOMPARE(ui.in(rows[0], "historyRate")->property("text").toString(), QStringLiteral("3.80"));
        QVERIFY(ui.in(rows[0], "currentRateBadge")->isVisible());
        QVERIFY(!ui.in(rows[1], "currentRateBadge")->isVisible());
    }

    void deleteAsksFirst()
    {
        CurrencyScreenFixture ui;
        ui.click(ui.in(ui.card(QStringLiteral("EUR")), "deleteCurrencyButton"));
        QTRY_VERIFY(ui.item(QStringLiteral("confirmMessage")));
        QCOMPARE(ui.item(QStringLiteral("confirmMessage"))->property("text").toString(), QStringLiteral("Delete EUR?"));
        ui.confirm();
        // The card goes away a moment after the confirmation, as the view follows the list, hence
        // the wait before the codes are compared.
        QTRY_VERIFY(!ui.card(QStringLiteral("EUR")));
        QCOMPARE(CurrencyFixture::codes(ui.f.repository().currencies()), QStringLiteral("SAR,USD"));
    }

    void converter()
    {
        CurrencyScreenFixture ui;
        ui.showTab("converterTab", "currencyConverter");
        QVERIFY(!ui.item(QStringLiteral("converterResult"))->isVisible());
        // The first two currencies: SAR to USD.
        ui.type(QStringLiteral("converterAmount"), QStringLiteral("75"));
        QTRY_VERIFY(ui.item(QStringLiteral("converterResult"))->isVisible());
        // SAR is the base and counts as 1, so 75 × 1 / 3.75 = 20, shown with two decimals.
        QCOMPARE(ui.item(QStringLiteral("converterResultText"))->property("text").toString(), QStringLiteral("20.00"));
        // Swapping keeps the amount and turns the direction round: 75 USD × 3.75 = 281.25 SAR.
        ui.click(QStringLiteral("converterSwap"));
        QTRY_COMPARE(ui.item(QStringLiteral("converterResultText"))->property("text").toString(),
                     QStringLiteral("281.25"));
        // A text that is no number hides the result instead of leaving the last one standing.
        ui.type(QStringLiteral("converterAmount"), QStringLiteral("x"));
        QTRY_VERIFY(!ui.item(QStringLiteral("converterResult"))->isVisible());
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    // The check covers the items that exist at that moment, so it is repeated in every state the
    // test brings up: the list, the add sheet, the rate dialog, the converter and the history.
    // Each popup is closed before the next control behind it is clicked.
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        CurrencyScreenFixture ui(language, size);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        ui.click(QStringLiteral("addCurrencyButton"));
        QTRY_VERIFY(ui.isOpen("currencySheet"));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        ui.closePopup("currencySheet");
        ui.click(ui.in(ui.card(QStringLiteral("USD")), "updateRateButton"));
        QTRY_VERIFY(ui.isOpen("currencyRateDialog"));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        ui.closePopup("currencyRateDialog");
        ui.showTab("converterTab", "currencyConverter");
        // The converter shows no result without an amount, so one is typed before the check.
        ui.type(QStringLiteral("converterAmount"), QStringLiteral("10"));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        ui.showTab("historyTab", "currencyHistory");
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // This line also provides the name, language and size used below; the name is the common
        // start of the row's picture files.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("currency"));
        CurrencyScreenFixture ui(language, size);
        ui.saveScreenshot(name + QStringLiteral("-list.png"));
        ui.click(QStringLiteral("addCurrencyButton"));
        QTRY_VERIFY(ui.isOpen("currencySheet"));
        ui.saveScreenshot(name + QStringLiteral("-add-sheet.png"));
        ui.closePopup("currencySheet");
        ui.click(ui.in(ui.card(QStringLiteral("USD")), "updateRateButton"));
        QTRY_VERIFY(ui.isOpen("currencyRateDialog"));
        ui.type(QStringLiteral("newRateField"), QStringLiteral("3.8"));
        ui.saveScreenshot(name + QStringLiteral("-rate-dialog.png"));
        // The rate is saved and not cancelled, so that the history pictured at the end has a
        // change to show beside the opening rate.
        ui.click(QStringLiteral("rateSave"));
        QTRY_VERIFY(ui.isClosed("currencyRateDialog"));
        ui.showTab("converterTab", "currencyConverter");
        ui.type(QStringLiteral("converterAmount"), QStringLiteral("100"));
        // The result has to be visible before the picture is taken, or the converter would be
        // shown empty.
        QTRY_VERIFY(ui.item(QStringLiteral("converterResult"))->isVisible());
        ui.saveScreenshot(name + QStringLiteral("-converter.png"));
        ui.showTab("historyTab", "currencyHistory");
        ui.saveScreenshot(name + QStringLiteral("-history.png"));
    }
};

LEDROVA_TEST_MAIN(TestCurrencyScreen)

#include "tst_currency_screen.moc"
