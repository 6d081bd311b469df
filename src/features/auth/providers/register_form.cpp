/*
 * Holds the state of a sign-up from the first keystroke to the created tenant. Each edit of the
 * business name or the sub-domain goes through subdomainEdited, which drops the old verdict and
 * starts the debounce timer; its timeout runs check, which asks the repository. submitTask sends
 * the form and, on a failure about the sub-domain, feeds it back into the same availability state.
 * The setters signal only real changes, and use() must have run before anything that needs the
 * repository.
 */
#include "features/auth/providers/register_form.h"

#include "core/api/deployment_settings.h"
#include "core/providers/app_scope.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
constexpr int debounceDefaultMs = 600;

// The words by which a failure's message concerns the sub-domain, in either language.
bool concernsSubdomain(const QString &message)
{
    // Words are matched anywhere in the lower-cased text, so "The Subdomain has already been
    // taken" is recognised whatever its capitals.
    const QString lower = message.toLower();
    for (const QString &word : {QStringLiteral("subdomain"), QStringLiteral("domain"), QStringLiteral("taken"),
                                QStringLiteral("مأخوذ"), QStringLiteral("النطاق")}) {
        if (lower.contains(word))
            return true;
    }
    return false;
}
} // namespace

// Leaves the repository unset; begin() supplies it later from the scope.
RegisterForm::RegisterForm(QObject *parent) : QmlScoped(parent) { }

RegisterForm::RegisterForm(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

RegisterForm::RegisterForm(RegisterRepository::Services services, QObject *parent) : QmlScoped(parent)
{
    use(std::move(services));
}

void RegisterForm::begin()
{
    AppScope &scope = this->scope();
    use({.central = scope.centralHttp(),
         .clients = scope.httpClientFactory(),
         .deployment = scope.deploymentSettings()});
}

void RegisterForm::use(RegisterRepository::Services services)
{
    // domainSuffix, check and submitTask read the repository without testing it, so it is set
    // first. Call this once per form: a second call would connect the timer again and run each
    // check twice.
    m_repository.emplace(std::move(services));
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceDefaultMs);
    // The text is read when the timer fires; as each edit stops the timer, that is the text of the
    // last edit.
    connect(&m_debounce, &QTimer::timeout, this, [this] { check(m_subdomain.trimmed()); });
}

RegisterForm::~RegisterForm() = default;

QString RegisterForm::domainSuffix() const
{
    return QLatin1Char('.') + m_repository->deployment().serviceBaseDomain();
}

void RegisterForm::setDebounceMs(int ms)
{
    if (ms == m_debounce.interval())
        return;
    m_debounce.setInterval(ms);
    Q_EMIT debounceMsChanged();
}

QString RegisterForm::slugOf(const QString &businessName)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression endHyphens(QStringLiteral("^-+|-+$"));
    // "Café & Co." is lower-cased, its runs "é & " and "." each become one hyphen, giving
    // "caf-co-", and the end is cut to "caf-co". A name without any Latin letter or digit gives an
    // empty text.
    return businessName.toLower().replace(others, QStringLiteral("-")).remove(endHyphens);
}

void RegisterForm::businessNameEdited(const QString &name)
{
    // Overwrites a sub-domain typed by hand, since both kinds of edit share one value.
    subdomainEdited(slugOf(name));
}

void RegisterForm::subdomainEdited(const QString &text)
{
    setSubdomain(text);
    // The timer and the old verdict are reset before the early return below; otherwise a text too
    // short to check could keep the previous one's "taken" or trigger its pending check.
    m_debounce.stop();
    setAvailability(Unknown, false);
    // The box of the account step stays under the user's typing until a check finds the
    // new sub-domain free.
    if (m_subdomainBoxShown)
        setError({});
    const QString trimmed = text.trimmed();
    if (trimmed.size() < minimumCheckedLength || !RegisterRepository::isSubdomainText(trimmed))
        return;
    // `checking` is already true during the debounce wait, not just while the request runs.
    setAvailability(Unknown, true);
    m_debounce.start();
}

QCoro::Task<void> RegisterForm::check(QString subdomain)
{
    // The form can be destroyed while the answer is awaited, so `self` is tested before any member
    // is read.
    const QPointer<RegisterForm> self(this);
    QCoro::Task<std::optional<bool>> checking = m_repository->checkSubdomain(subdomain);
    const std::optional<bool> free = co_await std::move(checking);
    // An answer for an older text, or for a screen that has closed, is dropped.
    if (!self || m_subdomain.trimmed() != subdomain)
        co_return;
    // No answer gives Unknown, true Available and false Taken. A dropped older answer never gets
    // here, so it can't end the `checking` state of the newer text.
    setAvailability(!free ? Unknown : *free ? Available : Taken, false);
    if (m_availability == Available)
        setSubdomainBoxShown(false);
}

