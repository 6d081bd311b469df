#pragma once

#include "core/api/http_client.h"
#include "core/auth/auth_notifier.h"
#include "core/storage/preferences.h"
#include "core/utils/device_info.h"
#include "core/utils/make_task.h"
#include "support/fake_tenant_server.h"
#include "support/json_text.h"
#include "support/task_outcome.h"
#include "support/test_scope.h"

#include <QTest>

// A fake tenant server and a container whose deployment settings point at it and trust
// its certificate. Pauses of the clients are recorded (unscaled) and return at once.
class HttpFixture
{
public:
    // Over the files of `folder` when given (see TestScopeOptions::folder).
    explicit HttpFixture(double timeScale = 1.0, QString folder = {}) :
        pauses(std::make_shared<QList<std::chrono::milliseconds>>())
    {
        options.folder = std::move(folder);
        options.deployment = server.deployment();
        options.httpTiming.scale = timeScale;
        options.httpTiming.pauseHook = [recorded = pauses](std::chrono::milliseconds wait) {
            auto record = [recorded, wait]() -> QCoro::Task<void> {
                recorded->append(wait);
                co_return;
            };
            return makeTask(record);
        };
        reopen();
    }

    // A new container over the same files and options, as a program started again; the
    // old one closes first. Signed out: the secure store is the container's.
    void reopen()
    {
        test.reset();
        test = std::make_unique<TestScope>(options);
        DeviceInfo::init(scope().preferences());
    }

    AppScope &scope() { return test->scope(); }
    AuthNotifier &auth() { return scope().authNotifier(); }

    void signIn(const QString &token) { QVERIFY(runTask(auth().setAuth(server.domain(), token)).succeeded()); }

    FakeTenantServer server;
    std::shared_ptr<QList<std::chrono::milliseconds>> pauses;
    TestScopeOptions options;
    std::unique_ptr<TestScope> test;
};

inline std::optional<HttpError> httpErrorOf(QCoro::Task<HttpResponse> task)
{
    return runTask(std::move(task)).errorAs<HttpError>();
}

inline nlohmann::ordered_json jsonOf(const char *text)
{
    return nlohmann::ordered_json::parse(text);
}
