/*
 * Turns a location or a route name into a page and works out what the two page stacks hold next.
 * Calls by name become a location through the route table, then navigate() builds the page with
 * pageFor() and hands it to apply(). Both apply() and pop() edit copies of the stacks and finish
 * in setStacks(), which installs them, signals a change and settles awaited results. Page keys
 * come from one counter, so m_awaited and m_popped can refer to a page by number, with 0 meaning
 * no page.
 */
#include "core/router/router.h"

#include "core/router/route_error.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRouter, "ledrova.router")

namespace {

constexpr QLatin1String kModuleRoot("qrc:/qt/qml/Ledrova/");

// Only shellFrame() makes a page without a route; pageFor() sets one from the match, so a null
// route is enough to tell the frame apart.
bool isShellFrame(const NavigatorPage &page)
{
    return page.route == nullptr;
}

// A screen property cannot be called "id" in QML; the record id travels as "recordId".
QString propertyForParameter(const QString &parameter)
{
    return parameter == QLatin1String("id") ? QStringLiteral("recordId") : parameter;
}

// A JavaScript null arrives as a valid QVariant of the null pointer type, so isValid() alone would
// take it for a value.
bool isNothing(const QVariant &value)
{
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

} // namespace

// A page awaited for its result: settled once it has left the stacks, when the coroutine
// waiting for it (if it got as far as waiting) resumes.
struct Router::ResultWait
{
    bool settled = false;
    QVariant result;
    std::coroutine_handle<> waiting;
};

// The awaiter behind pushNamedForResult(). It shares the ResultWait with m_awaited and with the
// queued call in settleResults(), so the result is still there after the map entry is erased.
class Router::PageClosed
{
public:
    explicit PageClosed(std::shared_ptr<ResultWait> wait) : m_wait(std::move(wait)) { }

    bool await_ready() const noexcept { return m_wait->settled; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { m_wait->waiting = waiting; }
    QVariant await_resume() const { return m_wait->result; }

private:
    std::shared_ptr<ResultWait> m_wait;
};

// Without a lookup, screens are sought in the Qt resources. QFile needs the ":/" form of the
// folder that kModuleRoot gives as a "qrc:/" URL, so the two texts must change together.
Router::Router(ScreenLookup screenExists, QObject *parent) :
    QObject(parent),
    m_screenExists(screenExists
                       ? std::move(screenExists)
                       : [](const QString &file) { return QFile::exists(QStringLiteral(":/qt/qml/Ledrova/") + file); }),
    m_root(this),
    m_shell(this)
{
    go(QStringLiteral("/"));
}

QUrl Router::moduleUrl(const QString &file)
{
    return QUrl(kModuleRoot + file);
}

QString Router::location() const
{
    const NavigatorPage *top = m_root.top();
    if (top && isShellFrame(*top))
        top = m_shell.top();
    return top ? top->location : QString();
}

QString Router::routeName() const
{
    const NavigatorPage *top = m_root.top();
    if (top && isShellFrame(*top))
        top = m_shell.top();
    return top ? top->routeName() : QString();
}

NavigatorPage Router::pageFor(const QString &location, const QVariant &extra)
{
    const std::optional<RouteMatch> match = m_table.match(location);
    if (!match) {
        throw RouteError(QStringLiteral("No route matches the location \"%1\".").arg(location),
                         QStringLiteral("لا يوجد مسار يطابق الموقع \"%1\".").arg(location));
    }
    NavigatorPage page;
    page.key = m_nextKey++;
    page.route = match->route;
    page.location = location;
    page.pathParameters = match->pathParameters;
    page.queryParameters = match->queryParameters;
    page.extra = extra;
    // Computed even when the screen turns out to be missing, so an extra value the route refuses
    // throws in either case. The key taken above is then lost, which does no harm: keys must be
    // unique, not consecutive.
    QVariantMap properties = screenProperties(*match, extra);
    const QString file = match->route->screenFile();
    if (m_screenExists(file)) {
        page.screenUrl = moduleUrl(file);
        page.screenProperties = std::move(properties);
    } else {
        page.screenUrl = moduleUrl(notBuiltPageFile());
        page.screenProperties = {{QStringLiteral("routeName"), match->route->name},
                                 {QStringLiteral("location"), location}};
    }
    return page;
}

// Path parameters go in under their own names except "id": a value 7 for "id" is set as recordId.
// A query parameter absent from the location still sets its property, to empty text.
QVariantMap Router::screenProperties(const RouteMatch &match, const QVariant &extra) const
{
    const Route &route = *match.route;
    QVariantMap properties;
    for (auto it = match.pathParameters.cbegin(); it != match.pathParameters.cend(); ++it)
        properties.insert(propertyForParameter(it.key()), it.value());
    if (route.query == RouteQuery::mode)
        properties.insert(QStringLiteral("modeName"), match.queryParameters.value(QStringLiteral("mode")).toString());
    if (route.query == RouteQuery::contact) {
        properties.insert(QStringLiteral("contactId"),
                          match.queryParameters.value(QStringLiteral("contact")).toString());
        properties.insert(QStringLiteral("contactName"),
                          match.queryParameters.value(QStringLiteral("contact_name")).toString());
    }
    // Other kinds of route do not turn the extra value into a property; it stays available in the
    // page's extra field. Here a number such as 5 is refused rather than converted to text.
    if (route.extra == RouteExtra::optionalTitle && !isNothing(extra)) {
        if (extra.metaType().id() != QMetaType::QString) {
            throw RouteError(QStringLiteral("The route \"%1\" takes a text or nothing as its extra value, not a %2.")
                                 .arg(route.name, QString::fromLatin1(extra.metaType().name())),
                             QStringLiteral("المسار \"%1\" يقبل نصًا أو لا شيء كقيمة إضافية.").arg(route.name));
        }
        properties.insert(QStringLiteral("title"), extra.toString());
    }
    return properties;
}

bool Router::go(const QString &location, const QVariant &extra)
{
    return navigate(Mode::go, location, extra) != 0;
}

bool Router::push(const QString &location, const QVariant &extra)
{
    return navigate(Mode::push, location, extra) != 0;
}

bool Router::goNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters,
                     const QVariant &extra)
{
    return navigateNamed(Mode::go, name, pathParameters, queryParameters, extra) != 0;
}

bool Router::pushNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters,
                       const QVariant &extra)
{
    return navigateNamed(Mode::push, name, pathParameters, queryParameters, extra) != 0;
}

