#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>

#include <memory>

class AppScope;
class QQmlEngine;

// The application's root window (Main.qml) over a test's container, offscreen, in a
// language and size, showing one route; and the ways a test drives a screen in it.
class RootWindow
{
public:
    RootWindow();
    ~RootWindow();

    // Fails the running test when the window or the screen named `screenName` does not show.
    void open(AppScope &scope, const QString &language, QSize size, const QString &route, const QString &screenName);

    // Destroys the window; a fixture calls it before its container goes.
    void close();

    QQuickWindow *window() const;
    QQuickItem *screen() const { return m_screen; }
    // The first item named `name` in the window (sheets and dialogs included).
    QQuickItem *item(const QString &name) const;
    // An LTextField's editor, its text set as if typed, and the message under it.
    QQuickItem *editor(const QString &field) const;
    void type(const QString &field, const QString &text) const;
    QString errorOf(const QString &field) const;
    // Whether an item named `name` exists and is visible.
    bool shown(const QString &name) const;
    // The first item named `name` below the item named `parent`.
    QQuickItem *within(const QString &parent, const QString &name) const;
    // The shown items below `root` whose names start with `prefix`, by their whole names.
    QStringList named(QQuickItem *root, const QString &prefix) const;
    // A mouse click in the middle of the item, once it is laid out.
    void click(const QString &name) const;
    void click(QQuickItem *target) const;
    // A click on the target once it can take it: scrolled into view, and nothing moving.
    // Scrolled once the screen rests: a layout still growing (a line just added) would move
    // the target back out of the window before the click.
    void press(const QString &name);
    void press(QQuickItem *target);
    // Waits until no page, popup or list of the window moves (and then until a press at the
    // middle of `target` would reach it); fails the running test when that does not come.
    void waitForRest() const;
    void waitUntilPressable(QQuickItem *target) const;
    // Scrolls the list holding `target` so that it shows a third of the way down the list.
    void scrollTo(QQuickItem *target) const;
    // Presses Tab until the item named `name` has the focus.
    void tabTo(const QString &name) const;
    // The texts of the snack bars on show.
    QStringList snacks() const;

    // Writes the window to `path`, after `settle` ms for animations to end; the icons'
    // shapes are ready from the second frame on.
    void saveScreenshot(const QString &path, int settle = 0) const;

    // The rows of a test run in both languages ("language").
    static void addLanguageRows();
    // The rows of a screenshots test: English and Arabic at 390 and 1280 px.
    static void addScreenshotRows();
    // "<LEDROVA_SCREENSHOT_DIR>/<screen>-<language>-<width>", empty while the variable is unset.
    static QString screenshotBase(const QString &screen, const QString &language, QSize size);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    QPointer<QQuickItem> m_screen;
};

// Switches the app's language as a user does, between frames: once every shown window has
// laid out what changed. Qt 6.4's layouts keep a removed child until their next polish, and
// the mirroring a switch brings resizes them at once, so a switch in the same turn as a
// list's rebuild would lay out an item already freed.
void switchLanguage(AppScope &scope, const QString &language);

// In a test over RootWindow::addScreenshotRows: fetches the row's `language` and `size`, and
// names `base` the start of its files (RootWindow::screenshotBase of `screenName`); skips
// the test while LEDROVA_SCREENSHOT_DIR is unset.
#define LEDROVA_SCREENSHOT_ROW(base, screenName)                                 \
    QFETCH(QString, language);                                                   \
    QFETCH(QSize, size);                                                         \
    const QString base = RootWindow::screenshotBase(screenName, language, size); \
    if (base.isEmpty())                                                          \
    QSKIP("LEDROVA_SCREENSHOT_DIR is not set")
