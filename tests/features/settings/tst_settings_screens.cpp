// The settings page and the sync log in the root window, offscreen, in both languages:
// their sections, the automatic-sync switch, the failed pill and the accessible names.
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes both at phone and desktop widths.

#include "core/storage/file_secure_store.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_state_controller.h"
#include "core/theme/font_loader.h"
#include "core/utils/app_version.h"
#include "core/utils/device_info.h"
#include "features/products/products_module.h"
#include "features/products/providers/scale_label_settings.h"
#include "features/scanner/providers/camera_setting.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "recording_sync_commands.h"
#include "support/accessibility_audit.h"
#include "support/fake_bluetooth_search.h"
#include "support/fake_network_printer.h"
#include "support/played_images_camera.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The fixture builds its TestScope in the member initializer list, where options can't be filled
// in step by step, so this helper does it in one expression. A null store is passed on as it is.
TestScopeOptions optionsWith(std::shared_ptr<SecureStore> store)
{
    TestScopeOptions options;
    options.secureStore = std::move(store);
    return options;
}

// One app scope with a root window opened on the settings route, plus the helpers the tests share
// to find, scroll to and click items by object name. The constructor does all the setup that must
// come before the page exists; whatever a test changes afterwards reaches a page that is already
// showing.
class SettingsScreenFixture
{
public:
    // `withCamera`: the test camera has a picture to play, so the settings list it.
    explicit SettingsScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
                                   std::shared_ptr<SecureStore> store = nullptr, bool withCamera = false) :
        test(optionsWith(std::move(store)))
    {
        // The picture has to be in the camera before the window opens below, so that the page
        // finds a camera to list when it is built.
        if (withCamera) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(Qt::darkGray);
            test.camera().play({picture});
        }
        DeviceInfo::init(scope().preferences());
        // Replaces the module's sync commands before the page opens, so that what the page's
        // buttons and switch ask for ends up as text in `calls`, where a test can compare it.
        scope().module<SettingsModule>().setSyncCommands(std::make_unique<RecordingSyncCommands>(calls));
        ui.open(scope(), language, size, QStringLiteral("/settings"), QStringLiteral("settingsScreen"));
        screen = ui.screen();
    }
    // The window is closed in the destructor's body, before any member is destroyed, so the page
    // is taken down while the scope it reads from is still alive.
    ~SettingsScreenFixture() { ui.close(); }

    AppScope &scope() { return test.scope(); }
    QQuickWindow *window() { return ui.window(); }
    // Returns null when nothing has that name. Many tests use the result without a check, so the
    // warning is what names the missing item when such a test crashes; a QTRY_ loop that waits for
    // an item may log it several times.
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = ui.item(name);
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }
    // Scrolls the settings page until the item shows, then clicks its middle.
    void click(const QString &name)
    {
        // A failed QVERIFY in a helper returns from the helper alone: the test is marked as
        // failed, but its next lines still run.
        QQuickItem *target = item(name);
        QVERIFY(target);
        window()->grabWindow(); // layouts place their children when the window is polished
        // The page is scrolled just for targets inside the settings screen. Buttons of the sync
        // log or of a confirmation are clicked where they stand.
        if (QQuickItem *scroller = item(QStringLiteral("settingsScroller")); scroller && screen->isAncestorOf(target)) {
            // mapToItem() gives the place in the visible part, which shifts with scrolling; adding
            // contentY turns it into a place in the whole content.
            const qreal y = target->mapToItem(scroller, QPointF(0, 0)).y() + scroller->property("contentY").toReal();
            // The furthest the page can scroll. It is negative when the content is shorter than
            // the scroller.
            const qreal most = scroller->property("contentHeight").toReal() - scroller->height();
            // Puts the target's top at the middle of the view, within the page's ends. With a
            // height of 800 and content of 2000, `most` is 1200: a target at 1500 scrolls to 1100,
            // one at 100 gives -300 and stays at 0, one at 1900 gives 1500 and stops at 1200. The
            // inner max keeps the upper bound from falling below the lower one, which std::clamp
            // requires.
            scroller->setProperty("contentY", std::clamp(y - scroller->height() / 2, 0.0, std::max(0.0, most)));
        }
        ui.click(target);
    }
    // Two failed rows (one at the retry limit), one pending row, a pull that brought items
    // and a pull this build skips.
    void fillQueue()
    {
        // Each step is waited for before the next, because the later steps need the ids of rows
        // already stored.
        SyncQueueDao &dao = scope().syncQueueDao();
        for (const QString &id : {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}) {
            waitForTask(dao.enqueue(SyncQueueRequest{QStringLiteral("product"), id, QStringLiteral("create"),
                                                     QStringLiteral("/product/create"), QStringLiteral("POST"),
                                                     QStringLiteral("{}")}));
            // Moves the test clock on after each row, so on that clock the second and third are
            // queued 90 and 180 seconds after the first.
            test.clock().advanceSeconds(90);
        }
        // The first two rows returned become the failed ones; the third is left untouched and so
        // stays pending.
        const QList<SyncQueueData> rows = waitForTask(dao.getAll());
        // One error is an HTTP status with the server's JSON body, the other a plain connection
        // message, so the log has both kinds to show.
        waitForTask(dao.markStatus(rows[0].id, SyncQueueDao::failed,
                                   QStringLiteral(R"(HTTP 422 {"message":"The name field is required."})")));
        waitForTask(dao.markStatus(rows[1].id, SyncQueueDao::failed, QStringLiteral("Connection refused")));
        // Ten has to be enough to reach SyncQueueDao::maxRetryCount. If that limit is raised above
        // ten, this row is no longer at it and the counts the tests expect change.
        for (int i = 0; i < 10; ++i)
            waitForTask(dao.incrementRetry(rows[1].id));
        // The pulls go to the activity log and not to the queue: they add lines to the sync log
        // but no rows to getAll().
        scope().syncActivity().logPull(QStringLiteral("category"), 12, std::nullopt);
        scope().syncActivity().logSkippedPull(QStringLiteral("order"));
    }

    // Declared first, so it is built before the window that opens on its scope and destroyed after
    // it.
    TestScope test;
    // The sync commands in the order they were asked for, such as "stop", "poll 60", "fullSync"
    // and "push". It is never emptied, so a test compares everything since the page was set up.
    QStringList calls;
    RootWindow ui;
    // A QPointer, because the window owns the item: it turns null when the screen is destroyed
    // instead of dangling.
    QPointer<QQuickItem> screen;
};

} // namespace

