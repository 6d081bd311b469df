/*
 * Runs the settings feature's notifiers, its controllers and their storage against a test scope,
 * and checks what they keep, what they refuse and what they ask of the sync engine. Values go in
 * through a setter or straight into the preferences, and come back through the same object, a
 * second one built over the same preferences, or the stored key itself. Sync requests end in a
 * list of strings instead of a running engine. Work that finishes later is awaited as a task,
 * through a signal spy or by polling, before its result is compared.
 */
#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/db/database.h"
#include "core/l10n/locale_notifier.h"
#include "core/storage/preferences.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_queue_dao.h"
#include "devices/printing/escpos_printer.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/printer_setup_controller.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/providers/settings_controller.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/stock_module.h"
#include "recording_sync_commands.h"
#include "support/fake_bluetooth_search.h"
#include "support/fake_network_printer.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Replaces the module's sync commands with the recorder, so a test must call this before the
// action whose calls it wants to see. The recorder keeps a reference to the list, not a copy, so
// the list has to exist for as long as commands may still be issued.
SettingsModule &settingsWith(TestScope &test, QStringList &calls)
{
    SettingsModule &module = test.scope().module<SettingsModule>();
    module.setSyncCommands(std::make_unique<RecordingSyncCommands>(calls));
    return module;
}

