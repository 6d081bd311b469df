/*
 * Stands up one signed-in app container against a fake tenant server, so that a test can queue
 * changes, push them and check the outcome on both sides. A test builds a request with queued,
 * hands it to enqueue and calls push, then reads the device's side through row or rows and the
 * server's side through store or report. Each step blocks until its task has ended, so the calls
 * take effect in the order they are written.
 */
#pragma once

#include "core/auth/auth_notifier.h"
#include "core/db/database.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "support/fake_tenant_store.h"
#include "support/json_text.h"
#include "support/task_outcome.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <QUuid>

// A signed-in container whose tenant is a fake server with a write store; the clients'
// pauses return at once.
class PushFixture
{
public:
    static inline const QString token = QStringLiteral("push-token-0001");

    explicit PushFixture(double timeScale = 1.0)
    {
        TestScopeOptions options;
        options.deployment = server.deployment();
        options.httpTiming.scale = timeScale;
        options.httpTiming.pauseHook = [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; };
        test = std::make_unique<TestScope>(std::move(options));
        signIn();
    }

    AppScope &scope() { return test->scope(); }
    AppDatabase &db() { return scope().appDatabase(); }
    SyncQueueDao &queue() { return scope().syncQueueDao(); }
    SyncEngine &engine() { return scope().syncEngine(); }

    void signIn() { waitForTask(scope().authNotifier().setAuth(server.domain(), token)); }

    static QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    // Queues a row; gives its id.
    qint64 enqueue(const SyncQueueRequest &request)
    {
        waitForTask(queue().enqueue(request));
        // rows sorts by id, so the row just added, having the highest id, is the last.
        return rows().constLast().id;
    }

    // Every queue row, oldest first.
    QList<SyncQueueData> rows()
    {
        QList<SyncQueueData> all = waitForTask(queue().getAll());
        std::sort(all.begin(), all.end(), [](const SyncQueueData &a, const SyncQueueData &b) { return a.id < b.id; });
        return all;
    }

    SyncQueueData row(qint64 id)
    {
        for (const SyncQueueData &candidate : rows()) {
            if (candidate.id == id)
                return candidate;
        }
        // An unknown id gives a default row, not a failure; a test notices it by the fields.
        return {};
    }

    void push() { waitForTask(engine().pushPending()); }

    // Waits for the run's report to reach the server's sync log; gives its entries.
    nlohmann::ordered_json report(qsizetype index = 0)
    {
        // Index 1 waits for a second report. When the wait runs out, the caller gets an empty JSON
        // value.
        if (!QTest::qWaitFor([&] { return store.reports().size() > index; }))
            return {};
        return store.reports().at(index);
    }

    // The order matters: members are destroyed in reverse, so the container goes first, while the
    // server and store it talks to still exist.
    FakeTenantServer server;
    FakeTenantStore store{server};
    std::unique_ptr<TestScope> test;
};

inline SyncQueueRequest queued(const char *entityType, const QString &entityId, const char *operation,
                               const QString &endpoint, const char *method, const nlohmann::ordered_json &payload,
                               qint64 priority = 1)
{
    // The payload is stored as compact JSON text, fixed at this moment; later changes to the JSON
    // value do not reach the request.
    return SyncQueueRequest{.entityType = QString::fromLatin1(entityType),
                            .entityId = entityId,
                            .operation = QString::fromLatin1(operation),
                            .endpoint = endpoint,
                            .method = QString::fromLatin1(method),
                            .payload = QString::fromStdString(payload.dump()),
                            .priority = priority};
}
