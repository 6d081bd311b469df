#pragma once

#include "core/router/navigator.h"
#include "core/router/route_table.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

// The application's one router: the route table and two navigators. Full-window routes
// (splash, onboarding, language picker, login, register, scanner) stack in the root
// navigator; the shell's routes stack in the shell navigator, shown inside the shell's
// frame, which is itself a page of the root navigator. go() replaces the stack of the
// navigator concerned, push() adds a page above it. It starts at "/".
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Navigator *rootNavigator READ rootNavigator CONSTANT)
    Q_PROPERTY(Navigator *shellNavigator READ shellNavigator CONSTANT)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QString routeName READ routeName NOTIFY locationChanged)

public:
    // Tells whether a QML file (relative to the module's root) exists; a route whose screen
    // is missing opens the not-built page instead.
    using ScreenLookup = std::function<bool(const QString &file)>;

    explicit Router(ScreenLookup screenExists, QObject *parent = nullptr);

    static QUrl moduleUrl(const QString &file);
    static QString notBuiltPageFile() { return QStringLiteral("shared/navigation/NotBuiltPage.qml"); }
    static QString shellFrameFile() { return QStringLiteral("shared/shell/MainShell.qml"); }

    const RouteTable &table() const { return m_table; }
    Navigator *rootNavigator() { return &m_root; }
    Navigator *shellNavigator() { return &m_shell; }

    // The location of the page on top (the shell's top page while the shell is on top).
    QString location() const;
    QString routeName() const;

    // Builds the page a location opens, with the screen's initial properties. Throws
    // RouteError for a location no route matches or an extra value the route refuses.
    NavigatorPage pageFor(const QString &location, const QVariant &extra = {});

    // Navigation; each returns false, with a warning, when the location or name cannot be
    // served (the stacks stay as they were).
    Q_INVOKABLE bool go(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE bool push(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE bool goNamed(const QString &name, const QVariantMap &pathParameters = {},
                             const QVariantMap &queryParameters = {}, const QVariant &extra = {});
    Q_INVOKABLE bool pushNamed(const QString &name, const QVariantMap &pathParameters = {},
                               const QVariantMap &queryParameters = {}, const QVariant &extra = {});
    // Removes the page on top; false when only one page is left.
    Q_INVOKABLE bool pop();
    Q_INVOKABLE bool canPop() const;

Q_SIGNALS:
    void locationChanged();
    // A full-window route was gone to or pushed (login, register, ...).
    void fullWindowRouteOpened();

private:
    enum class Mode { go, push };

    bool navigate(Mode mode, const QString &location, const QVariant &extra);
    bool navigateNamed(Mode mode, const QString &name, const QVariantMap &pathParameters,
                       const QVariantMap &queryParameters, const QVariant &extra);
    void apply(Mode mode, NavigatorPage page);
    void setStacks(QList<NavigatorPage> root, QList<NavigatorPage> shell);
    NavigatorPage shellFrame(const QList<NavigatorPage> &root);
    QVariantMap screenProperties(const RouteMatch &match, const QVariant &extra) const;

    RouteTable m_table;
    ScreenLookup m_screenExists;
    Navigator m_root;
    Navigator m_shell;
    int m_nextKey = 1;
};
