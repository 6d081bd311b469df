#include "core/auth/auth_notifier.h"
#include "core/db/database.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "features/settings/providers/settings_controller.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/stock_module.h"
#include "recording_sync_commands.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>

namespace {

SettingsModule &settingsWith(TestScope &test, QStringList &calls)
{
    SettingsModule &module = test.scope().module<SettingsModule>();
    module.setSyncCommands(std::make_unique<RecordingSyncCommands>(calls));
    return module;
}

void enqueueFailed(TestScope &test, const QString &entityId)
{
    SyncQueueDao &dao = test.scope().syncQueueDao();
    waitForTask(
        dao.enqueue(SyncQueueRequest{QStringLiteral("product"), entityId, QStringLiteral("create"),
                                     QStringLiteral("/product/create"), QStringLiteral("POST"), QStringLiteral("{}")}));
    const qint64 id = waitForTask(dao.getAll()).first().id;
    waitForTask(dao.markStatus(id, SyncQueueDao::failed, QStringLiteral("500 boom")));
}

} // namespace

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
    }

    void storedValuesAreLoaded_data()
    {
        QTest::addColumn<QString>("printerText");
        QTest::addColumn<PrinterType>("printer");
        QTest::newRow("usb") << "usb" << PrinterType::Usb;
        QTest::newRow("network") << "network" << PrinterType::Network;
        QTest::newRow("unknown name") << "laser" << PrinterType::Bluetooth;
        QTest::newRow("other case") << "USB" << PrinterType::Bluetooth;
    }
    void storedValuesAreLoaded()
    {
        QFETCH(QString, printerText);
        QFETCH(PrinterType, printer);
        TestScope test;
        Preferences &preferences = test.scope().preferences();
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
        QCOMPARE(typeChanged.size(), 1);
        QCOMPARE(test.scope().preferences().text(QStringLiteral("printer_type")), QStringLiteral("network"));

        module.autoPrint().toggle();
        module.autoPrint().toggle();
        QCOMPARE(module.autoPrint().enabled(), false);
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
        QVERIFY(pending.wait());
        QCOMPARE(settings.pendingCount(), QVariant(qint64(2)));

        QSignalSpy retried(&settings, &SettingsController::retried);
        settings.retryFailed();
        QVERIFY(retried.wait());
        QCOMPARE(retried.first().first().toInt(), 2);
        QCOMPARE(calls, QStringList{QStringLiteral("push")});

        enqueueFailed(test, QStringLiteral("c"));
        QSignalSpy cleared(&settings, &SettingsController::cleared);
        settings.clearFailed();
        QVERIFY(cleared.wait());
        QCOMPARE(cleared.first().first().toInt(), 1);
        QCOMPARE(waitForTask(test.scope().syncQueueDao().getAll()).size(), 2);
        QCOMPARE(calls, QStringList{QStringLiteral("push")});
    }

    void theThresholdTakesWholeNumbersFromOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("25") << " 25 " << qint64(25);
        QTest::newRow("1") << "1" << qint64(1);
        QTest::newRow("0") << "0" << qint64(7);
        QTest::newRow("empty") << "" << qint64(7);
        QTest::newRow("text") << "abc" << qint64(7);
        QTest::newRow("fraction") << "2.5" << qint64(7);
        QTest::newRow("negative") << "-3" << qint64(7);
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
        QTRY_COMPARE(auth.tenantDomainText(), QString());
        QVERIFY(!test.secureStore().contains(QStringLiteral("auth_token")));
        QVERIFY(test.secureStore().contains(QStringLiteral("current_user_profile")));
        QCOMPARE(waitForTask(test.scope().syncQueueDao().getAll()).size(), 1);
        QCOMPARE(module.autoPrint().enabled(), true);
        QVERIFY(calls.isEmpty()); // the change poll is left as it is
    }
};

LEDROVA_TEST_MAIN(TestSettingsPreferences)
#include "tst_settings_preferences.moc"
