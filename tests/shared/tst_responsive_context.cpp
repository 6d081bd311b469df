/*
 * Checks that QML bindings reading ResponsiveContext follow changes in window width, language and
 * theme, and that stateless helpers return expected values when called from QML. The width rules
 * are first tested directly in C++ on both sides of the 600 limit. The other two tests each build
 * their own TestScope, take an engine from it, and create an object from an inline QML document.
 * They then read that object's properties, so a comparison passes only if the value made it
 * through the binding.
 */
#include "core/l10n/locale_notifier.h"
#include "core/theme/active_theme.h"
#include "core/theme/theme_mode_notifier.h"
#include "shared/context/responsive_context.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {
// A window whose properties read the context as a screen would.
const QByteArray kScreen = R"(
import QtQuick
import Ledrova.Core

Window {
    width: 599
    height: 400
    property bool tablet: ResponsiveContext.isTablet
    property real padding: ResponsiveContext.contentPadding
    property bool rtl: ResponsiveContext.isRtl
    property string voucher: ResponsiveContext.l10n.paymentVoucher
    property string items: ResponsiveContext.l10n.items(3)
    property color primary: ResponsiveContext.colors.primary
    property real titleSize: ResponsiveContext.textTheme.titleLarge.size
    property bool dark: ResponsiveContext.theme.isDark

    Item {
        objectName: "child"
        property bool tablet: ResponsiveContext.isTablet
    }
}
)";

// The stateless singletons, as screens call them.
const QByteArray kSingletons = R"(
import QtQuick
import Ledrova.Core

QtObject {
    property string amount: Formatters.amount(-1234.5, 2, "S")
    property string compact: Formatters.compactAmount("", 1250)
    property string date: Formatters.date(new Date(2026, 0, 5))
    property color badge: StatusColors.resolve("#16A34A", Brightness.Light).background
    property real shadowBlur: AppShadows.card(Brightness.Dark)[0].blur
    property real shadowAlpha: AppShadows.card(Brightness.Dark)[1].color.a
    property real radius: AppRadius.cardBorder
    property int mode: ThemeModeNotifier.mode
    property real buttonRadius: Theme.components.filledButton.radius
}
)";

// Callers check the result with QVERIFY before reading properties, so a document that yields no
// object stops the test there. They also declare the engine before the object, so the object is
// destroyed first.
std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &qml)
{
    return TestScope::createFromQml(engine, qml);
}
} // namespace

// Because this Q_OBJECT class is declared in a .cpp file, the .moc include at the end is needed to
// compile its meta-object code.
class TestResponsiveContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabletFromSixHundred_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("padding");
        QTest::newRow("phone") << 360.0 << false << 16.0;
        // 599.9 would count as a tablet if the width were rounded to 600 before the comparison.
        QTest::newRow("just below") << 599.9 << false << 16.0;
        QTest::newRow("boundary") << 600.0 << true << 24.0;
        QTest::newRow("desktop") << 1280.0 << true << 24.0;
    }

    // Qt Test runs this once for each row of the matching _data slot.
    void tabletFromSixHundred()
    {
        QFETCH(double, width);
        QFETCH(bool, tablet);
        QFETCH(double, padding);
        QCOMPARE(ResponsiveContext::isTabletWidth(width), tablet);
        QCOMPARE(ResponsiveContext::contentPaddingFor(width), padding);
    }

    void screensFollowWindowLanguageAndTheme()
    {
        TestScope test;
        // Runs the event loop until the locale reports loaded or the wait times out, so the texts
        // compared below don't depend on load timing.
        QTRY_VERIFY(test.scope().locale().isLoaded());
        auto engine = test.makeEngine();
        std::unique_ptr<QObject> screen = create(*engine, kScreen);
        QVERIFY(screen);
        auto *window = qobject_cast<QQuickWindow *>(screen.get());
        QObject *child = screen->findChild<QObject *>(QStringLiteral("child"));

        QCOMPARE(screen->property("tablet").toBool(), false);
        QCOMPARE(screen->property("padding").toDouble(), 16.0);
        // One pixel more than the 599 declared in QML. The plain QCOMPARE calls that follow don't
        // wait, so the bindings must have updated by the time the setter returns.
        window->setWidth(600);
        QCOMPARE(screen->property("tablet").toBool(), true);
        QCOMPARE(child->property("tablet").toBool(), true);
        QCOMPARE(screen->property("padding").toDouble(), 24.0);

        QCOMPARE(screen->property("rtl").toBool(), false);
        QCOMPARE(screen->property("voucher").toString(), QStringLiteral("Payment"));
        QCOMPARE(screen->property("items").toString(), QStringLiteral("3 items"));
        // The same window stays open, so the items(3) call must be evaluated again too, not just
        // the plain properties.
        test.scope().locale().setLocale(QStringLiteral("ar"));
        QCOMPARE(screen->property("rtl").toBool(), true);
        QCOMPARE(screen->property("voucher").toString(), QStringLiteral("سند صرف"));
        QCOMPARE(screen->property("items").toString(), QStringLiteral("3 منتجات"));

        // Fixes the platform brightness so the first colour doesn't depend on the machine; the
        // switch to dark then comes from the mode alone.
        test.scope().activeTheme().setPlatformBrightness(Brightness::Light);
        QCOMPARE(screen->property("titleSize").toDouble(), 20.0);
        QCOMPARE(screen->property("primary").value<QColor>(), QColor(0xFF0D9488));
        test.scope().themeMode().setMode(ThemeModeNotifier::Dark);
        QCOMPARE(screen->property("dark").toBool(), true);
        QCOMPARE(screen->property("primary").value<QColor>(), QColor(0xFF14B8A6));
    }

    void singletonsServeQml()
    {
        TestScope test;
        auto engine = test.makeEngine();
        std::unique_ptr<QObject> object = create(*engine, kSingletons);
        QVERIFY(object);
        // The sign goes before the symbol, thousands are grouped, and 1234.5 is padded to two
        // decimals.
        QCOMPARE(object->property("amount").toString(), QStringLiteral("-S1,234.50"));
        // 1250 / 1000 = 1.25, shown with one decimal as 1.3, so the half rounds up.
        QCOMPARE(object->property("compact").toString(), QStringLiteral("1.3K"));
        // JavaScript months count from zero, so month 0 is January.
        QCOMPARE(object->property("date").toString(), QStringLiteral("2026/01/05"));
        QCOMPARE(object->property("badge").value<QColor>(), QColor(0xFFDCFCE7));
        QCOMPARE(object->property("shadowBlur").toDouble(), 3.0);
        // QColor stores channels as integers, so an alpha of 0.1 may not come back exactly; it is
        // compared in whole percent.
        QCOMPARE(qRound(object->property("shadowAlpha").toDouble() * 100), 10);
        QCOMPARE(object->property("radius").toDouble(), 12.0);
        QCOMPARE(object->property("mode").toInt(), int(ThemeModeNotifier::System));
        QCOMPARE(object->property("buttonRadius").toDouble(), 8.0);
    }
};

LEDROVA_TEST_MAIN(TestResponsiveContext)
#include "tst_responsive_context.moc"
