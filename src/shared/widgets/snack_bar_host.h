#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class Router;

// Keeps at most one snack bar on show and ends it: each LSnackBar reports itself here when
// it opens, which closes the one shown before and closes this one after its duration, from
// C++, so it ends even when the page that made it has gone. Opening a full-window route
// (login, register, ...) closes it at once. `announce` shows a message in the window's own
// snack bar (AppWindow) on the next turn of the event loop, for a page that closes in the
// same step as it reports: the message shows where the user lands.
class SnackBarHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // What the shell keeps along the window's bottom edge (the phone's bottom bar while it
    // shows): snack bars stand above it, not over its tabs.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)

public:
    // Follows the router: a full-window route dismisses the snack bar. Not default
    // constructible, so QML makes it through create(), with the container's router.
    SnackBarHost(Router &router, QObject *parent);
    static SnackBarHost *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE void shown(QObject *snackBar, int durationMs);
    Q_INVOKABLE void dismiss();
    // Called by a snack bar as its page tears it down.
    Q_INVOKABLE void forget(QObject *snackBar);
    Q_INVOKABLE void announce(const QString &text, int kind, int durationMs = 3000);

    QObject *current() const { return m_current; }
    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);

Q_SIGNALS:
    void announced(const QString &text, int kind, int durationMs);
    void bottomInsetChanged();

private:
    QPointer<QObject> m_current;
    QTimer m_timer;
    qreal m_bottomInset = 0;
};
