#pragma once

#include "core/providers/qml_scope.h"
#include "features/auth/data/register_repository.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppScope;

// The state and logic of one visit to the register screen: the step, the sub-domain
// derived from the business name and its debounced availability check, the terms, the
// running sign-up and its message. Made by the screen, so it goes when the screen closes.
class RegisterForm : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString subdomain READ subdomain NOTIFY subdomainChanged)
    Q_PROPERTY(Availability availability READ availability NOTIFY availabilityChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY availabilityChanged)
    Q_PROPERTY(bool subdomainBoxShown READ subdomainBoxShown NOTIFY subdomainBoxShownChanged)
    Q_PROPERTY(bool termsAccepted READ termsAccepted WRITE setTermsAccepted NOTIFY termsAcceptedChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    // A failure's message, or the terms reminder (a code the screen words).
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool termsMissing READ termsMissing NOTIFY errorMessageChanged)
    // "." and the service base domain, shown after the sub-domain.
    Q_PROPERTY(QString domainSuffix READ domainSuffix CONSTANT)
    Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY debounceMsChanged)

public:
    enum Availability { Unknown, Available, Taken };
    Q_ENUM(Availability)
    enum FieldProblem { NoProblem, Missing, BadPattern, AlreadyTaken, Invalid, TooShort, Mismatch };
    Q_ENUM(FieldProblem)

    static constexpr int minimumPasswordLength = 8;
    static constexpr int minimumCheckedLength = 3;

    explicit RegisterForm(QObject *parent = nullptr);
    RegisterForm(AppScope &scope, QObject *parent);
    // Signs up through `services` alone.
    RegisterForm(RegisterRepository::Services services, QObject *parent);
    ~RegisterForm() override;

    int step() const { return m_step; }
    const QString &subdomain() const { return m_subdomain; }
    Availability availability() const { return m_availability; }
    bool checking() const { return m_checking; }
    bool subdomainBoxShown() const { return m_subdomainBoxShown; }
    bool termsAccepted() const { return m_termsAccepted; }
    void setTermsAccepted(bool accepted);
    bool isSubmitting() const { return m_isSubmitting; }
    const QString &errorMessage() const { return m_errorMessage; }
    bool termsMissing() const { return m_termsMissing; }
    QString domainSuffix() const;
    int debounceMs() const { return m_debounce.interval(); }
    void setDebounceMs(int ms);

    // The sub-domain made from a business name: lower case, every run of other characters
    // than a-z and 0-9 one "-", no hyphen at either end.
    static QString slugOf(const QString &businessName);

    // Every edit of the business name: the sub-domain follows it.
    Q_INVOKABLE void businessNameEdited(const QString &name);
    // Every edit of a sub-domain field (the business step's or the account step's box).
    Q_INVOKABLE void subdomainEdited(const QString &text);
    Q_INVOKABLE void goToStep(int step);

    Q_INVOKABLE FieldProblem checkRequired(const QString &text) const;
    Q_INVOKABLE FieldProblem checkSubdomain(const QString &text) const;
    Q_INVOKABLE FieldProblem checkEmail(const QString &text) const;
    Q_INVOKABLE FieldProblem checkPassword(const QString &password) const;
    Q_INVOKABLE FieldProblem checkConfirmation(const QString &password, const QString &confirmation) const;

    // Called once the account form has passed: asks for the terms, then signs up.
    Q_INVOKABLE void submit(const QString &businessName, const QString &fullName, const QString &email,
                            const QString &password);
    QCoro::Task<void> submitTask(QString businessName, QString fullName, QString email, QString password);

Q_SIGNALS:
    void stepChanged();
    void subdomainChanged();
    void availabilityChanged();
    void subdomainBoxShownChanged();
    void termsAcceptedChanged();
    void isSubmittingChanged();
    void errorMessageChanged();
    void debounceMsChanged();
    // The tenant exists: the screen thanks the user and opens the login screen.
    void registered();

private:
    void setSubdomain(QString text);
    void setAvailability(Availability availability, bool checking);
    void setSubdomainBoxShown(bool shown);
    void setError(QString message, bool termsMissing = false);
    void setSubmitting(bool submitting);
    QCoro::Task<void> check(QString subdomain);
    void begin() override;
    void use(RegisterRepository::Services services);

    std::optional<RegisterRepository> m_repository;
    QTimer m_debounce;
    int m_step = 0;
    QString m_subdomain;
    Availability m_availability = Unknown;
    bool m_checking = false;
    bool m_subdomainBoxShown = false;
    bool m_termsAccepted = false;
    bool m_isSubmitting = false;
    bool m_termsMissing = false;
    QString m_errorMessage;
};
