/*
 * Sends the sign-up and the sub-domain check to the central API and reduces the answers to a
 * result or a three-way availability. registerTenant() accepts an answer only in the expected
 * shape and words an HTTP failure through messageFor(). checkSubdomain() reads several answer
 * shapes and, when the central API answers 404, asks the tenant's own address through
 * probeTenantConfig(). What cannot be decided comes back as none, not as taken.
 */
#include "features/auth/data/register_repository.h"

#include "core/api/deployment_settings.h"
#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/api/http_client_factory.h"
#include "core/utils/json_readers.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcRegisterRepository, "ledrova.auth.register")

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {
// The sign-up's failure message: the first validation message, else the server's `message`.
QString messageFor(const HttpError &error)
{
    if (error.kind() == HttpError::Kind::ConnectionError)
        return RegisterRepository::noConnectionMessage;
    const Json &body = error.body();
    const Json &errors = JsonReaders::member(body, "errors");
    // An `errors` object settles the message by itself, and `message` is then not consulted.
    // {"errors": {"email": ["Already used", "Too long"], "name": ["Missing"]}} gives "Already
    // used", as ordered_json keeps the server's order; an empty object, or a first entry that is
    // not a filled list, gives the general failure text.
    if (errors.is_object()) {
        if (!errors.empty()) {
            const Json &first = errors.begin().value();
            if (first.is_array() && !first.empty() && !first.front().is_null())
                return JsonReaders::textForm(first.front());
        }
        return RegisterRepository::registrationFailedMessage;
    }
    const Json &message = JsonReaders::member(body, "message");
    return message.is_string() ? QString::fromStdString(message.get<std::string>())
                               : RegisterRepository::registrationFailedMessage;
}

// A 2xx answer counts only with an object body whose `data`, when present, is an object
// whose `domain`, when present, is a text.
bool isWellFormedSuccess(const Json &body)
{
    if (!body.is_object())
        return false;
    // A missing `data` or `domain` is accepted, but one of the wrong type is not: {"data": null}
    // fails, {"data": {}} passes.
    const auto data = body.find("data");
    if (data == body.end())
        return true;
    if (!data->is_object())
        return false;
    const auto domain = data->find("domain");
    return domain == data->end() || domain->is_string();
}

// Reads the first boolean found among `available`, `data.available`, `taken` and `exists`, in that
// order. The last two say the opposite and are inverted, so {"taken": true} gives false. A value
// of another type, such as "yes" or 1, is passed over, and none is returned when no boolean is
// left.
std::optional<bool> availabilityIn(const Json &body)
{
    if (!body.is_object())
        return std::nullopt;
    if (const Json &available = JsonReaders::member(body, "available"); available.is_boolean())
        return available.get<bool>();
    if (const Json &nested = JsonReaders::member(JsonReaders::member(body, "data"), "available"); nested.is_boolean())
        return nested.get<bool>();
    if (const Json &taken = JsonReaders::member(body, "taken"); taken.is_boolean())
        return !taken.get<bool>();
    if (const Json &exists = JsonReaders::member(body, "exists"); exists.is_boolean())
        return !exists.get<bool>();
    return std::nullopt;
}
} // namespace

bool RegisterRepository::isSubdomainText(const QString &subdomain)
{
    // The first and last characters are matched separately, so the shortest accepted text has two:
    // "ab" and "a-1" match, "a" and "-ab" do not.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9-]*[a-z0-9]")));
    return pattern.match(subdomain).hasMatch();
}

