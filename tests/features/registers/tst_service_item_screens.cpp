// The service item list and form in the root window offscreen, over the register
// fixture's service items (s1 with server id 77 and s2 without, both synced, no codes).
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the list and the form in English
// and Arabic at both widths there.

#include "core/db/tables/currencies_table.h"
#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"
#include "features/service_items/data/service_item_repository.h"
#include "features/service_items/providers/service_item_form_controller.h"
#include "features/service_items/service_items_module.h"
#include "register_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {

// The object names of the list and form screens, which the fixture and openForm() look up. They
// have to match the names set in QML, or the waits run out.
const QString serviceItemListScreen = QStringLiteral("serviceItemListScreen");
const QString serviceItemFormScreen = QStringLiteral("serviceItemFormScreen");
// The start of a list row's object name, with the item's id after it: serviceItemTile_s1 is the
// row of s1. visibleNamed() called with this prefix gives back the ids alone, so its results
// compare with "s1" and can be joined to the prefix again.
const QString tile = QStringLiteral("serviceItemTile_");

// Pushes the form's route; true once the form screen shows.
bool openForm(ScreenFixture &ui, Registers &registers, const QString &route)
{
    // A refused push returns false at once, without waiting. The form item may not exist yet on
    // the first polls, hence the null check. A visible form does not mean the record is loaded, so
    // tests that open an edit route wait for the delete button as well.
    return registers.test.scope().router().push(route) && QTest::qWaitFor([&ui] {
               QQuickItem *form = ui.item(serviceItemFormScreen);
               return form && form->isVisible();
           });
}

} // namespace

