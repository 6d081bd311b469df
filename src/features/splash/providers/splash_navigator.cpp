/*
 * Waits until the minimum time is over and both the sign-in and the language are loaded, then goes
 * to one screen, once. start() sets up the timer and the signals; each of them ends in
 * tryNavigate(), which does nothing until all the conditions hold. The services come from the
 * container on first use unless they were given to the constructor.
 */
#include "features/splash/providers/splash_navigator.h"

#include "core/auth/auth_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/sync/sync_entry_points.h"
#include "core/utils/scheduler.h"

SplashNavigator::SplashNavigator(QObject *parent) : SplashNavigator(ScopeOf(), parent) { }

SplashNavigator::SplashNavigator(ScopeOf scope, QObject *parent) : QObject(parent), m_scope(scope, this) { }

SplashNavigator::SplashNavigator(Services services, QObject *parent) : QObject(parent), m_services(services) { }

SplashNavigator::Services &SplashNavigator::services()
{
    if (!m_services) {
        AppScope &scope = m_scope.get();
        m_services.emplace(Services{.scheduler = scope.scheduler(),
                                    .auth = scope.authNotifier(),
                                    .locale = scope.locale(),
                                    .router = scope.router(),
                                    .sync = scope.syncEntryPoints()});
    }
    return *m_services;
}

void SplashNavigator::start()
{
    // A second start would set another timer and double the connections.
    if (m_started)
        return;
    m_started = true;
    // This call has to come before tryNavigate() can run, which reads m_services without testing
    // it.
    Services &given = services();
    given.scheduler.after(minimumWait, this, [this] {
        m_minimumWaitOver = true;
        tryNavigate();
    });
    connect(&given.auth, &AuthNotifier::stateChanged, this, &SplashNavigator::tryNavigate);
    LocaleNotifier &locale = given.locale;
    connect(&locale, &LocaleNotifier::localeChanged, this, &SplashNavigator::tryNavigate);
    connect(&locale, &LocaleNotifier::isLoadedChanged, this, &SplashNavigator::tryNavigate);
}

SplashNavigator::Destination SplashNavigator::destinationFor(const AuthState &auth,
                                                             const std::optional<QString> &locale)
{
    if (!locale)
        return Destination::languagePicker;
    if (auth.token && auth.tenantDomain)
        return Destination::dashboard;
    return Destination::login;
}

void SplashNavigator::tryNavigate()
{
    if (m_navigated || !m_minimumWaitOver)
        return;
    const AuthState &auth = m_services->auth.state();
    const LocaleNotifier &locale = m_services->locale;
    // Nothing needs to be set up for a retry: the signals connected in start() call this method
    // again.
    if (auth.isLoading || !locale.isLoaded())
        return;
    // Set before going, so a signal sent during the change of screen cannot navigate a second
    // time.
    m_navigated = true;
    switch (destinationFor(auth, locale.locale())) {
    case Destination::languagePicker:
        m_services->router.goNamed(QStringLiteral("language-picker"));
        break;
    case Destination::dashboard:
        // Of the three destinations this one alone starts the sync, and does so before the screen
        // changes.
        m_services->sync.startAfterSignIn();
        m_services->router.goNamed(QStringLiteral("dashboard"));
        break;
    case Destination::login:
        m_services->router.goNamed(QStringLiteral("login"));
        break;
    }
}
