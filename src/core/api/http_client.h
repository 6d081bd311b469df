#pragma once

#include "core/api/http_error.h"
#include "core/api/http_error_interceptor.h"
#include "core/api/http_request.h"
#include "core/api/http_response.h"
#include "core/api/http_timing.h"

#include <QSslConfiguration>

#include <chrono>
#include <functional>
#include <memory>

class ConnectionSlots;
class QNetworkAccessManager;

struct HttpClientConfig
{
    QString name; // starts the client's diagnostic lines
    QString baseUrl;
    // Sent on every request in this order. Accept-Encoding is never among them: the network
    // layer adds "gzip, deflate" itself and decompresses the answer only when it did so.
    HttpHeaders defaultHeaders;
    // Read at each call, over the defaults, for what the call does not set itself: the
    // tenant client's current token.
    std::function<HttpHeaders()> liveHeaders;
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds receiveTimeout{30000};
    QSslConfiguration ssl;
    HttpTiming timing;
};

// A JSON client over one QNetworkAccessManager: base address, default headers, connect and
// receive time-outs and an optional error interceptor. A call returns the answer when its
// status is accepted and throws HttpError otherwise. Clients are shared: a running call
// keeps its client alive, so a holder may drop its reference at any time.
class HttpClient : public std::enable_shared_from_this<HttpClient>
{
public:
    static std::shared_ptr<HttpClient> create(HttpClientConfig config);
    ~HttpClient();

    void setErrorInterceptor(std::unique_ptr<HttpErrorInterceptor> interceptor);

    const QString &name() const { return m_config.name; }
    const QString &baseUrl() const { return m_config.baseUrl; }
    const HttpHeaders &defaultHeaders() const { return m_config.defaultHeaders; }
    const HttpClientConfig &config() const { return m_config; }

    QCoro::Task<HttpResponse> send(HttpRequest request);

    QCoro::Task<HttpResponse> get(QString path, QList<QPair<QString, QString>> query = {});
    QCoro::Task<HttpResponse> post(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt);
    QCoro::Task<HttpResponse> put(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt);
    QCoro::Task<HttpResponse> patch(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt);
    QCoro::Task<HttpResponse> del(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt);

private:
    explicit HttpClient(HttpClientConfig config);

    // One round trip, without the interceptor.
    QCoro::Task<HttpResponse> transfer(const HttpRequest &request);

    HttpClientConfig m_config;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ConnectionSlots> m_slots;
    std::unique_ptr<HttpErrorInterceptor> m_interceptor;
};
