// The settings page and the sync log in the root window, offscreen, in both languages:
// their sections, the automatic-sync switch, the failed pill and the accessible names.
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes both at phone and desktop widths.

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "core/utils/device_info.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "recording_sync_commands.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

class SettingsScreenFixture {
public:
    explicit SettingsScreenFixture(
        const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800))
    {
        DeviceInfo::init(scope().preferences());
        scope().preferences().setText(LocaleNotifier::preferenceKey, language);
        QTRY_VERIFY(scope().locale().isLoaded());
        scope().module<SettingsModule>().setSyncCommands(std::make_unique<RecordingSyncCommands>(calls));
        engine = TestScope::makeEngine();
        scope().languageInstaller().addEngine(engine.get());
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        root.reset(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(scope().router().go(QStringLiteral("/settings")));
        QTRY_VERIFY((screen = findQuickItem(window()->contentItem(), QStringLiteral("settingsScreen"))));
    }

    AppScope &scope() { return test.scope(); }
    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(root.get()); }
    QQuickItem *item(const QString &name, QQuickItem *under = nullptr)
    {
        QQuickItem *found = findQuickItem(under ? under : window()->contentItem(), name);
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }
    // Scrolls the settings page until the item shows, then clicks its middle.
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY(target);
        window()->grabWindow(); // layouts place their children when the window is polished
        QTRY_VERIFY(target->width() > 0 && target->height() > 0);
        if (QQuickItem *scroller = item(QStringLiteral("settingsScroller"));
            scroller && screen->isAncestorOf(target)) {
            const qreal y
                = target->mapToItem(scroller, QPointF(0, 0)).y() + scroller->property("contentY").toReal();
            const qreal most = scroller->property("contentHeight").toReal() - scroller->height();
            scroller->setProperty(
                "contentY", std::clamp(y - scroller->height() / 2, 0.0, std::max(0.0, most)));
        }
        QTest::mouseClick(window(), Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    // Two failed rows (one at the retry limit), one pending row and a failed pull.
    void fillQueue()
    {
        SyncQueueDao &dao = scope().syncQueueDao();
        for (const QString &id : { QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3") }) {
            waitForTask(
                dao.enqueue(SyncQueueRequest { QStringLiteral("product"), id, QStringLiteral("create"),
                    QStringLiteral("/product/create"), QStringLiteral("POST"), QStringLiteral("{}") }));
            test.clock().advanceSeconds(90);
        }
        const QList<SyncQueueData> rows = waitForTask(dao.getAll());
        waitForTask(dao.markStatus(rows[0].id, SyncQueueDao::failed,
            QStringLiteral(R"(HTTP 422 {"message":"The name field is required."})")));
        waitForTask(dao.markStatus(rows[1].id, SyncQueueDao::failed, QStringLiteral("Connection refused")));
        for (int i = 0; i < 10; ++i)
            waitForTask(dao.incrementRetry(rows[1].id));
        scope().syncActivity().logPull(QStringLiteral("category"), 12, std::nullopt);
    }

    TestScope test;
    QStringList calls;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    QPointer<QQuickItem> screen;
};

} // namespace

class TestSettingsScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        SettingsScreenFixture ui(language);
        ui.fillQueue();
        QTRY_VERIFY(ui.item(QStringLiteral("clearFailedButton"))->isVisible());
        QStringList unnamed = controlsWithoutAccessibleName(ui.screen);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

        ui.click(QStringLiteral("syncLogRow"));
        QQuickItem *log = ui.item(QStringLiteral("syncLogScreen"));
        QTRY_VERIFY(log->isVisible());
        ui.click(QStringLiteral("failedTab"));
        QTRY_VERIFY(ui.item(QStringLiteral("retryAllButton"))->isVisible());
        unnamed = controlsWithoutAccessibleName(log);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void theSwitchesAndThePendingChipFollowTheirValues()
    {
        SettingsScreenFixture ui;
        QQuickItem *chip = ui.item(QStringLiteral("pendingChipLabel"));
        QTRY_COMPARE(chip->property("text").toString(), QStringLiteral("0 pending"));
        QVERIFY(!ui.item(QStringLiteral("clearFailedButton"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("lastSyncTimeRow"))->isVisible());

        ui.click(QStringLiteral("autoSyncSwitch"));
        QTRY_COMPARE(ui.calls, QStringList { QStringLiteral("stop") });
        QCOMPARE(ui.item(QStringLiteral("autoSyncSwitch"))->property("checked").toBool(), false);
        QVERIFY(!ui.item(QStringLiteral("autoSyncRow"))
                     ->property("subtitle")
                     .toString()
                     .endsWith(QStringLiteral("(60s)")));
        ui.click(QStringLiteral("autoSyncSwitch"));
        QTRY_COMPARE(ui.calls, (QStringList { QStringLiteral("stop"), QStringLiteral("poll 60") }));
        QVERIFY(ui.item(QStringLiteral("autoSyncRow"))
                    ->property("subtitle")
                    .toString()
                    .endsWith(QStringLiteral(" (60s)")));

        ui.click(QStringLiteral("syncNowRow"));
        QTRY_VERIFY(ui.calls.contains(QStringLiteral("fullSync")));

        ui.fillQueue();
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
        QTRY_VERIFY(!ui.item(QStringLiteral("failedCountPill"))->isVisible());
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char *language : { "en", "ar" }) {
            QTest::newRow(qPrintable(QStringLiteral("%1-390").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << QSize(390, 844);
            QTest::newRow(qPrintable(QStringLiteral("%1-1280").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << QSize(1280, 800);
        }
    }
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        QFETCH(QString, language);
        QFETCH(QSize, size);
        SettingsScreenFixture ui(language, size);
        ui.fillQueue();
        const auto name = [&](const QString &page) {
            return QStringLiteral("%1/%2-%3-%4").arg(dir, page, language).arg(size.width());
        };
        QTRY_VERIFY(ui.item(QStringLiteral("clearFailedButton"))->isVisible());
        ui.window()->grabWindow();
        QVERIFY(ui.window()->grabWindow().save(name(QStringLiteral("settings")) + QStringLiteral(".png")));
        QQuickItem *flick = ui.item(QStringLiteral("settingsScroller"));
        flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
        QVERIFY(
            ui.window()->grabWindow().save(name(QStringLiteral("settings")) + QStringLiteral("-end.png")));

        ui.click(QStringLiteral("syncLogRow"));
        QTRY_VERIFY(ui.item(QStringLiteral("syncLogScreen"))->isVisible());
        ui.window()->grabWindow();
        QVERIFY(
            ui.window()->grabWindow().save(name(QStringLiteral("synclog")) + QStringLiteral("-recent.png")));
        ui.click(QStringLiteral("failedTab"));
        QTRY_VERIFY(ui.item(QStringLiteral("retryAllButton"))->isVisible());
        ui.window()->grabWindow();
        QVERIFY(
            ui.window()->grabWindow().save(name(QStringLiteral("synclog")) + QStringLiteral("-failed.png")));
    }
};

LEDROVA_TEST_MAIN(TestSettingsScreens)
#include "tst_settings_screens.moc"