bool Router::replaceNamed(const QString &name, const QVariantMap &pathParameters, const QVariantMap &queryParameters,
                          const QVariant &extra)
{
    return navigateNamed(Mode::replace, name, pathParameters, queryParameters, extra) != 0;
}

// The arguments are taken by value because the coroutine outlives the call that started it;
// references could dangle once it suspends.
QCoro::Task<QVariant> Router::pushNamedForResult(QString name, QVariantMap pathParameters, QVariantMap queryParameters,
                                                 QVariant extra)
{
    const int key = navigateNamed(Mode::push, name, pathParameters, queryParameters, extra);
    if (key == 0)
        co_return QVariant();
    auto wait = std::make_shared<ResultWait>();
    m_awaited.emplace(key, wait);
    co_return co_await PageClosed(wait);
}

int Router::navigateNamed(Mode mode, const QString &name, const QVariantMap &pathParameters,
                          const QVariantMap &queryParameters, const QVariant &extra)
{
    // This covers errors from locationFor(). navigate() catches its own, so one failure is logged
    // once.
    try {
        return navigate(mode, m_table.locationFor(name, pathParameters, queryParameters), extra);
    } catch (const RouteError &error) {
        qCWarning(lcRouter).noquote() << "Router:" << error.messageEn();
        return 0;
    }
}

// The page is complete before apply() is called, so a RouteError from pageFor() leaves the stacks
// untouched. Keys count from 1, which leaves 0 free to report failure.
int Router::navigate(Mode mode, const QString &location, const QVariant &extra)
{
    try {
        NavigatorPage page = pageFor(location, extra);
        const int key = page.key;
        apply(mode, std::move(page));
        return key;
    } catch (const RouteError &error) {
        qCWarning(lcRouter).noquote() << "Router:" << error.messageEn();
        return 0;
    }
}

void Router::apply(Mode mode, NavigatorPage page)
{
    QList<NavigatorPage> root = m_root.pages();
    QList<NavigatorPage> shell = m_shell.pages();
    // Read before the page is moved into a list, as it is needed again at the end.
    const bool inShell = page.route->placement == RoutePlacement::shell;
    // After the drop the mode is still replace, which takes the push branches below. With root
    // [frame] and shell [A, B], replacing by shell page C drops B and gives shell [A, C].
    if (mode == Mode::replace) {
        if (canPop())
            dropShownPage(root, shell);
        else
            mode = Mode::go;
    }
    if (mode == Mode::go) {
        if (inShell) {
            // An existing frame is carried over with its key, while the other root pages, above or
            // below it, are dropped.
            root = {shellFrame(root)};
            shell = {std::move(page)};
        } else {
            root = {std::move(page)};
            shell.clear();
        }
    } else if (!inShell) {
        root.append(std::move(page));
    } else {
        // A shell page pushed while full-window pages stand above the shell lands in the
        // shell, so those pages are closed to show it.
        const auto frame = std::find_if(root.cbegin(), root.cend(), isShellFrame);
        // No frame is on the root stack, for instance because a replace has just removed it with
        // its last page, so a new one goes on top.
        if (frame == root.cend()) {
            root.append(shellFrame(root));
            shell = {std::move(page)};
        } else {
            // With root [frame, X] and shell [A], the frame is at index 0, so root shrinks to 1
            // entry and pushing B gives shell [A, B].
            root.resize(std::distance(root.cbegin(), frame) + 1);
            shell.append(std::move(page));
        }
    }
    setStacks(std::move(root), std::move(shell));
    // Sent after the stacks are in place, so a handler that reads location() gets the new state.
    // Returning to a full-window page through pop() does not send it.
    if (!inShell)
        Q_EMIT fullWindowRouteOpened();
}

