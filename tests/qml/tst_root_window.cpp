// The root window in the active language, direction, theme and font.

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/theme/font_loader.h"
#include "support/quick_items.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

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
        TestScope test;
        LocaleNotifier &locale = test.scope().locale();
        QTRY_VERIFY(locale.isLoaded());
        QCOMPARE(locale.activeLanguage(), QStringLiteral("en"));
        auto engine = TestScope::makeEngine();
        test.scope().languageInstaller().addEngine(engine.get());

        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // A page whose screen is not built yet.
        QVERIFY(test.scope().router().go(QStringLiteral("/supplier-dues")));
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

        locale.setLocale(QStringLiteral("ar"));
        QCOMPARE(page->property("mirrored").toBool(), true);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("هذه الشاشة لم تُبنَ بعد"));
        QCOMPARE(root->property("locale").value<QLocale>().language(), QLocale::Arabic);
        QTRY_VERIFY(titleStandsRight());

        locale.setLocale(QStringLiteral("en"));
        QCOMPARE(page->property("mirrored").toBool(), false);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("This screen is not built yet"));
        QTRY_VERIFY(!titleStandsRight());

        // A placeholder page is titled with its menu label in the active language, never
        // with the route's name; a route no menu opens gets a generic title.
        QCOMPARE(title->property("text").toString(), QStringLiteral("Coming soon"));
        QVERIFY(test.scope().router().go(QStringLiteral("/dashboard")));
        QQuickItem *home = nullptr;
        QTRY_VERIFY((home = findQuickItem(contentOf(root.get()), QStringLiteral("notBuiltPage"))) && home->isVisible()
                    && home != page);
        QQuickItem *homeTitle = findQuickItem(home, QStringLiteral("appBarTitle"));
        QCOMPARE(homeTitle->property("text").toString(), QStringLiteral("Home"));
        locale.setLocale(QStringLiteral("ar"));
        QCOMPARE(homeTitle->property("text").toString(), QStringLiteral("الرئيسية"));
        locale.setLocale(QStringLiteral("en"));
    }

    void textsUseTheBundledTajawal()
    {
        TestScope test;
        auto engine = TestScope::makeEngine();
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY(test.scope().router().go(QStringLiteral("/supplier-dues")));
        QQuickItem *tagline = nullptr;
        QTRY_VERIFY((tagline = findQuickItem(contentOf(root.get()), QStringLiteral("notBuiltMessage"))));
        const QFont font = tagline->property("font").value<QFont>();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tajawal"));
    }
};

LEDROVA_TEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
