// The root window in the active language, direction, theme and font.

#include "core/db/database.h"
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/theme/font_loader.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
QQuickItem *contentOf(QObject *window)
{
    return qobject_cast<QQuickWindow *>(window)->contentItem();
}
} // namespace

class TestRootWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void switchingLanguageMirrorsAndRetranslatesAtOnce()
    {
        TestScope test(TestScopeOptions::withoutScreensOf(QStringLiteral("orders")));
        LocaleNotifier &locale = test.scope().locale();
        QTRY_VERIFY(locale.isLoaded());
        QCOMPARE(locale.activeLanguage(), QStringLiteral("en"));
        auto engine = test.makeEngine();
        test.scope().languageInstaller().addEngine(engine.get());

        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // A page whose screen is not built yet.
        QVERIFY(test.scope().router().go(QStringLiteral("/orders/none/refund")));
        QQuickItem *page = nullptr;
        QTRY_VERIFY((page = findQuickItem(contentOf(root.get()), QStringLiteral("notBuiltPage"))));
        QQuickItem *tagline = findQuickItem(page, QStringLiteral("notBuiltMessage"));
        QQuickItem *title = findQuickItem(page, QStringLiteral("appBarTitle"));
        QVERIFY(tagline && title);

        // The title's text stands at the start of the header: the left in English, the right
        // in Arabic (the label spans the bar; its alignment places the text).
        const auto titleStandsRight = [&] {
            const qreal textWidth = title->property("contentWidth").toReal();
            const bool alignedRight = title->property("effectiveHorizontalAlignment").toInt() == Qt::AlignRight;
            const qreal textMiddle = alignedRight ? title->width() - textWidth / 2 : textWidth / 2;
            return title->mapToItem(page, QPointF(textMiddle, 0)).x() > page->width() / 2;
        };
        QCOMPARE(page->property("mirrored").toBool(), false);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("This screen is not built yet"));
        // Layouts place their children when the window is next polished.
        QTRY_VERIFY(title->width() > 0 && !titleStandsRight());

        switchLanguage(test.scope(), QStringLiteral("ar"));
        QCOMPARE(page->property("mirrored").toBool(), true);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("هذه الشاشة لم تُبنَ بعد"));
        QCOMPARE(root->property("locale").value<QLocale>().language(), QLocale::Arabic);
        QTRY_VERIFY(titleStandsRight());

        switchLanguage(test.scope(), QStringLiteral("en"));
        QCOMPARE(page->property("mirrored").toBool(), false);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("This screen is not built yet"));
        QTRY_VERIFY(!titleStandsRight());

        // A placeholder page is titled with its menu label in the active language, never
        // with the route's name; a route no menu opens gets a generic title.
        QCOMPARE(title->property("text").toString(), QStringLiteral("Coming soon"));
        QVERIFY(test.scope().router().go(QStringLiteral("/orders")));
        QQuickItem *orders = nullptr;
        QTRY_VERIFY((orders = findQuickItem(contentOf(root.get()), QStringLiteral("notBuiltPage")))
                    && orders->isVisible() && orders != page);
        QQuickItem *ordersTitle = findQuickItem(orders, QStringLiteral("appBarTitle"));
        QCOMPARE(ordersTitle->property("text").toString(), QStringLiteral("Orders"));
        switchLanguage(test.scope(), QStringLiteral("ar"));
        QCOMPARE(ordersTitle->property("text").toString(), QStringLiteral("الطلبات"));
        switchLanguage(test.scope(), QStringLiteral("en"));
    }

    // Every screen without a record to show, opened and left several times in one run with
    // Home between: a screen that writes into what an earlier one freed shows here under the
    // address sanitizer.
    void everyScreenOpensAndLeavesSeveralTimes()
    {
        TestScope test;
        // Sales of today and products, so that the charts and lists have something to show.
        waitForTask(test.scope().appDatabase().customUpdate(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                           "INSERT INTO orders (id, order_amount, order_status, created_at) "
                           "SELECT 'o-' || i, 10 * i, 'completed', ? FROM n"),
            {qint64(test.clock().now().addSecs(-600).toSecsSinceEpoch())}, {QStringLiteral("orders")}));
        waitForTask(test.scope().appDatabase().customUpdate(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                           "INSERT INTO products (id, name, selling_price, quantity) "
                           "SELECT 'p-' || i, 'Item ' || i, i, i FROM n"),
            {}, {QStringLiteral("products")}));
        auto engine = test.makeEngine();
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        Router &router = test.scope().router();
        QStringList paths;
        const RouteTable table;
        for (const Route &route : table.routes()) {
            if (route.placement == RoutePlacement::shell && route.pattern.parameterNames().isEmpty())
                paths.append(route.pattern.path());
        }
        QVERIFY(paths.size() > 20);
        const QString home = QStringLiteral("/dashboard");
        // Long enough for each screen to be made and painted.
        constexpr int waitMs = 20;
        // Writes while the screens come and go, as a sync brings changes: the lists and
        // figures of a screen being left read them again.
        AppDatabase &database = test.scope().appDatabase();
        int written = 0;
        const auto write = [&database, &written] {
            ++written;
            database.customUpdate(QStringLiteral("UPDATE products SET quantity = quantity + 1 WHERE id = ?"),
                                  {QStringLiteral("p-%1").arg(written % 30 + 1)}, {QStringLiteral("products")});
            database.customUpdate(QStringLiteral("UPDATE orders SET order_amount = order_amount + 1 WHERE id = ?"),
                                  {QStringLiteral("o-%1").arg(written % 30 + 1)}, {QStringLiteral("orders")});
        };
        for (int round = 0; round < 3; ++round) {
            for (const QString &path : std::as_const(paths)) {
                QVERIFY2(router.go(path), qPrintable(path));
                write();
                QTest::qWait(waitMs);
                QVERIFY(router.go(home));
                write();
                QTest::qWait(waitMs);
            }
        }
        QCOMPARE(router.location(), home);
    }

    // A row of chips wider than a phone opens at its start in Arabic, the right end: its
    // first chip wholly in sight, right of the second.
    void chipRowsOpenAtTheirStartInArabic_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("account types") << "/accounts"
                                       << "accountListScreen"
                                       << "typeChip_all"
                                       << "typeChip_asset";
        QTest::newRow("contact kinds") << "/contacts"
                                       << "contactListScreen"
                                       << "kindChip_all"
                                       << "kindChip_customer";
        QTest::newRow("stock filters") << "/reports/inventory"
                                       << "inventoryReportScreen"
                                       << "statusChip_all"
                                       << "statusChip_ok";
        QTest::newRow("voucher types") << "/vouchers/new"
                                       << "journalEntryScreen"
                                       << "typeChip_JV"
                                       << "typeChip_RV";
        QTest::newRow("purchase order statuses") << "/purchase-orders"
                                                 << "purchaseOrderListScreen"
                                                 << "statusChip_all"
                                                 << "statusChip_draft";
    }
    void chipRowsOpenAtTheirStartInArabic()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, first);
        QFETCH(QString, second);
        TestScope test;
        RootWindow ui;
        ui.open(test.scope(), QStringLiteral("ar"), QSize(390, 844), route, screen);
        QQuickItem *chip = nullptr;
        QQuickItem *next = nullptr;
        QTRY_VERIFY((chip = ui.within(screen, first)) && (next = ui.within(screen, second)) && chip->width() > 0);
        // In sight: within the row that clips it.
        QQuickItem *row = chip->parentItem();
        while (row && !row->inherits("QQuickFlickable"))
            row = row->parentItem();
        QVERIFY(row);
        const auto place = [row](QQuickItem *item) {
            return item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
        };
        QTRY_VERIFY2(place(chip).left() >= 0 && place(chip).right() <= row->width(),
                     qPrintable(QStringLiteral("%1 at %2..%3 of %4")
                                    .arg(first)
                                    .arg(place(chip).left())
                                    .arg(place(chip).right())
                                    .arg(row->width())));
        QVERIFY(place(chip).left() > place(next).left());
        ui.close();
    }

    void textsUseTheBundledTajawal()
    {
        TestScope test(TestScopeOptions::withoutScreensOf(QStringLiteral("orders")));
        auto engine = test.makeEngine();
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(test.scope().router().go(QStringLiteral("/orders/none/refund")));
        QQuickItem *tagline = nullptr;
        QTRY_VERIFY((tagline = findQuickItem(contentOf(root.get()), QStringLiteral("notBuiltMessage"))));
        const QFont font = tagline->property("font").value<QFont>();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tajawal"));
    }
};

LEDROVA_TEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
