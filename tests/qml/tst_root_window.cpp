// The root window in the active language, direction, theme and font.

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/preferences.h"
#include "core/theme/font_loader.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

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
        auto *page = root->findChild<QQuickItem *>(QStringLiteral("placeholderPage"));
        auto *tagline = root->findChild<QQuickItem *>(QStringLiteral("tagline"));
        QVERIFY(page && tagline);

        const auto taglineStartsRight = [&] {
            return tagline->mapToItem(page, QPointF(tagline->width(), 0)).x() > page->width() - page->property("rightPadding").toDouble() - 1;
        };
        QCOMPARE(page->property("mirrored").toBool(), false);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("Point of sale and bookkeeping"));
        // Layouts place their children when the window is next polished.
        QTRY_VERIFY(tagline->width() > 0 && !taglineStartsRight());

        locale.setLocale(QStringLiteral("ar"));
        QCOMPARE(page->property("mirrored").toBool(), true);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("نقاط البيع والمحاسبة"));
        QCOMPARE(root->property("locale").value<QLocale>().language(), QLocale::Arabic);
        QTRY_VERIFY(taglineStartsRight());

        locale.setLocale(QStringLiteral("en"));
        QCOMPARE(page->property("mirrored").toBool(), false);
        QCOMPARE(tagline->property("text").toString(), QStringLiteral("Point of sale and bookkeeping"));
        QTRY_VERIFY(!taglineStartsRight());
    }

    void textsUseTheBundledTajawal()
    {
        TestScope test;
        auto engine = TestScope::makeEngine();
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *tagline = root->findChild<QQuickItem *>(QStringLiteral("tagline"));
        const QFont font = tagline->property("font").value<QFont>();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tajawal"));
    }
};

LEDROVA_TEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