// Each test opens its own SettingsScreenFixture. Qt Test runs a slot once for each row that the
// slot of the same name ending in _data adds, and QFETCH reads that row's columns by name and
// type, so both slots must agree on them.
class TestSettingsScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If the fonts can't be loaded, Qt Test runs none of them, rather
    // than testing pages with other text shapes and sizes.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The network printer's fields are stored as typed (the port refused under its field
    // when it is no port), the status names the printer, and "Print Test Page" prints on it
    // and says so; a printer out of paper says that.
    void theNetworkPrinterPrintsItsTestPage_data()
    {
        QTest::addColumn<QString>("language");
        // The behaviour travels through the table as an int and is cast back to the enum when the
        // printer is made.
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("message");
        using Behaviour = FakeNetworkPrinter::Behaviour;
        QTest::newRow("en") << "en" << int(Behaviour::Prints) << "Test page printed";
        QTest::newRow("ar") << "ar" << int(Behaviour::Prints) << "تمت طباعة صفحة الاختبار";
        QTest::newRow("out of paper") << "en" << int(Behaviour::OutOfPaper)
                                      << "Print failed: The printer is out of paper";
    }
    void theNetworkPrinterPrintsItsTestPage()
    {
        QFETCH(QString, language);
        QFETCH(int, behaviour);
        QFETCH(QString, message);
        SettingsScreenFixture ui(language);
        FakeNetworkPrinter printer{FakeNetworkPrinter::Behaviour(behaviour)};
        // The type is set on the stored setting, not through the box, and the open page has to
        // follow: the host field appears and the Bluetooth row goes.
        ui.scope().module<SettingsModule>().printerType().setType(PrinterType::Network);
        QTRY_VERIFY(ui.item(QStringLiteral("printerHostField"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("bluetoothPrinterRow"))->isVisible());
        // Empties the field directly, then types with real key presses, so the field's checks and
        // storing run as they do for a user, after each key. toLatin1() limits this to Latin-1
        // text, which is enough for hosts and ports.
        const auto typeInto = [&ui](const QString &field, const QString &text) {
            QQuickItem *editor = ui.ui.editor(field);
            editor->setProperty("text", QString());
            editor->forceActiveFocus();
            for (const QChar key : text)
                QTest::keyClick(ui.window(), key.toLatin1());
        };
        typeInto(QStringLiteral("printerHostField"), QStringLiteral("127.0.0.1"));
        // Above 65535, the highest port there is, so the field has to show an error.
        typeInto(QStringLiteral("printerPortField"), QStringLiteral("70000"));
        QTRY_VERIFY(!ui.ui.errorOf(QStringLiteral("printerPortField")).isEmpty());
        // The port the fake printer really listens on: the error must go, and the test page below
        // can reach it.
        typeInto(QStringLiteral("printerPortField"), QString::number(printer.port()));
        QTRY_COMPARE(ui.ui.errorOf(QStringLiteral("printerPortField")), QString());
        const PrinterSetup setup = ui.scope().module<SettingsModule>().printerSettings().setup();
        QCOMPARE(setup.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(setup.port, printer.port());
        QCOMPARE(ui.item(QStringLiteral("printerStatusText"))->property("text").toString(),
                 QStringLiteral("127.0.0.1:%1").arg(printer.port()));
        // Checked in this state because the host and port fields show just for a network printer.
        LEDROVA_VERIFY_ALL_NAMED(ui.screen);

        ui.click(QStringLiteral("printTestPageRow"));
        // value(0) is an empty string while no message has appeared, so the comparison keeps
        // waiting instead of reading past the end of the list.
        QTRY_COMPARE(ui.ui.snacks().value(0), message);
        // The pages are counted just for the printer that prints; the width of 384 is expected
        // with the paper width left as the scope starts with it.
        if (FakeNetworkPrinter::Behaviour(behaviour) == FakeNetworkPrinter::Behaviour::Prints) {
            QCOMPARE(printer.pages.size(), 1);
            QCOMPARE(printer.pages.first().width(), 384);
        }
    }

    // The Bluetooth search: without an adapter it says so; the printers it finds are listed
    // and the one tapped becomes the printer.
    void theBluetoothSearchChoosesThePrinter()
    {
        SettingsScreenFixture ui;
        // Set with the page already open, so it is the click on the search button that meets the
        // missing adapter.
        ui.test.bluetoothSearch().noAdapter = true;
        // No printer type is set here: the test rests on the Bluetooth row being shown from the
        // start.
        QTRY_VERIFY(ui.item(QStringLiteral("bluetoothPrinterRow"))->isVisible());
        ui.click(QStringLiteral("bluetoothSearchButton"));
        QTRY_COMPARE(ui.item(QStringLiteral("bluetoothSearchError"))->property("text").toString(),
                     QStringLiteral("No Bluetooth adapter"));

        ui.test.bluetoothSearch().noAdapter = false;
        // The second printer has no name, so its row must fall back to its address as the title.
        ui.test.bluetoothSearch().printers = {{QStringLiteral("RPP02N"), QStringLiteral("00:11:22:33:44:55"), true},
                                              {QString(), QStringLiteral("66:77:88:99:AA:BB"), false}};
        ui.click(QStringLiteral("bluetoothSearchButton"));
        // Rows are numbered from 0, so this waits for the second of the two printers.
        QTRY_VERIFY(ui.item(QStringLiteral("foundPrinter_1")));
        // A search that succeeds also has to take away the error the earlier one left.
        QVERIFY(!ui.item(QStringLiteral("bluetoothSearchError"))->isVisible());
        QCOMPARE(ui.item(QStringLiteral("foundPrinter_1"))->property("title").toString(),
                 QStringLiteral("66:77:88:99:AA:BB"));
        ui.click(QStringLiteral("foundPrinter_0"));
        // The choice is stored by address, while the status below shows the printer's name.
        QTRY_COMPARE(ui.scope().module<SettingsModule>().printerSettings().bluetoothAddress(),
                     QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(ui.item(QStringLiteral("printerStatusText"))->property("text").toString(), QStringLiteral("RPP02N"));
    }

    // A choice box shows the stored choice in either language, before and after the screen's
    // language is switched: its texts are made again, the choice is not.
    void theChoiceBoxesShowTheStoredChoice_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("printer type") << u"printerTypeBox"_s << u"Network"_s << u"شبكة"_s;
        QTest::newRow("paper width") << u"paperWidthBox"_s << u"80 mm"_s << u"80 مم"_s;
        // The camera's name comes from the camera and the digits are written alike, so these two
        // rows expect the same text in both languages.
        QTest::newRow("camera") << u"cameraBox"_s << u"Played Images"_s << u"Played Images"_s;
        QTest::newRow("scale item digits") << u"scaleItemDigitsBox"_s << u"6"_s << u"6"_s;
    }
    void theChoiceBoxesShowTheStoredChoice()
    {
        QFETCH(QString, box);
        QFETCH(QString, english);
        QFETCH(QString, arabic);
        // Starts with a camera that has a picture; otherwise the camera box would have no "Played
        // Images" to choose.
        SettingsScreenFixture ui(u"en"_s, QSize(1280, 800), nullptr, true);
        AppScope &scope = ui.scope();
        // All four choices are made in every row, and the row's `box` says which one is compared.
        scope.module<SettingsModule>().printerType().setType(PrinterType::Network);
        scope.module<SettingsModule>().printerSettings().setPaperWidth(80);
        scope.module<ProductsModule>().scaleLabels().setItemDigits(6);
        // The camera's setting is an object inside the box and not part of a module, so it is
        // looked up among the box's children.
        CameraSetting *camera = ui.item(u"cameraBox"_s)->findChild<CameraSetting *>();
        QVERIFY(camera);
        // Entry 1 is the one whose text the table expects, "Played Images".
        camera->choose(1);
        // Finds the box and reads its text anew at each try, so the waits below see the change.
        const auto shown = [&] { return ui.item(box)->property("displayText").toString(); };
        QTRY_COMPARE(shown(), english);
        switchLanguage(scope, u"ar"_s);
        QTRY_COMPARE(shown(), arabic);
        // Going back to English matters as well: a choice lost while the texts were made again
        // would show here as another text.
        switchLanguage(scope, u"en"_s);
        QTRY_COMPARE(shown(), english);
    }

    // The "Receipt" section in either language: the shop's fields are stored as typed, and the
    // chips choose the receipt's language, the screen's until another is chosen.
    void theReceiptSectionNamesTheShop_data() { RootWindow::addLanguageRows(); }
    void theReceiptSectionNamesTheShop()
    {
        QFETCH(QString, language);
        SettingsScreenFixture ui(language);
        ReceiptSettings &receipt = ui.scope().module<SettingsModule>().receiptSettings();
        QTRY_VERIFY(ui.item(QStringLiteral("receiptLanguage_screen")));
        QVERIFY(ui.item(QStringLiteral("receiptLanguage_screen"))->property("checked").toBool());
        // No language has been chosen yet, so the printed one has to be worked out from the
        // screen's.
        QCOMPARE(receipt.printLanguage(),
                 language == QLatin1String("ar") ? PrintLanguage::Arabic : PrintLanguage::English);
        // The number is both the ReceiptSettings::Field value and the end of the field's object
        // name, so 3 means `receiptField_3`; the two have to stay in step.
        for (const auto &[field, text] :
             {std::pair{0, QStringLiteral("Nour")}, std::pair{3, QStringLiteral("300123")}}) {
            QQuickItem *editor = ui.ui.editor(QStringLiteral("receiptField_%1").arg(field));
            QVERIFY(editor);
            editor->forceActiveFocus();
            for (const QChar key : text)
                QTest::keyClick(ui.window(), key.toLatin1());
            QTRY_COMPARE(receipt.text(ReceiptSettings::Field(field)), text);
        }
        ui.click(QStringLiteral("receiptLanguage_ar"));
        // language() is the stored choice and printLanguage() what it leads to. In the Arabic row
        // printLanguage() was Arabic before the click too, so there it is language() and the chips
        // that show the change.
        QTRY_COMPARE(receipt.language(), QStringLiteral("ar"));
        QCOMPARE(receipt.printLanguage(), PrintLanguage::Arabic);
        QVERIFY(ui.item(QStringLiteral("receiptLanguage_ar"))->property("checked").toBool());
        QVERIFY(!ui.item(QStringLiteral("receiptLanguage_screen"))->property("checked").toBool());
        LEDROVA_VERIFY_ALL_NAMED(ui.screen);
    }

    void everyControlIsNamed_data() { RootWindow::addLanguageRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        SettingsScreenFixture ui(language);
        // The queue is filled first so that the buttons for failed rows are visible and take part
        // in the check.
        ui.fillQueue();
        QTRY_VERIFY(ui.item(QStringLiteral("clearFailedButton"))->isVisible());
        LEDROVA_VERIFY_ALL_NAMED(ui.screen);

        ui.click(QStringLiteral("syncLogRow"));
        QQuickItem *log = ui.item(QStringLiteral("syncLogScreen"));
        QTRY_VERIFY(log->isVisible());
        // The log is checked with the failed tab open, once its "retry all" button shows.
        ui.click(QStringLiteral("failedTab"));
        QTRY_VERIFY(ui.item(QStringLiteral("retryAllButton"))->isVisible());
        LEDROVA_VERIFY_ALL_NAMED(log);
    }

    void theSignInFileIsNamedInEitherLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("inFile");
        QTest::addColumn<QString>("note");
        // The note is empty because it must not be visible in this row; its text is not compared.
        QTest::newRow("keychain, English") << QStringLiteral("en") << false << QString();
        QTest::newRow("file, English") << QStringLiteral("en") << true
                                       << QStringLiteral("No keyring service: the sign-in is kept in a file of the "
                                                         "app's settings folder that only you can read");
        QTest::newRow("file, Arabic") << QStringLiteral("ar") << true
                                      << QStringLiteral("لا توجد خدمة حلقة مفاتيح: يُحفظ تسجيل الدخول في ملف داخل مجلد "
                                                        "إعدادات التطبيق لا يقرؤه غيرك");
    }

    // Without a keychain service the account section says where the sign-in is kept.
    void theSignInFileIsNamedInEitherLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, inFile);
        QFETCH(QString, note);
        // Declared before the store and the fixture, so the folder is removed after both are gone.
        QTemporaryDir config;
        // Stays null in the keychain row, where the scope is left with its own choice of store.
        std::shared_ptr<SecureStore> store;
        if (inFile)
            store = std::make_shared<FileSecureStore>(config.filePath(QStringLiteral("sign_in.json")));
        SettingsScreenFixture ui(language, QSize(390, 844), store);
        QQuickItem *line = ui.item(QStringLiteral("signInFileNote"));
        QVERIFY(line);
        QCOMPARE(line->isVisible(), inFile);
        if (inFile)
            QCOMPARE(line->property("text").toString(), note);
    }

    // The last sync's time in the screen's form and digits, as every other date.
    void theLastSyncFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("2026/12/13 14:05");
        // The same moment as in the English row, in Arabic-Indic digits.
        QTest::newRow("Arabic") << QStringLiteral("ar") << QStringLiteral("٢٠٢٦/١٢/١٣ ١٤:٠٥");
    }
    void theLastSyncFollowsTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        SettingsScreenFixture ui(language);
        // The time has no zone and so is local time: 14:05 is shown as 14:05 on a machine in any
        // time zone.
        ui.scope().syncState().publish({.progress = 100, .lastSyncAt = QDateTime(QDate(2026, 12, 13), QTime(14, 5))});
        QTRY_COMPARE(ui.item(QStringLiteral("lastSyncRow"))->property("subtitle").toString(), shown);
    }

    // The about row names the project's version, the one the package carries, in either language.
    void theAboutRowNamesTheVersion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // Taken from the code and not written out, so the expected texts follow when the version
        // changes.
        const QString version = QString::fromLatin1(appversion::text());
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Version %1  •  Build 1").arg(version);
        QTest::newRow("Arabic") << QStringLiteral("ar") << QStringLiteral("الإصدار %1  •  رقم البناء 1").arg(version);
    }
    void theAboutRowNamesTheVersion()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        // The expected text comes from the same function as the version shown, so an empty or
        // broken version would match itself. This check demands three numbers with dots, such as
        // 1.2.10.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(QString::fromLatin1(appversion::text()))
                    .hasMatch());
        SettingsScreenFixture ui(language);
        QCOMPARE(ui.item(QStringLiteral("aboutRow"))->property("subtitle").toString(), shown);
    }

    void theSwitchesAndThePendingChipFollowTheirValues()
    {
        // Starts with an empty queue: no pending rows, and neither the button for failed rows nor
        // the last sync's time is shown.
        SettingsScreenFixture ui;
        QQuickItem *chip = ui.item(QStringLiteral("pendingChipLabel"));
        QTRY_COMPARE(chip->property("text").toString(), QStringLiteral("0 pending"));
        QVERIFY(!ui.item(QStringLiteral("clearFailedButton"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("lastSyncTimeRow"))->isVisible());

        ui.click(QStringLiteral("autoSyncSwitch"));
        // The whole list is compared, so this also proves that opening the page asked for no sync.
        // The switch starts on, which is why the first click stops it.
        QTRY_COMPARE(ui.calls, QStringList{QStringLiteral("stop")});
        QCOMPARE(ui.item(QStringLiteral("autoSyncSwitch"))->property("checked").toBool(), false);
        QVERIFY(
            !ui.item(QStringLiteral("autoSyncRow"))->property("subtitle").toString().endsWith(QStringLiteral("(60s)")));
        ui.click(QStringLiteral("autoSyncSwitch"));
        // The earlier "stop" is still in the list. The 60 is the same interval that the row's text
        // shows as "(60s)".
        QTRY_COMPARE(ui.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("poll 60")}));
        QVERIFY(
            ui.item(QStringLiteral("autoSyncRow"))->property("subtitle").toString().endsWith(QStringLiteral(" (60s)")));

        ui.click(QStringLiteral("syncNowRow"));
        // Waits for the command anywhere in the list, after the two already there.
        QTRY_VERIFY(ui.calls.contains(QStringLiteral("fullSync")));

        ui.fillQueue();
        // Three rows are queued, two of them failed. The expected 2 is neither all the rows nor
        // just those with pending status, which would be 1.
        QTRY_COMPARE(chip->property("text").toString(), QStringLiteral("2 pending"));
        QVERIFY(ui.item(QStringLiteral("retryFailedButton"))->isVisible());
    }

    void theSyncLogShowsTheFailedPill()
    {
        SettingsScreenFixture ui(QStringLiteral("ar"));
        ui.fillQueue();
        ui.click(QStringLiteral("syncLogRow"));
        QTRY_VERIFY(ui.item(QStringLiteral("failedCountPill"))->isVisible());
        ui.click(QStringLiteral("failedTab"));
        QTRY_VERIFY(ui.item(QStringLiteral("retryAllButton"))->isVisible());
        ui.click(QStringLiteral("retryAllButton"));
        QTRY_VERIFY(ui.calls.contains(QStringLiteral("push")));
        // One of the two failed rows is at the retry limit, so the pill goes only if "retry all"
        // takes that one up too.
        QTRY_VERIFY(!ui.item(QStringLiteral("failedCountPill"))->isVisible());
    }

    // A change the server refused for good whose record is gone from the device (a pull took
    // it off meanwhile: deleted on the server) is settled in the failed list as on its
    // record's card: its refusal with Send Again and Withdraw in place of Retry; withdrawn
    // (asked first), it leaves the queue for the archive.
    void aRefusedChangeIsSettledInTheFailedList_data() { RootWindow::addLanguageRows(); }
    void aRefusedChangeIsSettledInTheFailedList()
    {
        QFETCH(QString, language);
        SettingsScreenFixture ui(language);
        SyncQueueDao &dao = ui.scope().syncQueueDao();
        // No account with this id is ever stored here, which makes it a change whose record is
        // gone.
        waitForTask(dao.enqueue(SyncQueueRequest{QStringLiteral("account"), QStringLiteral("gone-account"),
                                                 QStringLiteral("update"), QStringLiteral("/accounts/update"),
                                                 QStringLiteral("POST"), QStringLiteral("{}")}));
        // The queue held nothing before, so the first row is the one just added.
        const qint64 row = waitForTask(dao.getAll()).constFirst().id;
        // writeOutcome() works on a connection, so it is called inside a transaction, which is
        // waited for before the log is opened.
        waitForTask(ui.scope().appDatabase().transaction([row](db::Connection &c) {
            // The error is built with the push protocol's own function, so the screen gets a
            // refusal in the form it reads: status 404 becomes "the record was deleted there", and
            // the message follows in brackets. The retry count is put at the limit.
            SyncQueueDao::writeOutcome(c, row, SyncQueueDao::failed,
                                       SyncPushProtocol::refusalText(404, {{"message", "Not found"}}),
                                       int(SyncQueueDao::maxRetryCount));
        }));
        ui.click(QStringLiteral("syncLogRow"));
        QTRY_VERIFY(ui.item(QStringLiteral("syncLogScreen"))->isVisible());
        ui.click(QStringLiteral("failedTab"));
        // Asks the root window directly, so an item that is missing, as expected in some checks,
        // logs no warning. Missing and hidden both count as not shown.
        const auto shows = [&ui](const char *name) {
            QQuickItem *found = ui.ui.item(QLatin1StringView(name));
            return found && found->isVisible();
        };
        QTRY_VERIFY(shows("recordRefusal"));
        QCOMPARE(ui.item(QStringLiteral("recordRefusal"))->property("text").toString(),
                 language == QStringLiteral("ar")
                     ? QStringLiteral("رفضه الخادم: حُذف السجل هناك (Not found)")
                     : QStringLiteral("Refused by the server: the record was deleted there (Not found)"));
        QVERIFY(shows("recordSendAgain"));
        QVERIFY(shows("recordWithdraw"));
        // The row must offer the two refusal buttons instead of the usual retry, not beside it.
        QVERIFY(!shows("retryOneButton"));
        ui.click(QStringLiteral("recordWithdraw"));
        // Withdrawing does nothing until it is confirmed, so the row may leave the queue only
        // after the next click.
        QTRY_VERIFY(shows("confirmAccept"));
        ui.click(QStringLiteral("confirmAccept"));
        // Reads the queue from the database again at each try, until the row has gone.
        QTRY_VERIFY(waitForTask(dao.getAll()).isEmpty());
        QTRY_VERIFY(!shows("recordRefusal"));
        QVERIFY(!shows("failedCountPill"));
    }

    // Every line's entity icon is one the kit draws (an emoji had no font), and a skipped
    // pull is listed with the reason it brought nothing.
    void theSyncLogDrawsKitIconsAndSaysWhatWasSkipped_data() { RootWindow::addLanguageRows(); }
    void theSyncLogDrawsKitIconsAndSaysWhatWasSkipped()
    {
        QFETCH(QString, language);
        SettingsScreenFixture ui(language);
        ui.fillQueue();
        ui.click(QStringLiteral("syncLogRow"));
        QQuickItem *log = ui.item(QStringLiteral("syncLogScreen"));
        QTRY_VERIFY(log->isVisible());
        // The lines may not all be there when the log appears, so at least three are waited for
        // before they are looked at.
        QTRY_VERIFY(findQuickItems(log, QStringLiteral("syncEntityIcon")).size() >= 3);
        QStringList drawn;
        for (QQuickItem *icon : findQuickItems(log, QStringLiteral("syncEntityIcon"))) {
            const QString name = icon->property("name").toString();
            // Looks the icon's name up in the icon's own map of paths. An unknown name gives an
            // empty path, and the failure then prints that name.
            QVERIFY2(!icon->property("paths").toMap().value(name).toString().isEmpty(), qPrintable(name));
            drawn.append(name);
        }
        QVERIFY(drawn.contains(QStringLiteral("category")));
        // None of the entities queued or logged is called "cart", so this covers an entity whose
        // icon has a different name.
        QVERIFY(drawn.contains(QStringLiteral("cart")));
        QStringList notes;
        for (QQuickItem *note : findQuickItems(log, QStringLiteral("syncNote"))) {
            // A line may hold a note that is hidden; only what a user sees is collected.
            if (note->isVisible())
                notes.append(note->property("text").toString());
        }
        // Exactly one: the skipped pull has a reason to give, while the pull that brought items
        // and the failed rows must show none.
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.constFirst().contains(language == QLatin1String("ar") ? QStringLiteral("لا يحفظ")
                                                                            : QStringLiteral("does not keep")));
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        // The base path is empty when no folder is set. Skipping here, before the fixture is
        // built, saves opening a window for each row.
        if (RootWindow::screenshotBase(QString(), language, size).isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        SettingsScreenFixture ui(language, size);
        ui.fillQueue();
        const auto save = [&](const QString &page) {
            ui.ui.saveScreenshot(RootWindow::screenshotBase(page, language, size) + QStringLiteral(".png"));
        };
        // Waits until the page has taken in the filled queue, so the picture shows the failed
        // rows' button.
        QTRY_VERIFY(ui.item(QStringLiteral("clearFailedButton"))->isVisible());
        save(QStringLiteral("settings"));
        QQuickItem *scroller = ui.item(QStringLiteral("settingsScroller"));
        // Scrolls to the very end, since one picture can't hold the whole page at phone size.
        scroller->setProperty("contentY", scroller->property("contentHeight").toReal() - scroller->height());
        save(QStringLiteral("settings-end"));

        // The page is still at its end here; click() scrolls back to the row as needed.
        ui.click(QStringLiteral("syncLogRow"));
        QTRY_VERIFY(ui.item(QStringLiteral("syncLogScreen"))->isVisible());
        save(QStringLiteral("synclog-recent"));
        ui.click(QStringLiteral("failedTab"));
        QTRY_VERIFY(ui.item(QStringLiteral("retryAllButton"))->isVisible());
        save(QStringLiteral("synclog-failed"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it,
// or its meta-object would be missing at link time.
LEDROVA_TEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
