// Every interactive control of the windows, and of the dialogs and sheets they open, has an
// accessible name in both languages.

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
// Searches the QObject tree, because a popup is not an item and a closed one has no place among
// the window's items. The class is matched by name, as QQuickPopup has no public header;
// inherits() also takes the types derived from it, such as dialogs and menus.
QList<QObject *> popupsOf(QObject *root)
{
    QList<QObject *> popups;
    const QList<QObject *> all = root->findChildren<QObject *>();
    for (QObject *object : all) {
        if (object->inherits("QQuickPopup"))
            popups << object;
    }
    return popups;
}

// The popup an item is shown in (its popup item's QObject parent).
QObject *popupOf(QQuickItem *item)
{
    // Climbs the visual parents, beginning with the item itself; a null item falls straight
    // through to the null result.
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return item->parent();
    }
    return nullptr;
}

} // namespace

// The first test proves the audit on a window with known gaps, so that an empty list means
// something when the second runs it on the real windows.
class TestAccessibleNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The audit itself: what it counts as a control, and what names one.
    void auditFindsUnnamedControls()
    {
        TestScope test;
        auto engine = test.makeEngine();
        QQmlComponent component(engine.get());
        // Four controls without a name, then five the audit must pass over: two named, by their
        // text or by Accessible.name, and three out of use, being hidden, fully transparent or
        // disabled.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            Window {
                Column {
                    Button { objectName: "unnamedButton" }
                    TextField { objectName: "unnamedField" }
                    MouseArea { objectName: "unnamedArea"; width: 10; height: 10 }
                    Rectangle { objectName: "unnamedTap"; width: 10; height: 10; TapHandler {} }
                    Button { text: "Save" }
                    TextField { Accessible.name: "Name" }
                    Button { visible: false }
                    Button { opacity: 0 }
                    MouseArea { enabled: false; width: 10; height: 10 }
                }
            })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const QStringList findings =
            controlsWithoutAccessibleName(qobject_cast<QQuickWindow *>(object.get())->contentItem());
        // The exact count rules out a finding among the other five; the loop below then checks
        // that the four are the expected ones.
        QVERIFY2(findings.size() == 4, qPrintable(findings.join(QLatin1Char('\n'))));
        for (const char *name : {"unnamedButton", "unnamedField", "unnamedArea", "unnamedTap"})
            QVERIFY2(findings.join(QLatin1Char('\n')).contains(QLatin1String(name)), name);
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        // Two languages by two files make four rows, such as "app/Main.qml ar".
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            for (const QString &file :
                 {QStringLiteral("shared/gallery/GalleryWindow.qml"), QStringLiteral("app/Main.qml")})
                QTest::addRow("%s %s", qPrintable(file), qPrintable(language)) << file << language;
        }
    }

    void everyControlIsNamed()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        TestScope test;
        LocaleNotifier &locale = test.scope().locale();
        QTRY_VERIFY(locale.isLoaded());
        auto engine = test.makeEngine();
        // The engine joins the installer before the language is set, and both come before the
        // window is created, so its texts are made in the row's language.
        test.scope().languageInstaller().addEngine(engine.get());
        locale.setLocale(language);
        // A second page, so that the app bar shows its back button.
        QVERIFY(test.scope().router().push(QStringLiteral("/login")));

        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/") + file));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(object.get());
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *root = window->contentItem();

        // Audited here with the popups still closed, and again below once they are open, as a
        // popup's items join the window's tree only when it opens.
        QStringList findings = controlsWithoutAccessibleName(root);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));

        // Every popup the page declares, and the confirmation dialog it asks through.
        const QList<QObject *> popups = popupsOf(object.get());
        // Called by name, since the popup's type is not public. They are all left open together,
        // so one later audit covers them.
        for (QObject *popup : popups)
            QMetaObject::invokeMethod(popup, "open");
        QList<QObject *> opened = popups;
        // Emitting the button's signal runs its handler without a mouse event. A window without
        // this button skips the step.
        if (QQuickItem *ask = findQuickItem(root, QStringLiteral("galleryAsk"))) {
            QMetaObject::invokeMethod(ask, "clicked");
            QQuickItem *message = nullptr;
            QTRY_VERIFY((message = findQuickItem(root, QStringLiteral("confirmMessage"))));
            // The dialog is reached from its message, by climbing to the popup that shows it.
            // Should there be none, the null pointer fails the check below.
            opened << popupOf(message);
        }
        // A popup counts as opened only when its enter transition has ended, hence the retry.
        for (QObject *popup : std::as_const(opened))
            QTRY_VERIFY(popup && popup->property("opened").toBool());
        findings = controlsWithoutAccessibleName(root);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        window->close();
    }
};

LEDROVA_TEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
