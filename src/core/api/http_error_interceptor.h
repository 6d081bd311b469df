#pragma once

#include "core/api/http_error.h"
#include "core/api/http_request.h"

#include <qcoro/qcorotask.h>

class HttpClient;

// The one error step of a client: it sees every failed call and either resolves it (for
// example by repeating the request through `client`) or throws the error to hand it on.
class HttpErrorInterceptor
{
public:
    virtual ~HttpErrorInterceptor() = default;
    virtual QCoro::Task<HttpResponse> onError(HttpClient &client, HttpRequest request, HttpError error) = 0;
};