void RegisterForm::goToStep(int step)
{
    setError({});
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
}

RegisterForm::FieldProblem RegisterForm::checkRequired(const QString &text) const
{
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

RegisterForm::FieldProblem RegisterForm::checkSubdomain(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Missing;
    if (!RegisterRepository::isSubdomainText(trimmed))
        return BadPattern;
    // Only a known Taken blocks. While a check is pending or has failed the field passes, and the
    // sign-up's own answer decides.
    return m_availability == Taken ? AlreadyTaken : NoProblem;
}

RegisterForm::FieldProblem RegisterForm::checkEmail(const QString &text) const
{
    static const QRegularExpression email(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,})")));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Missing;
    return email.match(trimmed).hasMatch() ? NoProblem : Invalid;
}

RegisterForm::FieldProblem RegisterForm::checkPassword(const QString &password) const
{
    if (password.isEmpty())
        return Missing;
    return password.size() < minimumPasswordLength ? TooShort : NoProblem;
}

RegisterForm::FieldProblem RegisterForm::checkConfirmation(const QString &password, const QString &confirmation) const
{
    // Tested before the comparison, so two empty fields give Missing and not a match.
    if (confirmation.isEmpty())
        return Missing;
    return confirmation == password ? NoProblem : Mismatch;
}

void RegisterForm::setTermsAccepted(bool accepted)
{
    // Accepting clears the reminder, and any failure message with it; withdrawing the acceptance
    // leaves both.
    if (accepted)
        setError({});
    if (m_termsAccepted == accepted)
        return;
    m_termsAccepted = accepted;
    Q_EMIT termsAcceptedChanged();
}

void RegisterForm::submit(const QString &businessName, const QString &fullName, const QString &email,
                          const QString &password)
{
    submitTask(businessName, fullName, email, password);
}

QCoro::Task<void> RegisterForm::submitTask(QString businessName, QString fullName, QString email, QString password)
{
    if (m_isSubmitting)
        co_return;
    if (!m_termsAccepted) {
        // An empty message with the flag set marks the reminder apart from a failure; no request
        // is sent.
        setError(QString(), true);
        co_return;
    }
    const QPointer<RegisterForm> self(this);
    setSubmitting(true);
    setError({});
    QCoro::Task<RegisterResult> signingUp = m_repository->registerTenant(
        businessName.trimmed(), email.trimmed(), fullName.trimmed(), password, m_subdomain.trimmed());
    const RegisterResult result = co_await std::move(signingUp);
    if (!self)
        co_return;
    // Reset before registered() is emitted, so its receivers find the form idle.
    setSubmitting(false);
    if (result.isSuccess) {
        Q_EMIT registered();
        co_return;
    }
    const QString message = result.message.value_or(QString());
    setError(message);
    // Taken makes checkSubdomain refuse this text until the next edit sets the verdict back to
    // Unknown.
    if (concernsSubdomain(message)) {
        setSubdomainBoxShown(true);
        setAvailability(Taken, false);
    }
}

void RegisterForm::setSubdomain(QString text)
{
    if (m_subdomain == text)
        return;
    m_subdomain = std::move(text);
    Q_EMIT subdomainChanged();
}

void RegisterForm::setAvailability(Availability availability, bool checking)
{
    // Both values share one signal, so they are compared and stored together and receivers never
    // see just one of them updated.
    if (m_availability == availability && m_checking == checking)
        return;
    m_availability = availability;
    m_checking = checking;
    Q_EMIT availabilityChanged();
}

void RegisterForm::setSubdomainBoxShown(bool shown)
{
    if (m_subdomainBoxShown == shown)
        return;
    m_subdomainBoxShown = shown;
    Q_EMIT subdomainBoxShownChanged();
}

void RegisterForm::setError(QString message, bool termsMissing)
{
    if (m_errorMessage == message && m_termsMissing == termsMissing)
        return;
    m_errorMessage = std::move(message);
    m_termsMissing = termsMissing;
    Q_EMIT errorMessageChanged();
}

void RegisterForm::setSubmitting(bool submitting)
{
    if (m_isSubmitting == submitting)
        return;
    m_isSubmitting = submitting;
    Q_EMIT isSubmittingChanged();
}