// Leaves one more row in the sync queue, already marked as failed, without a push having run. Each
// step is awaited, because the row needs its id before its status can be set.
void enqueueFailed(TestScope &test, const QString &entityId)
{
    SyncQueueDao &dao = test.scope().syncQueueDao();
    waitForTask(
        dao.enqueue(SyncQueueRequest{QStringLiteral("product"), entityId, QStringLiteral("create"),
                                     QStringLiteral("/product/create"), QStringLiteral("POST"), QStringLiteral("{}")}));
    // The id is looked up by position, which relies on getAll() putting the newest row first. With
    // the oldest first, a second call would mark the first row again, and the retry test would
    // count 1 instead of 2.
    const qint64 id = waitForTask(dao.getAll()).first().id;
    waitForTask(dao.markStatus(id, SyncQueueDao::failed, QStringLiteral("500 boom")));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests build their own scope or preferences inside the slot, so a row or a
// test doesn't depend on what an earlier one stored.
class TestSettingsPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingStoredGivesTheDefaults()
    {
        TestScope test;
        SettingsModule &module = test.scope().module<SettingsModule>();
        QCOMPARE(module.printerType().type(), PrinterType::Bluetooth);
        QCOMPARE(module.autoPrint().enabled(), false);
        QCOMPARE(module.autoSync().enabled(), true);
        QCOMPARE(module.cashDrawer().enabled(), true);
        const PrinterSetup printer = module.printerSettings().setup();
        QCOMPARE(printer.port, quint16(9100));
        QCOMPARE(printer.paperMillimetres, 58);
        // The dots follow from the paper width: 58 mm gives 384 here, and 80 mm gives 576 in the
        // next test.
        QCOMPARE(printer.dots(), 384);
        QCOMPARE(printer.serialSpeed, 9600);
        // The type is Bluetooth by default but no device has been picked, so there is no printer
        // to name and the name is empty, not a placeholder.
        QVERIFY(!printer.namesAPrinter());
        QCOMPARE(module.printerSettings().printerName(), QString());
    }

    // Each printer field is stored as it changes and read back by a new run; a value not
    // offered, or stored by hand, falls back to the default.
    void printerFieldsAreStoredAndReadBack()
    {
        TestScope test;
        {
            PrinterSettings &printer = test.scope().module<SettingsModule>().printerSettings();
            QSignalSpy changed(&printer, &PrinterSettings::changed);
            printer.setPaperWidth(80);
            // 70 is not an offered width, so 80 stays and no signal is sent.
            printer.setPaperWidth(70);
            printer.setHost(QStringLiteral("  192.168.1.20 "));
            printer.setDevicePath(QStringLiteral("/dev/usb/lp1"));
            printer.setSerialPort(QStringLiteral("ttyUSB0"));
            printer.setSerialSpeed(115200);
            printer.setSerialSpeed(1234);
            printer.setBluetoothPrinter(QStringLiteral("RPP02N"), QStringLiteral("00:11:22:33:44:55"));
            // Eight setter calls give six signals: the width 70 and the speed 1234 are refused
            // silently, and the Bluetooth name and address count as one change.
            QCOMPARE(changed.size(), 6);
        }
        // A second notifier and a second PrinterSettings over the same preferences play the part
        // of a new run. They share no fields with the module's objects, so whatever they return
        // must have been written to the preferences.
        PrinterTypeNotifier type(test.scope().preferences());
        type.setType(PrinterType::Network);
        PrinterSettings reread(test.scope().preferences(), type);
        PrinterSetup setup = reread.setup();
        QCOMPARE(setup.type, PrinterType::Network);
        QCOMPARE(setup.paperMillimetres, 80);
        QCOMPARE(setup.dots(), 576);
        QCOMPARE(setup.host, QStringLiteral("192.168.1.20"));
        QCOMPARE(setup.devicePath, QStringLiteral("/dev/usb/lp1"));
        QCOMPARE(setup.serialPort, QStringLiteral("ttyUSB0"));
        QCOMPARE(setup.serialSpeed, 115200);
        QCOMPARE(setup.bluetoothAddress, QStringLiteral("00:11:22:33:44:55"));
        // No port was set above, so the name shows the default 9100 after the trimmed host.
        QCOMPARE(reread.printerName(), QStringLiteral("192.168.1.20:9100"));
        // The name is worked out from the current type on each call, so changing the notifier is
        // enough for the existing object to answer with the Bluetooth name and then with the
        // serial port and speed.
        type.setType(PrinterType::Bluetooth);
        QCOMPARE(reread.printerName(), QStringLiteral("RPP02N"));
        type.setType(PrinterType::Serial);
        QCOMPARE(reread.printerName(), QStringLiteral("ttyUSB0 · 115200"));

        // These writes go around the setters, as a hand-edited file would. 66 is no offered width,
        // and 70000 is beyond 16 bits: a bare cast to quint16 would give 4464, so the range has to
        // be checked before the value is narrowed.
        test.scope().preferences().setInteger(QStringLiteral("printer_paper_width"), 66);
        test.scope().preferences().setInteger(QStringLiteral("printer_port"), 70000);
        PrinterSettings fallback(test.scope().preferences(), type);
        QCOMPARE(fallback.setup().paperMillimetres, 58);
        QCOMPARE(fallback.setup().port, quint16(9100));
    }

    // The receipt's shop and language are stored as they change and read back by a new run:
    // blanks trimmed, a language not offered ignored; until one is chosen the receipt follows
    // the screen's language.
    void theReceiptSettingsAreStoredAndReadBack()
    {
        TestScope test;
        {
            ReceiptSettings &receipt = test.scope().module<SettingsModule>().receiptSettings();
            QCOMPARE(receipt.language(), QStringLiteral("screen"));
            // Nothing is set on the receipt here. While its language is "screen", printLanguage()
            // follows the locale of the moment, so it changes from Arabic to English along with
            // it.
            test.scope().locale().setLocale(QStringLiteral("ar"));
            QCOMPARE(receipt.printLanguage(), PrintLanguage::Arabic);
            test.scope().locale().setLocale(QStringLiteral("en"));
            QCOMPARE(receipt.printLanguage(), PrintLanguage::English);
            // Created after the locale changes, so it counts only the receipt's own setters: five
            // texts and "ar" make six, and "fr" adds none.
            QSignalSpy changed(&receipt, &ReceiptSettings::changed);
            receipt.setText(ReceiptSettings::ShopName, QStringLiteral("  Nour Market "));
            receipt.setText(ReceiptSettings::Address, QStringLiteral("12 King Road"));
            receipt.setText(ReceiptSettings::Phone, QStringLiteral("0791234567"));
            receipt.setText(ReceiptSettings::TaxNumber, QStringLiteral("300123456700003"));
            receipt.setText(ReceiptSettings::Footer, QStringLiteral("شكراً لزيارتكم"));
            receipt.setLanguage(QStringLiteral("ar"));
            receipt.setLanguage(QStringLiteral("fr"));
            QCOMPARE(changed.size(), 6);
            QCOMPARE(receipt.printLanguage(), PrintLanguage::Arabic);
        }
        ReceiptSettings reread(test.scope().preferences(), test.scope().locale());
        QCOMPARE(reread.text(ReceiptSettings::ShopName), QStringLiteral("Nour Market"));
        QCOMPARE(reread.text(ReceiptSettings::Address), QStringLiteral("12 King Road"));
        QCOMPARE(reread.text(ReceiptSettings::Phone), QStringLiteral("0791234567"));
        QCOMPARE(reread.text(ReceiptSettings::TaxNumber), QStringLiteral("300123456700003"));
        QCOMPARE(reread.text(ReceiptSettings::Footer), QStringLiteral("شكراً لزيارتكم"));
        QCOMPARE(reread.language(), QStringLiteral("ar"));
        // A chosen language wins over the screen's: the receipt stays English although the locale
        // is then switched to Arabic.
        reread.setLanguage(QStringLiteral("en"));
        test.scope().locale().setLocale(QStringLiteral("ar"));
        QCOMPARE(reread.printLanguage(), PrintLanguage::English);
    }

    // The tenant's company name, when a profile from the server gives it, names the shop on
    // the receipt while the shop has no name of its own; a name set by hand stays.
    void theCompanyNameNamesAShopWithoutAName()
    {
        TestScope test;
        ReceiptSettings &receipt = test.scope().module<SettingsModule>().receiptSettings();
        // Feeds a profile in as the sync service would receive it, then lets queued events run.
        // The effect may still come later, so the checks below poll for it.
        const auto profileGives = [&test](const char *body) {
            test.scope().dataSyncService()->onProfile(nlohmann::ordered_json::parse(body));
            QCoreApplication::processEvents();
        };
        profileGives(R"({"id": 1, "f_name": "Mona"})");
        // Waits until the profile has arrived. Without this, the empty shop name below would prove
        // nothing, since it is also empty before any profile comes.
        QTRY_VERIFY(test.scope().currentUserProfile().profile().serverId);
        QCOMPARE(receipt.text(ReceiptSettings::ShopName), QString());
        profileGives(R"({"id": 1, "company_name": "Nour Market"})");
        QTRY_COMPARE(receipt.text(ReceiptSettings::ShopName), QStringLiteral("Nour Market"));
        profileGives(R"({"id": 1, "company_name": "Another Name"})");
        // Polls the profile first, so that the next check is made once the second company name is
        // known. The shop keeps "Nour Market": a name taken over from a profile counts as its name
        // from then on.
        QTRY_COMPARE(test.scope().currentUserProfile().profile().companyName,
                     std::optional<QString>(u"Another Name"_s));
        QCOMPARE(receipt.text(ReceiptSettings::ShopName), QStringLiteral("Nour Market"));
        receipt.setText(ReceiptSettings::ShopName, QStringLiteral("My Corner Shop"));
        receipt.offerCompanyName(QStringLiteral("Nour Market"));
        QCOMPARE(receipt.text(ReceiptSettings::ShopName), QStringLiteral("My Corner Shop"));
    }

    // The port as typed: digits of either kind from 1 to 65535 are stored; anything else is
    // refused under the field and the stored port stays.
    void thePortIsAWholeNumberUpTo65535_data()
    {
        QTest::addColumn<QString>("typed");
        // 0 in this column means the text is refused. It can't be mistaken for a result, because 0
        // is itself outside the accepted range.
        QTest::addColumn<int>("stored");
        QTest::newRow("9100") << "9100" << 9100;
        QTest::newRow("Arabic-Indic digits") << "٩١٠١" << 9101;
        QTest::newRow("blanks around") << " 515 " << 515;
        QTest::newRow("65535") << "65535" << 65535;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("65536") << "65536" << 0;
        QTest::newRow("a fraction") << "91.5" << 0;
        QTest::newRow("text") << "port" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void thePortIsAWholeNumberUpTo65535()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        TestScope test;
        PrinterSettings &printer = test.scope().module<SettingsModule>().printerSettings();
        // Puts a valid port in place first, so a refused text can be seen to leave 4000 both in
        // the object and in the preferences.
        printer.setPort(QStringLiteral("4000"));
        // setPort() returns the message to show under the field, and an empty string when the port
        // was stored.
        const QString error = printer.setPort(typed);
        QCOMPARE(error.isEmpty(), stored != 0);
        if (stored == 0)
            QCOMPARE(error, QStringLiteral("Enter a port from 1 to 65535"));
        QCOMPARE(printer.port(), stored != 0 ? stored : 4000);
        QCOMPARE(test.scope().preferences().integer(QStringLiteral("printer_port"), 0), stored != 0 ? stored : 4000);
    }

    // The printer setup's actions, given only what they use (no container): their failures in
    // the screen's language, and a test page whose screen left while it printed tells nothing.
    void thePrinterSetupTellsItsFailuresInTheScreensLanguage()
    {
        QTemporaryDir folder;
        Preferences preferences(folder.filePath(u"preferences.json"_s));
        PrinterTypeNotifier type(preferences);
        // With the network type, the test page goes to the host and port set below, which are
        // those of the fake printer.
        type.setType(PrinterType::Network);
        PrinterSettings settings(preferences, type);
        FakeNetworkPrinter paperless(FakeNetworkPrinter::Behaviour::OutOfPaper);
        settings.setHost(u"127.0.0.1"_s);
        QCOMPARE(settings.setPort(QString::number(paperless.port())), QString());
        LocaleNotifier locale(preferences, {u"en"_s});
        locale.setLocale(u"ar"_s);
        auto search = std::make_shared<FakeBluetoothSearch>();
        search->noAdapter = true;
        const PrinterSetupController::Services services{settings, locale, std::make_shared<EscPosPrinter>(), search};

        PrinterSetupController setup(services);
        waitForTask(setup.searchBluetoothTask());
        QCOMPARE(setup.searchError(), u"لا يوجد محول بلوتوث"_s);
        // Created after the search, so the count of 1 belongs to the test page alone.
        QSignalSpy reported(&setup, &PrinterSetupController::reported);
        waitForTask(setup.printTestPageTask());
        QCOMPARE(reported.size(), 1);
        // Only the end of the message is compared; the text before the colon is left open.
        QVERIFY2(reported.first().at(0).toString().endsWith(u": نفد الورق من الطابعة"_s),
                 qPrintable(reported.first().at(0).toString()));
        QCOMPARE(reported.first().at(1).toBool(), true);

        // A raw pointer, so the controller can be destroyed at a chosen moment: a QCoro task
        // starts running when it is called, and the controller is deleted before the task is
        // awaited. The rest of the task must then finish without using the controller's members.
        auto *left = new PrinterSetupController(services);
        QCoro::Task<> printing = left->printTestPageTask();
        delete left;
        waitForTask(std::move(printing));
        // One connection for each test page, so the page of the deleted controller also reached
        // the printer.
        QCOMPARE(paperless.connections, 2);
        QVERIFY(!setup.printing());
    }

    void storedValuesAreLoaded_data()
    {
        QTest::addColumn<QString>("printerText");
        QTest::addColumn<PrinterType>("printer");
        QTest::newRow("usb") << "usb" << PrinterType::Usb;
        QTest::newRow("network") << "network" << PrinterType::Network;
        QTest::newRow("serial") << "serial" << PrinterType::Serial;
        QTest::newRow("unknown name") << "laser" << PrinterType::Bluetooth;
        // Stored names are matched with their case, so "USB" is as unknown as "laser" and gives
        // Bluetooth.
        QTest::newRow("other case") << "USB" << PrinterType::Bluetooth;
    }
    void storedValuesAreLoaded()
    {
        QFETCH(QString, printerText);
        QFETCH(PrinterType, printer);
        TestScope test;
        Preferences &preferences = test.scope().preferences();
        // Stored before the module is asked for, so the values are there when its notifiers load.
        // Both flags are the opposite of their defaults, so a value that wasn't read would show.
        preferences.setText(QStringLiteral("printer_type"), printerText);
        preferences.setFlag(QStringLiteral("auto_print_after_sale"), true);
        preferences.setFlag(QStringLiteral("auto_sync_enabled"), false);
        SettingsModule &module = test.scope().module<SettingsModule>();
        QCOMPARE(module.printerType().type(), printer);
        QCOMPARE(module.autoPrint().enabled(), true);
        QCOMPARE(module.autoSync().enabled(), false);
        // An unknown name is rewritten only when the user picks a type.
        QCOMPARE(preferences.text(QStringLiteral("printer_type")), printerText);
    }

    void changesAreStoredAtOnce()
    {
        TestScope test;
        SettingsModule &module = test.scope().module<SettingsModule>();
        QSignalSpy typeChanged(&module.printerType(), &PrinterTypeNotifier::typeChanged);
        module.printerType().setType(PrinterType::Network);
        module.printerType().setType(static_cast<PrinterType>(7)); // an empty pick
        // Only the first call counts as a change; the value outside the enumeration sends no
        // signal and leaves "network" stored.
        QCOMPARE(typeChanged.size(), 1);
        QCOMPARE(test.scope().preferences().text(QStringLiteral("printer_type")), QStringLiteral("network"));

        module.autoPrint().toggle();
        module.autoPrint().toggle();
        QCOMPARE(module.autoPrint().enabled(), false);
        // The fallback given is the opposite of the expected value, so a key that was never
        // written would fail the check. The auto-sync checks below use the same trick.
        QCOMPARE(test.scope().preferences().flag(QStringLiteral("auto_print_after_sale"), true), false);
    }

    void theAutoSyncSwitchStopsThePollOrRestartsItAtSixtySeconds()
    {
        TestScope test;
        QStringList calls;
        SettingsModule &module = settingsWith(test, calls);
        SettingsController &settings = module.settingsController();

        settings.flipAutoSync();
        QCOMPARE(module.autoSync().enabled(), false);
        QCOMPARE(test.scope().preferences().flag(QStringLiteral("auto_sync_enabled"), true), false);
        QCOMPARE(calls, QStringList{QStringLiteral("stop")});

        settings.flipAutoSync();
        QCOMPARE(module.autoSync().enabled(), true);
        QCOMPARE(test.scope().preferences().flag(QStringLiteral("auto_sync_enabled"), false), true);
        // The list grows across both flips. The extra parentheses keep the comma inside the braces
        // from splitting the macro's arguments.
        QCOMPARE(calls, (QStringList{QStringLiteral("stop"), QStringLiteral("poll 60")}));
    }

    void retryAndClearActOnTheFailedRowsAndReportTheirCount()
    {
        TestScope test;
        QStringList calls;
        SettingsController &settings = settingsWith(test, calls).settingsController();
        enqueueFailed(test, QStringLiteral("a"));
        enqueueFailed(test, QStringLiteral("b"));

        QSignalSpy pending(&settings, &SettingsController::pendingCountChanged);
        // The count is refreshed through the event loop, so it is read only after its signal.
        // Failed rows count as pending too, which gives 2.
        QVERIFY(pending.wait());
        QCOMPARE(settings.pendingCount(), QVariant(qint64(2)));

        QSignalSpy retried(&settings, &SettingsController::retried);
        settings.retryFailed();
        QVERIFY(retried.wait());
        QCOMPARE(retried.first().first().toInt(), 2);
        // Retrying asks for one push for both rows together, not one for each.
        QCOMPARE(calls, QStringList{QStringLiteral("push")});

        enqueueFailed(test, QStringLiteral("c"));
        QSignalSpy cleared(&settings, &SettingsController::cleared);
        settings.clearFailed();
        QVERIFY(cleared.wait());
        QCOMPARE(cleared.first().first().toInt(), 1);
        // The retried rows "a" and "b" are no longer failed, so clearing removes only "c" and two
        // rows remain. Clearing asks for no push, and the recorded list stays as it was.
        QCOMPARE(waitForTask(test.scope().syncQueueDao().getAll()).size(), 2);
        QCOMPARE(calls, QStringList{QStringLiteral("push")});
    }

    void theThresholdTakesWholeNumbersFromOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("25") << " 25 " << qint64(25);
        QTest::newRow("1") << "1" << qint64(1);
        // 7 is the threshold set before each row is typed, so a 7 in this column means the text
        // was refused.
        QTest::newRow("0") << "0" << qint64(7);
        QTest::newRow("empty") << "" << qint64(7);
        QTest::newRow("text") << "abc" << qint64(7);
        QTest::newRow("fraction") << "2.5" << qint64(7);
        QTest::newRow("negative") << "-3" << qint64(7);
        // A parser for floating-point numbers would read this as 10; only plain digits are
        // accepted.
        QTest::newRow("an exponent") << "1e1" << qint64(7);
        QTest::newRow("Arabic-Indic digits") << "٢٥" << qint64(25);
        QTest::newRow("Eastern Arabic-Indic digits") << "۱۲" << qint64(12);
    }
    void theThresholdTakesWholeNumbersFromOne()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        TestScope test;
        LowStockThresholdNotifier &threshold = test.scope().module<StockModule>().threshold();
        threshold.setThreshold(7);
        // The settings controller writes to the stock module's notifier, so both modules must come
        // from the same scope.
        test.scope().module<SettingsModule>().settingsController().commitThreshold(typed);
        QCOMPARE(threshold.threshold(), stored);
    }

    void signOutClearsOnlyTheSignIn()
    {
        TestScope test;
        QStringList calls;
        SettingsModule &module = settingsWith(test, calls);
        AuthNotifier &auth = test.scope().authNotifier();
        waitForTask(auth.setAuth(QStringLiteral("shop.example.com"), QStringLiteral("token-1")));
        waitForTask(test.secureStore().write(QStringLiteral("current_user_profile"), QStringLiteral("{}")));
        enqueueFailed(test, QStringLiteral("a"));
        module.autoPrint().toggle();

        module.settingsController().logout();
        // logout() is not awaited here, so the test polls until the tenant's domain is empty
        // before looking at what is left.
        QTRY_COMPARE(auth.tenantDomainText(), QString());
        QVERIFY(!test.secureStore().contains(QStringLiteral("auth_token")));
        // The stored profile, the queued row and the auto-print switch, turned on above, all
        // outlast the sign-out.
        QVERIFY(test.secureStore().contains(QStringLiteral("current_user_profile")));
        QCOMPARE(waitForTask(test.scope().syncQueueDao().getAll()).size(), 1);
        QCOMPARE(module.autoPrint().enabled(), true);
        QVERIFY(calls.isEmpty()); // the change poll is left as it is
    }
};

// The test class is defined in a .cpp file with Q_OBJECT, so its moc output has to be included
// below, or its meta-object code would be missing at link time.
LEDROVA_TEST_MAIN(TestSettingsPreferences)
#include "tst_settings_preferences.moc"
