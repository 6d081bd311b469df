#pragma once

#include "core/auth/auth_state.h"
#include "core/providers/qml_scope.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class AppScope;
class AuthNotifier;
class LocaleNotifier;
class Router;
class Scheduler;
class SyncEntryPoints;

// Where the program goes from the splash, decided once: after the minimum wait, and only
// once the stored sign-in and the stored language have both loaded. Every change of either
// (the language's loading included, which may end after the wait without changing the
// language) tries again. Made by the splash screen and gone with it, so a splash that has
// been left navigates no more.
class SplashNavigator : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    enum class Destination { languagePicker, dashboard, login };

    static constexpr std::chrono::milliseconds minimumWait{2000};

    // The container's; starts when QML has made it.
    explicit SplashNavigator(QObject *parent = nullptr);
    SplashNavigator(ScopeOf scope, QObject *parent);
    // What it waits on and where it goes.
    struct Services
    {
        Scheduler &scheduler;
        AuthNotifier &auth;
        LocaleNotifier &locale;
        Router &router;
        SyncEntryPoints &sync;
    };
    SplashNavigator(Services services, QObject *parent);

    // Starts the minimum wait and listens to the two stores.
    void start();
    bool hasNavigated() const { return m_navigated; }

    // No chosen language goes to the picker first, even with a stored sign-in; then a token
    // and a tenant domain (each merely present) open the dashboard; anything else the login.
    static Destination destinationFor(const AuthState &auth, const std::optional<QString> &locale);

    void classBegin() override { }
    void componentComplete() override { start(); }

private:
    void tryNavigate();
    // Those given, else the container's.
    Services &services();

    ScopeOf m_scope;
    std::optional<Services> m_services;
    bool m_started = false;
    bool m_minimumWaitOver = false;
    bool m_navigated = false;
};
