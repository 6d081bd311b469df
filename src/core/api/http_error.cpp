#include "core/api/http_error.h"

HttpError::HttpError(Kind kind, std::optional<HttpResponse> response, QString messageEn, QString messageAr) :
    AppError(std::move(messageEn), std::move(messageAr)), m_kind(kind), m_response(std::move(response))
{
}

HttpError HttpError::fromResponse(HttpResponse response)
{
    const QString status = QString::number(response.status);
    return HttpError(Kind::BadResponse, std::move(response), QStringLiteral("The server answered with status %1").arg(status),
                     QStringLiteral("ردّ الخادم بالحالة %1").arg(status));
}

HttpError HttpError::withoutResponse(Kind kind)
{
    switch (kind) {
    case Kind::ConnectionError:
        return HttpError(kind, std::nullopt, QStringLiteral("Could not connect to the server"),
                         QStringLiteral("تعذّر الاتصال بالخادم"));
    case Kind::ConnectionTimeout:
        return HttpError(kind, std::nullopt, QStringLiteral("Connecting to the server timed out"),
                         QStringLiteral("انتهت مهلة الاتصال بالخادم"));
    case Kind::ReceiveTimeout:
        return HttpError(kind, std::nullopt, QStringLiteral("The server did not answer in time"),
                         QStringLiteral("لم يردّ الخادم في الوقت المحدد"));
    case Kind::BadCertificate:
        return HttpError(kind, std::nullopt, QStringLiteral("The server's certificate is not trusted"),
                         QStringLiteral("شهادة الخادم غير موثوقة"));
    case Kind::Cancelled:
        return HttpError(kind, std::nullopt, QStringLiteral("The request was cancelled"),
                         QStringLiteral("أُلغي الطلب"));
    case Kind::BadResponse:
    case Kind::Unknown:
        break;
    }
    return HttpError(Kind::Unknown, std::nullopt, QStringLiteral("The request failed"), QStringLiteral("فشل الطلب"));
}

const HttpHeaders &HttpError::headers() const
{
    static const HttpHeaders none;
    return m_response ? m_response->headers : none;
}

const nlohmann::ordered_json &HttpError::body() const
{
    static const nlohmann::ordered_json none;
    return m_response ? m_response->body : none;
}

const char *HttpError::kindName(Kind kind)
{
    switch (kind) {
    case Kind::ConnectionError:
        return "connection error";
    case Kind::ConnectionTimeout:
        return "connection time-out";
    case Kind::ReceiveTimeout:
        return "receive time-out";
    case Kind::BadCertificate:
        return "bad certificate";
    case Kind::BadResponse:
        return "bad response";
    case Kind::Cancelled:
        return "cancelled";
    case Kind::Unknown:
        break;
    }
    return "unknown";
}
