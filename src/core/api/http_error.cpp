/*
 * Builds the errors that failed calls throw and gives them their English and Arabic texts. An
 * error made from an answer keeps that answer and names its status; the others mostly take their
 * texts from a table by kind, which also holds the names for logs. Two factories set a flag on a
 * connection error, so a caller can tell these cases apart while isConnectionLost() still holds
 * for both.
 */
#include "core/api/http_error.h"

HttpError::HttpError(Kind kind, std::optional<HttpResponse> response, QString messageEn, QString messageAr) :
    AppError(std::move(messageEn), std::move(messageAr)),
    m_kind(kind),
    m_response(std::move(response))
{
}

HttpError HttpError::fromResponse(HttpResponse response)
{
    // Read before the answer is moved, so the texts never depend on a moved-from object; a 404
    // gives "The server answered with status 404".
    const QString status = QString::number(response.status);
    return HttpError(Kind::BadResponse, std::move(response),
                     QStringLiteral("The server answered with status %1").arg(status),
                     QStringLiteral("ردّ الخادم بالحالة %1").arg(status));
}

namespace {
struct KindText
{
    HttpError::Kind kind;
    const char *name;
    const char16_t *messageEn;
    const char16_t *messageAr;
};

// The Unknown row must stay last: textOf() returns the last row for a kind it does not find, so a
// new kind without a row reads as "unknown".
constexpr KindText kindTexts[] = {
    {HttpError::Kind::ConnectionError, "connection error", u"Could not connect to the server", u"تعذّر الاتصال بالخادم"},
    {HttpError::Kind::ConnectionTimeout, "connection time-out", u"Connecting to the server timed out",
     u"انتهت مهلة الاتصال بالخادم"},
    {HttpError::Kind::ReceiveTimeout, "receive time-out", u"The server did not answer in time",
     u"لم يردّ الخادم في الوقت المحدد"},
    {HttpError::Kind::BadCertificate, "bad certificate", u"The server's certificate is not trusted",
     u"شهادة الخادم غير موثوقة"},
    {HttpError::Kind::BadResponse, "bad response", u"The server refused the request", u"رفض الخادم الطلب"},
    {HttpError::Kind::Cancelled, "cancelled", u"The request was cancelled", u"أُلغي الطلب"},
    {HttpError::Kind::Unknown, "unknown", u"The request failed", u"فشل الطلب"},
};

const KindText &textOf(HttpError::Kind kind)
{
    for (const KindText &text : kindTexts) {
        if (text.kind == kind)
            return text;
    }
    return kindTexts[std::size(kindTexts) - 1];
}
} // namespace

HttpError HttpError::withoutResponse(Kind kind)
{
    const KindText &text = textOf(kind);
    return HttpError(kind, std::nullopt, QString::fromUtf16(text.messageEn), QString::fromUtf16(text.messageAr));
}

HttpError HttpError::hostNotFound()
{
    HttpError error = withoutResponse(Kind::ConnectionError);
    error.m_hostNotFound = true;
    return error;
}

HttpError HttpError::signInNotRenewed()
{
    // Bypasses the table, whose text for this kind says that the server could not be reached; here
    // it may have answered the renewal with a 5xx.
    HttpError error(Kind::ConnectionError, std::nullopt,
                    QStringLiteral("The sign-in could not be renewed with the server"),
                    QStringLiteral("تعذّر تجديد تسجيل الدخول لدى الخادم"));
    error.m_signInNotRenewed = true;
    return error;
}

const HttpHeaders &HttpError::headers() const
{
    // Static, so the returned reference stays valid when there is no answer to point into.
    static const HttpHeaders none;
    return m_response ? m_response->headers : none;
}

const nlohmann::ordered_json &HttpError::body() const
{
    // A default-made value is null, just like a decoded empty answer; hasResponse() tells the two
    // apart.
    static const nlohmann::ordered_json none;
    return m_response ? m_response->body : none;
}

const char *HttpError::kindName(Kind kind)
{
    return textOf(kind).name;
}
