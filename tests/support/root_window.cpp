/*
 * Loads the application's main window over a test's scope and drives it by object name. open() has
 * to succeed first, since the lookups go through the window it makes. A press passes through four
 * steps: wait for rest, scroll the target into view, wait until a press would reach it, then click
 * its middle. Failures are reported through Qt Test's macros, whose messages name what was still
 * moving or in the way.
 */
#include "support/root_window.h"

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "support/fast_animations.h"
#include "support/quick_items.h"
#include "support/quick_rest.h"
#include "support/test_scope.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <functional>

namespace {

// How long a screen may take to come to rest before a press, generous for a loaded machine.
constexpr int settleTimeoutMs = 10000;

} // namespace

RootWindow::RootWindow() = default;

RootWindow::~RootWindow() = default;

void RootWindow::open(AppScope &scope, const QString &language, QSize size, const QString &route,
                      const QString &screenName)
{
    // Transitions still run, and in full, only sooner: a press waits for them to end.
    speedUpAnimations(10);
    // The language is stored and the locale loaded before the engine exists, so the window is
    // built in that language rather than switched to it.
    scope.preferences().setText(LocaleNotifier::preferenceKey, language);
    QTRY_VERIFY(scope.locale().isLoaded());
    m_engine = TestScope::makeEngine(scope);
    // Registered before Main.qml is created, so that the installer knows the engine by the time
    // the first texts are made.
    scope.languageInstaller().addEngine(m_engine.get());
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
    m_root.reset(component.create());
    QVERIFY2(m_root, qPrintable(component.errorString()));
    window()->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QVERIFY(scope.router().go(route));
    // A screen builds over several frames, hidden until it is whole.
    QTRY_VERIFY((m_screen = findQuickItem(window()->contentItem(), screenName)) && m_screen->isVisible());
}

void RootWindow::close()
{
    // A popup destroyed amid its exit transition ends the transition in its destructor and
    // lays out content already half destroyed (a crash in Qt 6.4): the window goes once no
    // popup is closing (one still opening is open first). A shown popup's item sits in the
    // window's overlay, a QObject child of the popup.
    const std::function<bool(QQuickItem *)> closing = [&closing](QQuickItem *item) {
        // Tests this one item, then its visual children, stopping at the first popup that is
        // visible but not fully open.
        const QObject *popup = item->parent();
        if (popup && popup->inherits("QQuickPopup") && popup->property("visible").toBool()
            && !popup->property("opened").toBool())
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), closing);
    };
    // There is no window when open() failed before making one; closing is then only the two
    // resets.
    if (window())
        QTRY_VERIFY(!closing(window()->contentItem()));
    // The root goes before its engine: QML objects must not outlive the engine that made them.
    m_root.reset();
    m_engine.reset();
}

void switchLanguage(AppScope &scope, const QString &language)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        // Hidden windows are passed over. If a shown one does not get polished in time, the macro
        // returns here and the language stays as it was.
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
            QVERIFY(QQuickTest::qWaitForPolish(quick));
    }
    scope.locale().setLocale(language);
}

QQuickWindow *RootWindow::window() const
{
    // Null before open(), after close(), and when the root object is not a Qt Quick window.
    return qobject_cast<QQuickWindow *>(m_root.get());
}

QQuickItem *RootWindow::item(const QString &name) const
{
    return findQuickItem(window()->contentItem(), name);
}

QQuickItem *RootWindow::editor(const QString &field) const
{
    // The field has to exist: the lookup's result is used unchecked, here and in errorOf().
    return item(field)->property("editor").value<QQuickItem *>();
}

void RootWindow::type(const QString &field, const QString &text) const
{
    // Sets the property directly, without key events, so the field needs no focus and any earlier
    // text is replaced.
    editor(field)->setProperty("text", text);
}

QString RootWindow::errorOf(const QString &field) const
{
    return item(field)->property("errorText").toString();
}

bool RootWindow::shown(const QString &name) const
{
    QQuickItem *found = item(name);
    // isVisible() takes the ancestors into account, so an item on a hidden page is not shown.
    return found && found->isVisible();
}

QQuickItem *RootWindow::within(const QString &parent, const QString &name) const
{
    return findQuickItem(item(parent), name);
}

QStringList RootWindow::named(QQuickItem *root, const QString &prefix) const
{
    QStringList found;
    // visibleNamed() cuts the prefix off, so it is put back: with "row-", the item "row-3" comes
    // as "3" and leaves as "row-3". `root` itself is included when its name matches, and nothing
    // below a hidden item is.
    for (const QString &rest : visibleNamed(root, prefix))
        found.append(prefix + rest);
    return found;
}

void RootWindow::click(const QString &name) const
{
    click(item(name));
}

