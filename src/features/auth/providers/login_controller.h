#pragma once

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)

class AppScope;
class AuthRepository;
struct TenantSwitch;

// The login screen's logic and the sign-in state that outlives the screen: whether a
// sign-in runs and the message of the last failed one (kept until the next attempt).
class LoginController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // "." and the service base domain, shown after the typed tenant domain.
    Q_PROPERTY(QString domainSuffix READ domainSuffix CONSTANT)
    // The domain field's hint: "your-store" for a service whose shops are its sub-domains;
    // for one at an address (the demo tenant's "127.0.0.1:8443"), that address, which is what
    // a user types there.
    Q_PROPERTY(QString domainHint READ domainHint CONSTANT)
    // The code of the language the toggle switches to, and whether it stands at the left.
    Q_PROPERTY(QString otherLanguageCode READ otherLanguageCode NOTIFY chosenLanguageChanged)
    Q_PROPERTY(bool languageToggleAtLeft READ languageToggleAtLeft NOTIFY chosenLanguageChanged)
    // While signed out after a sign-in of this run (AuthNotifier::isSignedOut): that sign-in's
    // domain as the user types it (a sub-domain without the suffix shown after it) and the
    // user's e-mail, which the screen fills in; empty otherwise.
    Q_PROPERTY(QString signedOutDomain READ signedOutDomain NOTIFY signedOutChanged)
    Q_PROPERTY(QString signedOutEmail READ signedOutEmail NOTIFY signedOutChanged)

public:
    // What is wrong with a field's text; the screen says it in its own words.
    enum FieldProblem { NoProblem, Missing, TooShort };
    Q_ENUM(FieldProblem)

    static constexpr int minimumPasswordLength = 6;

    LoginController(AppScope &scope, AuthRepository &repository, QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    QString errorMessage() const { return m_errorMessage; }
    QString domainSuffix() const;
    QString domainHint() const;
    QString otherLanguageCode() const;
    bool languageToggleAtLeft() const;
    QString signedOutDomain() const;
    QString signedOutEmail() const;

    // Tenant domain and e-mail: required once trimmed. Password: required and at least six
    // characters as typed.
    Q_INVOKABLE FieldProblem checkRequired(const QString &text) const;
    Q_INVOKABLE FieldProblem checkPassword(const QString &password) const;
    // The suffix while the typed domain gets the service base domain appended (no dot in
    // it), else "": a full domain is sent as typed.
    Q_INVOKABLE QString domainSuffixFor(const QString &typed) const;

    // Signs in with the trimmed e-mail and domain and the password as typed; `screen` hosts
    // the question before another tenant's unsent changes are dropped. On success starts the
    // first sync and goes to the dashboard, unless the screen has closed meanwhile.
    Q_INVOKABLE void signIn(QQuickItem *screen, const QString &email, const QString &password,
                            const QString &tenantDomain);
    // The runnable form of signIn, for tests.
    QCoro::Task<void> signInTask(QPointer<QQuickItem> screen, QString email, QString password, QString tenantDomain);

    // Arabic, or English while Arabic is the chosen language.
    Q_INVOKABLE void toggleLanguage();

Q_SIGNALS:
    void isLoadingChanged();
    void errorMessageChanged();
    void chosenLanguageChanged();
    void signedOutChanged();

private:
    QCoro::Task<bool> confirmTenantSwitch(QPointer<QQuickItem> screen, TenantSwitch change);
    void setLoading(bool loading);
    void setErrorMessage(QString message);

    AppScope &m_scope;
    AuthRepository &m_repository;
    bool m_isLoading = false;
    QString m_errorMessage;
};