// The test slots share no fixture: each builds its own database and, where it needs one, its own
// window, so they can run alone or in any order. Saving and loading run as tasks on the event
// loop, so results are polled with the QTRY macros before they are compared.
class TestServiceItemScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. If it fails, Qt Test skips the rest, so no screen is laid
    // out without the bundled fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // A new item from the form is listed first with the crossed-out cloud; pushed items
    // show the ticked one. Items without a code show no code line.
    void listShowsSyncMark()
    {
        // The screen fixture is built on the registers, so they are declared first and destroyed
        // last. The other screen tests keep the same order.
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/service-items"),
                         serviceItemListScreen);
        QTRY_COMPARE(visibleNamed(ui.screen(), tile).size(), 2);
        QVERIFY(shown(findQuickItem(ui.item(tile + QStringLiteral("s1")), QStringLiteral("syncedMark"))));
        QVERIFY(!shown(findQuickItem(ui.item(tile + QStringLiteral("s1")), QStringLiteral("serviceItemCode"))));

        // The form is pushed on top of the list, so a successful save can return to the list below
        // it.
        QVERIFY(openForm(ui, registers, QStringLiteral("/service-items/add")));
        ui.type(QStringLiteral("serviceName"), QStringLiteral(" Repair "));
        ui.type(QStringLiteral("serviceCode"), QStringLiteral("R-1"));
        ui.type(QStringLiteral("servicePrice"), QStringLiteral("25"));
        ui.click(QStringLiteral("serviceItemSave"));
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/service-items"));
        // The saved message shows on the list, where the user lands.
        QTRY_COMPARE(shownSnackTexts(ui.window()->contentItem()), QStringList{QStringLiteral("Service item saved")});
        QTRY_COMPARE(visibleNamed(ui.screen(), tile).size(), 3);
        // The new item's id is generated, so the test reads it from the first row. Comparing it
        // with s1 and s2 shows that the first row is the new item and not one of the fixture's.
        const QString newest = visibleNamed(ui.screen(), tile).first();
        QVERIFY(newest != QStringLiteral("s1") && newest != QStringLiteral("s2"));
        QQuickItem *row = ui.item(tile + newest);
        QVERIFY(shown(findQuickItem(row, QStringLiteral("unsyncedMark"))));
        QVERIFY(shown(findQuickItem(row, QStringLiteral("serviceItemCode"))));
        // This test adds no currency, so the price typed as 25 is expected with two decimals and
        // no symbol.
        QCOMPARE(row->property("priceText").toString(), QStringLiteral("25.00"));
    }

    // Prices carry the base currency's symbol in both languages, and follow the currency list.
    void pricesCarryTheBaseSymbol_data() { RootWindow::addLanguageRows(); }
    void pricesCarryTheBaseSymbol()
    {
        QFETCH(QString, language);
        Registers registers;
        // The base currency is stored before the window is built, so the list has it from the
        // start.
        waitForTask(registers.db.into(CurrenciesTable::instance())
                        .insert(CurrenciesCompanion::insert({.id = QStringLiteral("sar"),
                                                             .currencyCode = QStringLiteral("SAR"),
                                                             .currencySymbol = QStringLiteral("SR"),
                                                             .isBase = true})));
        ScreenFixture ui(registers, language, QSize(390, 844), QStringLiteral("/service-items"), serviceItemListScreen);
        // Waits until the row exists, because the next line dereferences it.
        QTRY_VERIFY(ui.item(tile + QStringLiteral("s1")));
        QTRY_COMPARE(ui.item(tile + QStringLiteral("s1"))->property("priceText").toString(), QStringLiteral("SR5.00"));
        // The server's list holds only USD, at rate 1, and it takes over as base from the SAR row
        // inserted above. The price of 5 goes from SR5.00 to $5.00: the symbol changes while the
        // amount is not converted.
        registers.test.scope().module<CurrencyModule>().repository().loadFromServer(
            {nlohmann::ordered_json{{"code", "USD"}, {"symbol", "$"}, {"exchange_rate", 1}}});
        // Compared without a retry, so the row's text has to be up to date by the time
        // loadFromServer() returns.
        QCOMPARE(ui.item(tile + QStringLiteral("s1"))->property("priceText").toString(), QStringLiteral("$5.00"));
    }

    // A price that is empty, not a number or beyond 1e12, and a tax that is not a number or
    // outside 0 to 100, are refused with the field's message and nothing is stored.
    void formChecksPrice_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("tax");
        // The object name of the input that must carry the message. An empty name marks a row
        // whose save is expected to succeed.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Two spaces count as an empty field, not as a bad number.
        QTest::newRow("empty") << "  "
                               << "0"
                               << "servicePrice"
                               << "This field is required";
        // Leading digits are not enough: the whole text has to be a number, so this is not read as
        // 12.
        QTest::newRow("not a number") << "12abc"
                                      << "0"
                                      << "servicePrice"
                                      << "Enter a number";
        // 2e12, twice the limit. The message shows the limit itself with thousands separators.
        QTest::newRow("price beyond 1e12") << "2000000000000"
                                           << "0"
                                           << "servicePrice"
                                           << "Too large: at most 1,000,000,000,000";
        // 2e3 would be 2000, well within the limit, so it is refused for the way it is written and
        // not for its size.
        QTest::newRow("an exponent") << "2e3"
                                     << "0"
                                     << "servicePrice"
                                     << "Enter a number";
        QTest::newRow("tax not a number") << "12.5"
                                          << "x"
                                          << "serviceTax"
                                          << "Enter a number";
        QTest::newRow("tax above 100") << "12.5"
                                       << "150"
                                       << "serviceTax"
                                       << "Must be from 0 to 100";
        // Spaces around a number are allowed: " 12.5 " is stored as 12.5 and " 5 " as 5.
        QTest::newRow("number") << " 12.5 "
                                << " 5 "
                                << ""
                                << "";
    }

    void formChecksPrice()
    {
        QFETCH(QString, price);
        QFETCH(QString, tax);
        QFETCH(QString, field);
        QFETCH(QString, message);
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/service-items"),
                         serviceItemListScreen);
        QVERIFY(openForm(ui, registers, QStringLiteral("/service-items/add")));
        // The name and code are the same in every row, and the last row saves with them, so a
        // refusal in the other rows comes from the price or the tax. The name is also the search
        // text that finds the stored item later.
        ui.type(QStringLiteral("serviceName"), QStringLiteral("Wash"));
        ui.type(QStringLiteral("serviceCode"), QStringLiteral("W"));
        ui.type(QStringLiteral("servicePrice"), price);
        ui.type(QStringLiteral("serviceTax"), tax);
        ui.click(QStringLiteral("serviceItemSave"));
        if (!field.isEmpty()) {
            QTRY_COMPARE(ui.errorOf(field), message);
            // Gives a save that wrongly went ahead time to reach the database. Without the pause
            // the count of 0 could be read before the write and pass.
            QTest::qWait(100);
            QCOMPARE(waitForTask(registers.serviceItems.selectAll(QStringLiteral("Wash")).get()).size(), 0);
            return;
        }
        // The query runs again on each retry, until the save started by the click has stored the
        // item.
        QTRY_COMPARE(waitForTask(registers.serviceItems.selectAll(QStringLiteral("Wash")).get()).size(), 1);
        const Product wash = waitForTask(registers.serviceItems.selectAll(QStringLiteral("Wash")).get()).first();
        QCOMPARE(wash.sellingPrice, 12.5);
        QCOMPARE(wash.tax, 5.0);
    }

    // Editing fills the fields from the stored item (numbers as plain text), and a save
    // with the Arabic name cleared removes it. The delete asks, then hides the item.
    void formUpdatesAndDeletes()
    {
        Registers registers;
        // Fills all the fields before the window is built, so that the form has an Arabic name to
        // clear and values that must survive the save.
        waitForTask(registers.serviceItems.update(QStringLiteral("s1"),
                                                  {.name = QStringLiteral("Install"),
                                                   .nameAr = QStringLiteral("تركيب"),
                                                   .code = QStringLiteral("I-1"),
                                                   .sellingPrice = 25,
                                                   .tax = 5,
                                                   .discount = 2.5}));
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/service-items"),
                         serviceItemListScreen);
        QTRY_VERIFY(shown(ui.item(tile + QStringLiteral("s1"))));
        // Opens the form by clicking the row and not through openForm(), so the row's own link to
        // the edit route is tested too.
        ui.click(tile + QStringLiteral("s1"));
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/service-items/edit/s1"));
        // The fields are empty until the item is loaded, so the first one is waited for and the
        // others are then compared directly. A whole number keeps one decimal: 25 is shown as
        // "25.0", without the currency symbol or the list's two decimals.
        QTRY_COMPARE(ui.editor(QStringLiteral("servicePrice"))->property("text").toString(), QStringLiteral("25.0"));
        QCOMPARE(ui.editor(QStringLiteral("serviceNameAr"))->property("text").toString(), QStringLiteral("تركيب"));
        QCOMPARE(ui.editor(QStringLiteral("serviceDiscount"))->property("text").toString(), QStringLiteral("2.5"));
        ui.type(QStringLiteral("serviceNameAr"), QString());
        ui.type(QStringLiteral("serviceName"), QStringLiteral("Install 2"));
        ui.click(QStringLiteral("serviceItemSave"));
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/service-items"));
        const Product updated = *waitForTask(registers.serviceItems.getById(QStringLiteral("s1")));
        QCOMPARE(updated.name, QStringLiteral("Install 2"));
        // A cleared Arabic name is stored as no value, not as an empty string.
        QCOMPARE(updated.nameAr, std::nullopt);
        // The tax was not touched in the form, so the save has to write back the value it loaded.
        QCOMPARE(updated.tax, 5.0);

        QTRY_VERIFY(shown(ui.item(tile + QStringLiteral("s2"))));
        ui.click(tile + QStringLiteral("s2"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("deleteServiceItem"))));
        // The first click only opens the confirmation. The item is deleted once confirmAccept is
        // clicked.
        ui.click(QStringLiteral("deleteServiceItem"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("confirmAccept"))));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/service-items"));
        QTRY_COMPARE(visibleNamed(ui.screen(), tile), QStringList{QStringLiteral("s1")});
        // The row is still found by its id after the delete, with active set to false. That flag
        // is what takes it off the list, so the record must not be expected to disappear.
        QVERIFY(!waitForTask(registers.serviceItems.getById(QStringLiteral("s2")))->active);
    }

    // Built with its repository alone: a price that is no amount saves nothing; a new item is
    // stored with its queue row, trimmed, and a form given its id reads it back as typed.
    void theFormAlone()
    {
        BareDatabase bare;
        ServiceItemRepository items(bare.db, bare.queue, bare.clock);
        ServiceItemFormController form(items, nullptr);
        QSignalSpy saved(&form, &ServiceItemFormController::saved);
        // The fourth argument is the price, here "abc", while the name, code, tax and discount are
        // valid. Neither the saved signal nor a queue row may follow.
        waitForTask(form.saveTask(QStringLiteral("Repair"), QString(), QStringLiteral("R1"), QStringLiteral("abc"),
                                  QStringLiteral("0"), QStringLiteral("0"), QString()));
        QCOMPARE(saved.size(), 0);
        QCOMPARE(bare.queued().size(), 0);
        // The same form is used again after its refusal. The name has spaces around it and the
        // Arabic name is a single space, so both have to be trimmed before they are stored.
        waitForTask(form.saveTask(QStringLiteral(" Repair "), QStringLiteral(" "), QStringLiteral("R1"),
                                  QStringLiteral("12.5"), QStringLiteral("5"), QStringLiteral("0"), QString()));
        QCOMPARE(saved.size(), 1);
        const QList<SyncQueueData> queued = bare.queued();
        QCOMPARE(queued.size(), 1);

        ServiceItemFormController edit(items, nullptr);
        // The queue row's entityId is the new item's id, which is generated and so has to be read
        // from there. Setting it starts the load that loaded() reports.
        edit.setItemId(queued.first().entityId);
        QTRY_VERIFY(edit.loaded());
        QCOMPARE(edit.name(), QStringLiteral("Repair"));
        // The single space given as Arabic name was trimmed away, so the field comes back empty.
        QCOMPARE(edit.nameAr(), QString());
        QCOMPARE(edit.code(), QStringLiteral("R1"));
        QCOMPARE(edit.price(), QStringLiteral("12.5"));
        // Numbers come back as text with at least one decimal: the "5" given above reads "5.0",
        // while "12.5" is unchanged.
        QCOMPARE(edit.tax(), QStringLiteral("5.0"));
        QCOMPARE(edit.discount(), QStringLiteral("0.0"));
    }

    // An id that matches no service item keeps the form hidden, with no fields and no delete,
    // and says so; going back leaves it.
    void unknownIdKeepsLoading()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/service-items"),
                         serviceItemListScreen);
        // p1 is a stored product but not a service item, so the id does exist in the products
        // table and still must not open in this form.
        QVERIFY(registers.test.scope().router().push(QStringLiteral("/service-items/edit/p1")));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("serviceItemLoading"))));
        // A second controller over the same repository, so that its signals can be watched
        // directly beside the form on screen.
        ServiceItemFormController form(registers.test.scope().module<ServiceItemsModule>().repository(), nullptr);
        QSignalSpy loaded(&form, &ServiceItemFormController::loadedChanged);
        QSignalSpy failed(&form, &ServiceItemFormController::failed);
        form.setItemId(QStringLiteral("p1"));
        // wait() returns false when no signal came within 300 ms. It runs the event loop
        // meanwhile, so the load has time to fail and the failed signal can be counted straight
        // after.
        QVERIFY(!loaded.wait(300));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Service item not found"));
        // Returns the text of the first visible snack, or an empty string while none is shown, so
        // QTRY_COMPARE can keep polling it.
        const auto shownSnack = [&ui] {
            for (QQuickItem *text : findQuickItems(ui.window()->contentItem(), QStringLiteral("snackText"))) {
                if (shown(text))
                    return text->property("text").toString();
            }
            return QString();
        };
        QTRY_COMPARE(shownSnack(), QStringLiteral("Service item not found"));
        // The error does not end the loading state: the placeholder stays, and with it the name
        // field and the delete button stay hidden.
        QVERIFY(shown(ui.item(QStringLiteral("serviceItemLoading"))));
        QVERIFY(!shown(ui.item(QStringLiteral("serviceName"))));
        QVERIFY(!shown(ui.item(QStringLiteral("deleteServiceItem"))));
        QVERIFY(registers.test.scope().router().pop());
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/service-items"));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Registers registers;
        ScreenFixture ui(registers, language, size, QStringLiteral("/service-items"), serviceItemListScreen);
        const auto audit = [&ui] { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); };
        // Waits for a row, so the audit covers a filled list and not an empty screen.
        QTRY_VERIFY(shown(ui.item(tile + QStringLiteral("s1"))));
        audit();
        QVERIFY(openForm(ui, registers, QStringLiteral("/service-items/edit/s1")));
        // The delete button is hidden until the item is loaded, so once it shows the audit sees
        // the form with its fields.
        QTRY_VERIFY(shown(ui.item(QStringLiteral("deleteServiceItem"))));
        audit();
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // The variables name, language and size used below come from this macro, so there is no
        // QFETCH here.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("service-items"));
        Registers registers;
        // The fixture's items have no code, so this one is added to get a row with a code line
        // into the picture. With it the list holds three rows.
        waitForTask(registers.serviceItems.create({.name = QStringLiteral("Installation"),
                                                   .nameAr = QStringLiteral("تركيب"),
                                                   .code = QStringLiteral("SRV-001"),
                                                   .sellingPrice = 150}));
        ScreenFixture ui(registers, language, size, QStringLiteral("/service-items"), serviceItemListScreen);
        QTRY_COMPARE(visibleNamed(ui.screen(), tile).size(), 3);
        ui.saveScreenshot(name + QStringLiteral("-list.png"), 100);
        QVERIFY(openForm(ui, registers, QStringLiteral("/service-items/edit/s1")));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("deleteServiceItem"))));
        // s1 has no code, so this save is refused and the form stays open. The picture then shows
        // a field with its error message.
        ui.click(QStringLiteral("serviceItemSave"));
        QTRY_VERIFY(!ui.errorOf(QStringLiteral("serviceCode")).isEmpty());
        ui.saveScreenshot(name + QStringLiteral("-form.png"), 300);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
LEDROVA_TEST_MAIN(TestServiceItemScreens)
#include "tst_service_item_screens.moc"