void RootWindow::click(QQuickItem *target) const
{
    // Waits for a size only, not for rest or a free path to the target; press() adds those.
    QVERIFY(target);
    // Layouts place their children when the window is next polished.
    QTRY_VERIFY(target->isVisible() && target->width() > 0 && target->height() > 0);
    QTest::mouseClick(window(), Qt::LeftButton, {},
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
}

void RootWindow::press(const QString &name)
{
    QTRY_VERIFY2(shown(name), qPrintable(name));
    // The name is waited for first, as the screen holding it may not be built yet when the press
    // is asked for.
    waitForRest();
    // Looked up after the wait: a screen shown meanwhile may hold a new item of that name.
    press(item(name));
}

void RootWindow::press(QQuickItem *target)
{
    QVERIFY(target);
    waitForRest();
    // Scrolling comes before the last wait, which then also covers any motion or layout the scroll
    // sets off.
    scrollTo(target);
    waitUntilPressable(target);
    click(target);
}

void RootWindow::waitForRest() const
{
    // What the last step queued (a deferred call, a queued signal) runs first.
    QTest::qWait(0);
    // Declared outside the check so that the failure message can name the last motion seen.
    QString motion;
    const bool resting = QTest::qWaitFor(
        [&] {
            motion = motionIn(window());
            return motion.isEmpty();
        },
        settleTimeoutMs);
    QVERIFY2(resting, qPrintable(motion));
}

void RootWindow::waitUntilPressable(QQuickItem *target) const
{
    // Waiting runs the event loop, which may destroy the target; the guarded pointer turns null
    // then instead of dangling.
    const QPointer<QQuickItem> guarded(target);
    QVERIFY(guarded);
    QString obstacle;
    const bool pressable = QTest::qWaitFor(
        [&] {
            // What lies over the target is asked only once nothing moves, since an item in motion
            // may cover it for a moment. A target that is gone gives a text at once, so
            // pressObstacle() below never gets null.
            obstacle = !guarded ? QStringLiteral("the target is gone") : motionIn(window());
            if (obstacle.isEmpty())
                obstacle = pressObstacle(window(), guarded);
            return obstacle.isEmpty();
        },
        settleTimeoutMs);
    QVERIFY2(pressable, qPrintable(obstacle));
}

void RootWindow::scrollTo(QQuickItem *target) const
{
    for (QQuickItem *list = target->parentItem(); list; list = list->parentItem()) {
        // Lists whose content fits have nothing to scroll. Skipping them also keeps the upper
        // bound of the clamp below above zero.
        if (!list->inherits("QQuickFlickable") || list->property("contentHeight").toReal() <= list->height())
            continue;
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        // In a list 600 high with content of 2000, a target at 900 gives 900 - 200 = 700. One at
        // 100 is held at 0, and one at 1900 would give 1700 but is held at 1400, the end of the
        // content.
        const qreal top =
            std::clamp(y - list->height() / 3, 0.0, list->property("contentHeight").toReal() - list->height());
        list->setProperty("contentY", top);
        // The target's lower edge has to come within the window's height before the scroll counts
        // as done.
        QTRY_VERIFY(target->mapToScene(QPointF(0, target->height())).y() <= window()->height());
        // Only the nearest list that can scroll is moved; a target in none is left where it is.
        return;
    }
}

void RootWindow::tabTo(const QString &name) const
{
    QQuickItem *target = item(name);
    QVERIFY2(target, qPrintable(name));
    // At most 40 Tabs, so a target outside the focus chain fails the test instead of looping
    // forever. None is pressed if it already has the focus.
    for (int i = 0; i < 40 && !target->hasActiveFocus(); ++i)
        QTest::keyClick(window(), Qt::Key_Tab);
    QVERIFY2(target->hasActiveFocus(), qPrintable(name));
}

QStringList RootWindow::snacks() const
{
    return shownSnackTexts(window()->contentItem());
}

void RootWindow::saveScreenshot(const QString &path, int settle) const
{
    if (settle > 0)
        QTest::qWait(settle);
    // This first frame is thrown away: the icons' shapes may still be missing from it.
    window()->grabWindow();
    QVERIFY2(window()->grabWindow().save(path), qPrintable(path));
}

void RootWindow::addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Arabic") << QStringLiteral("ar");
}

QString RootWindow::screenshotBase(const QString &screen, const QString &language, QSize size)
{
    const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
    // With the variable at "shots", the screen "sales" in "ar" at 390 wide gives
    // "shots/sales-ar-390". The height is not in the name, so sizes of equal width share one.
    return dir.isEmpty() ? QString() : QStringLiteral("%1/%2-%3-%4").arg(dir, screen, language).arg(size.width());
}

void RootWindow::addScreenshotRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // Gives "en-390", "en-1280", "ar-390" and "ar-1280", the narrow ones 844 high and the wide
    // ones 800. Values are streamed in the order the columns were added.
    for (const char *language : {"en", "ar"}) {
        for (const int width : {390, 1280}) {
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(language)).arg(width)))
                << QString::fromLatin1(language) << QSize(width, width == 390 ? 844 : 800);
        }
    }
}