QCoro::Task<RegisterResult> RegisterRepository::registerTenant(QString companyName, QString email, QString name,
                                                               QString password, QString subdomain)
{
    Json body = Json::object();
    body["company_name"] = companyName.toStdString();
    body["subdomain"] = subdomain.toStdString();
    body["name"] = name.toStdString();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    // Neither the e-mail nor the password reaches a log line.
    qCInfo(lcRegisterRepository).noquote() << "RegisterRepository: signing up" << subdomain;
    try {
        QCoro::Task<HttpResponse> posting = m_services.central->post(QStringLiteral("/register"), std::move(body));
        const HttpResponse answer = co_await std::move(posting);
        if (isWellFormedSuccess(answer.body))
            co_return RegisterResult::success();
        // The request itself went through here, so the error does not prove that the shop was not
        // created.
        qCWarning(lcRegisterRepository) << "RegisterRepository: sign-up answer of an unexpected shape";
        co_return RegisterResult::error(unexpectedMessage);
    } catch (const HttpError &error) {
        qCWarning(lcRegisterRepository).noquote() << QStringLiteral("RegisterRepository: sign-up failed: %1, status %2")
                                                         .arg(QLatin1String(HttpError::kindName(error.kind())))
                                                         .arg(error.status());
        co_return RegisterResult::error(messageFor(error));
    } catch (const std::exception &error) {
        qCWarning(lcRegisterRepository).noquote() << "RegisterRepository: sign-up failed:" << error.what();
        co_return RegisterResult::error(unexpectedMessage);
    }
}

QCoro::Task<std::optional<bool>> RegisterRepository::checkSubdomain(QString subdomain)
{
    Json body = Json::object();
    body["subdomain"] = subdomain.toStdString();
    // Kept outside the try block because the probe below has to be awaited, which a catch handler
    // does not allow.
    int failedStatus = 0;
    try {
        QCoro::Task<HttpResponse> posting =
            m_services.central->post(QStringLiteral("/check-subdomain"), std::move(body));
        const HttpResponse answer = co_await std::move(posting);
        co_return availabilityIn(answer.body);
    } catch (const HttpError &error) {
        failedStatus = error.status();
    } catch (const std::exception &error) {
        qCWarning(lcRegisterRepository).noquote() << "RegisterRepository: sub-domain check failed:" << error.what();
        co_return std::nullopt;
    }
    // A rejected name counts as not available, whatever the answer's body says.
    if (failedStatus == 422)
        co_return false;
    // The central API gave no verdict, so the tenant's address is asked instead. Other statuses,
    // such as 500, end as none.
    if (failedStatus == 404) {
        QCoro::Task<std::optional<bool>> probing = probeTenantConfig(subdomain);
        co_return co_await std::move(probing);
    }
    co_return std::nullopt;
}

QString RegisterRepository::probeUrl(const DeploymentSettings &deployment, const QString &subdomain)
{
    // With the base domain "example.com" and port 8443, "shop" gives the host
    // "shop.example.com:8443". A configured probe host replaces the whole name, sub-domain
    // included, and port 0 adds no port.
    QString host = deployment.tenantProbeHost().isEmpty()
        ? subdomain + QLatin1Char('.') + deployment.serviceBaseDomain()
        : deployment.tenantProbeHost();
    if (deployment.tenantProbePort() != 0)
        host += QLatin1Char(':') + QString::number(deployment.tenantProbePort());
    return Endpoints::tenantBase(host) + QStringLiteral("/config");
}

QCoro::Task<std::optional<bool>> RegisterRepository::probeTenantConfig(QString subdomain)
{
    // The sub-domain becomes part of a host name: only a plain label is asked about.
    if (!isSubdomainText(subdomain))
        co_return std::nullopt;
    // A client of its own, apart from the central one, because the request goes to the tenant's
    // address.
    auto client = m_services.clients.makeBare(QStringLiteral("TenantProbeHttp"), 5s, 5s);
    try {
        QCoro::Task<HttpResponse> getting = client->get(probeUrl(m_services.deployment, subdomain));
        const HttpResponse answer = co_await std::move(getting);
        // The result tells whether the name is free, so a 200 from the tenant's "/config" means
        // taken and gives false.
        co_return answer.status != 200;
    } catch (const HttpError &error) {
        // A 404 or a failed connection is read as no tenant living at that address, hence free.
        // Other HTTP failures, a 500 for example, show neither and give none.
        if (error.status() == 404 || error.kind() == HttpError::Kind::ConnectionError)
            co_return true;
        co_return std::nullopt;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}
