#pragma once

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "registers_fixture.h"
#include "support/quick_items.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>

// The root window at a register screen.
class ScreenFixture {
public:
    ScreenFixture(Registers &registers, const QString &language, QSize size, const QString &location,
        const QString &screenName)
    {
        AppScope &scope = registers.test.scope();
        scope.preferences().setText(LocaleNotifier::preferenceKey, language);
        QTRY_VERIFY(scope.locale().isLoaded());
        QTRY_COMPARE(scope.locale().activeLanguage(), language);
        engine = TestScope::makeEngine();
        scope.languageInstaller().addEngine(engine.get());
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        root.reset(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(scope.router().go(location));
        QTRY_VERIFY((screen = findQuickItem(window()->contentItem(), screenName)));
    }

    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(root.get()); }
    QQuickItem *item(const QString &name) { return findQuickItem(screen, name); }
    void click(const QString &name)
    {
        QTRY_VERIFY(item(name));
        QQuickItem *target = item(name);
        // Two quick clicks on one spot would make a double click, which does not toggle.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTRY_VERIFY(target->width() > 0 && target->height() > 0);
        QTest::mouseClick(window(), Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void save(const QString &name)
    {
        window()->grabWindow(); // the icons' shapes are ready from the second frame on
        QVERIFY(window()->grabWindow().save(name));
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    QPointer<QQuickItem> screen;
};

inline QStringList visibleNamed(QQuickItem *item, const QString &prefix)
{
    QStringList found;
    if (!item || !item->isVisible())
        return found;
    if (item->objectName().startsWith(prefix))
        found.append(item->objectName().mid(prefix.size()));
    for (QQuickItem *child : item->childItems())
        found += visibleNamed(child, prefix);
    return found;
}

inline void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const char *language : { "en", "ar" }) {
        for (int width : { 390, 1280 }) {
            QTest::addRow("%s-%d", language, width) << QString::fromLatin1(language) << QSize(width, 844);
        }
    }
}
