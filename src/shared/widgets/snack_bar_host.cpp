#include "shared/widgets/snack_bar_host.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/router/router.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>

namespace {
// A snack bar whose page is being torn down keeps its object for a moment after its QML
// context is gone; closing it then runs its exit transition on freed data.
void closeIfAlive(QObject *snackBar)
{
    if (!snackBar)
        return;
    const QQmlContext *context = qmlContext(snackBar);
    if (context && context->isValid())
        QMetaObject::invokeMethod(snackBar, "close");
}
} // namespace

SnackBarHost::SnackBarHost(Router &router, QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarHost::dismiss);
    connect(&router, &Router::fullWindowRouteOpened, this, &SnackBarHost::dismiss);
}

SnackBarHost *SnackBarHost::create(QQmlEngine *engine, QJSEngine *)
{
    return new SnackBarHost(qmlscope::of(engine).router(), engine);
}

void SnackBarHost::shown(QObject *snackBar, int durationMs)
{
    if (m_current != snackBar)
        closeIfAlive(m_current);
    m_current = snackBar;
    m_timer.start(std::max(durationMs, 0));
}

void SnackBarHost::setBottomInset(qreal inset)
{
    if (qFuzzyCompare(m_bottomInset + 1, inset + 1))
        return;
    m_bottomInset = inset;
    Q_EMIT bottomInsetChanged();
}

void SnackBarHost::dismiss()
{
    m_timer.stop();
    closeIfAlive(m_current);
    m_current = nullptr;
}

void SnackBarHost::forget(QObject *snackBar)
{
    if (m_current != snackBar)
        return;
    m_timer.stop();
    m_current = nullptr;
}

void SnackBarHost::announce(const QString &text, int kind, int durationMs)
{
    // On the next turn, once the navigation that usually follows has happened: a full-window
    // route opened in the same step does not dismiss the message meant for it.
    QMetaObject::invokeMethod(
        this, [this, text, kind, durationMs] { Q_EMIT announced(text, kind, durationMs); }, Qt::QueuedConnection);
}
