#pragma once

#include "core/router/navigator.h"
#include "core/router/route_table.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <unordered_map>

#include <qcoro/qcorotask.h>

// The application's one router: the route table and two navigators. Full-window routes
// (splash, onboarding, language picker, login, register, scanner) stack in the root
// navigator; the shell's routes stack in the shell navigator, shown inside the shell's
// frame, which is itself a page of the root navigator. go() replaces the stack of the
// navigator concerned, push() adds a page above it. It starts at "/". A page pushed for its
// result hands the value it is closed with (pop(result)) back to the one awaiting it.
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
    // Takes the page on top away and pushes the named one in its place, so back leads to the
    // page below it (a form replaced by what it made); like goNamed() when only one page is left.
    Q_INVOKABLE bool replaceNamed(const QString &name, const QVariantMap &pathParameters = {},
                                  const QVariantMap &queryParameters = {}, const QVariant &extra = {});
    // Pushes like pushNamed() and completes, on a later turn of the event loop, once the page
    // has left the stacks: with the value it was closed with by pop(result), or an invalid
    // QVariant when it left without one (the back button, a go() that replaced it) or could
    // not be pushed. Destroying the router leaves the awaiting coroutine suspended.
    QCoro::Task<QVariant> pushNamedForResult(QString name, QVariantMap pathParameters = {},
                                             QVariantMap queryParameters = {}, QVariant extra = {});
    // Removes the page on top, handing `result` to whoever awaits it; false when only one
    // page is left.
    Q_INVOKABLE bool pop(const QVariant &result = {});
    Q_INVOKABLE bool canPop() const;

Q_SIGNALS:
    void locationChanged();
    // A full-window route was gone to or pushed (login, register, ...).
    void fullWindowRouteOpened();

private:
    enum class Mode { go, push, replace };
    struct ResultWait;
    class PageClosed;

    // Each returns the key of the page it opened, 0 when it could not.
    int navigate(Mode mode, const QString &location, const QVariant &extra);
    int navigateNamed(Mode mode, const QString &name, const QVariantMap &pathParameters,
                      const QVariantMap &queryParameters, const QVariant &extra);
    void apply(Mode mode, NavigatorPage page);
    // The shown page leaves the stacks (the shell frame too when it held only that page).
    static void dropShownPage(QList<NavigatorPage> &root, QList<NavigatorPage> &shell);
    void setStacks(QList<NavigatorPage> root, QList<NavigatorPage> shell);
    // Hands their results to the awaited pages no longer on either stack.
    void settleResults();
    NavigatorPage shellFrame(const QList<NavigatorPage> &root);
    QVariantMap screenProperties(const RouteMatch &match, const QVariant &extra) const;

    RouteTable m_table;
    ScreenLookup m_screenExists;
    Navigator m_root;
    Navigator m_shell;
    int m_nextKey = 1;
    // The pages awaited for their result, by key, and what pop() handed the page it closed.
    std::unordered_map<int, std::shared_ptr<ResultWait>> m_awaited;
    std::pair<int, QVariant> m_popped;
};