// The shell's depth counts only while the frame is on top. Root [frame] with shell [A] gives false
// and with shell [A, B] true; root [X, frame] with shell [A] is true through the root's depth.
bool Router::canPop() const
{
    const NavigatorPage *top = m_root.top();
    if (top && isShellFrame(*top) && m_shell.depth() > 1)
        return true;
    return m_root.depth() > 1;
}

bool Router::pop(const QVariant &result)
{
    if (!canPop())
        return false;
    QList<NavigatorPage> root = m_root.pages();
    QList<NavigatorPage> shell = m_shell.pages();
    const NavigatorPage *shown = isShellFrame(root.last()) ? m_shell.top() : &root.last();
    // Recorded before the stacks change, because settleResults() compares this key at the end of
    // setStacks() and then clears the pair. The key must also be read before dropShownPage()
    // removes the entry that shown may point to.
    m_popped = {shown ? shown->key : 0, result};
    dropShownPage(root, shell);
    setStacks(std::move(root), std::move(shell));
    return true;
}

// Needs a root list that is not empty; both callers check canPop() first. Root [X, frame] with
// shell [A] ends as root [X] and an empty shell, since a frame without a page would have nothing
// to show.
void Router::dropShownPage(QList<NavigatorPage> &root, QList<NavigatorPage> &shell)
{
    if (isShellFrame(root.last()) && shell.size() > 1) {
        shell.removeLast();
    } else {
        if (isShellFrame(root.last()))
            shell.clear();
        root.removeLast();
    }
}

void Router::setStacks(QList<NavigatorPage> root, QList<NavigatorPage> shell)
{
    const QString before = location();
    const int topKeyBefore = m_root.top() ? m_root.top()->key : 0;
    const int shellKeyBefore = m_shell.top() ? m_shell.top()->key : 0;
    // The shell's pages go first so the frame, once shown, finds its page ready.
    m_shell.setPages(std::move(shell));
    m_root.setPages(std::move(root));
    const int topKeyAfter = m_root.top() ? m_root.top()->key : 0;
    const int shellKeyAfter = m_shell.top() ? m_shell.top()->key : 0;
    // The location alone is not enough: pushing the same location twice leaves the text equal but
    // changes a key. The shell's key is compared too, because the root's top stays the same frame
    // while shell pages change.
    if (before != location() || topKeyBefore != topKeyAfter || shellKeyBefore != shellKeyAfter)
        Q_EMIT locationChanged();
    settleResults();
}

void Router::settleResults()
{
    const auto onStacks = [this](int key) {
        const auto hasKey = [key](const NavigatorPage &page) { return page.key == key; };
        return std::ranges::any_of(m_root.pages(), hasKey) || std::ranges::any_of(m_shell.pages(), hasKey);
    };
    for (auto it = m_awaited.begin(); it != m_awaited.end();) {
        if (onStacks(it->first)) {
            ++it;
            continue;
        }
        // This copy keeps the record alive once erase() drops the map's own.
        std::shared_ptr<ResultWait> wait = it->second;
        wait->settled = true;
        // Only the page that pop() closed gets the value. If a go() removes awaited pages 5 and 6,
        // m_popped holds key 0, which matches neither, and both results stay invalid.
        if (m_popped.first == it->first)
            wait->result = m_popped.second;
        it = m_awaited.erase(it);
        // Resumed from the event loop, not while the views are taking the new stacks.
        QMetaObject::invokeMethod(
            this,
            [wait] {
                // Empty if the coroutine had not yet suspended; await_ready() then finds settled
                // true and carries on without a resume.
                if (wait->waiting)
                    wait->waiting.resume();
            },
            Qt::QueuedConnection);
    }
    // Cleared even when nobody awaited the popped page, so its value is not held on to.
    m_popped = {};
}

// A frame already in the list is returned as a copy with the same key, so it still counts as the
// same page. A new one keeps its route null, which is what isShellFrame() tests.
NavigatorPage Router::shellFrame(const QList<NavigatorPage> &root)
{
    const auto frame = std::find_if(root.cbegin(), root.cend(), isShellFrame);
    if (frame != root.cend())
        return *frame;
    NavigatorPage page;
    page.key = m_nextKey++;
    page.screenUrl = moduleUrl(shellFrameFile());
    return page;
}
