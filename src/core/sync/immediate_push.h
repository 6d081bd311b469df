#pragma once

#include "core/api/http_error.h"
#include "core/sync/sync_queue_dao.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class ConnectivityMonitor;
class HttpClient;
class SyncedEntities;

// A recorded change sent the moment it is recorded, as the push would send its queue row,
// under the row's idempotency key. The writer commits its rows and the queue row together
// (queuedrecord::enqueueToSend: the row is in progress, so no push run takes it meanwhile),
// then calls send():
// - the payload's local ids are resolved and the request made as the push makes it; a
//   reference without a server id yet, or a device offline, leaves the row to the push;
// - a success settles the entity's own row as the push's settlement does (synced, the
//   server's id, the entity's answer write) and withdraws the queue row;
// - a refusal (a 4xx but 401, 408 and 429) runs the writer's take-back and removes the row,
//   in one transaction; without a take-back the row goes to the push, which records it;
// - anything else (no answer by the deadline, a dropped answer, a 5xx) hands the row back
//   to the push, which repeats it under the same key, so the server books it once.
// A program that ends while the request is out leaves the row in progress; the next
// start's first claim puts it back.
class ImmediatePush
{
public:
    struct Services
    {
        AppDatabase &database;
        SyncQueueDao &queue;
        ConnectivityMonitor &connectivity;
        std::function<std::shared_ptr<HttpClient>()> tenantClient;
        std::shared_ptr<const SyncedEntities> entities;
        std::shared_ptr<Clock> clock;
    };

    enum class Outcome {
        Settled, // the server took it; the row is withdrawn
        Refused, // the server refused it; the change was taken back
        Queued,  // the push sends it
    };
    struct Result
    {
        Outcome outcome = Outcome::Queued;
        std::optional<HttpResponse> answer = {}; // when settled
        // The refusal; for a queued change, the failure of a request that went out.
        std::optional<HttpError> failure = {};
    };

    // Undoes the writer's change inside the transaction that removes its row.
    using TakeBack = std::function<void(db::Connection &connection)>;
    struct Options
    {
        // How long the writer waits for the answer; none: the client's own time-outs.
        std::optional<std::chrono::milliseconds> deadline = {};
        TakeBack takeBack = {};
    };

    explicit ImmediatePush(Services services);

    // A change recorded to be sent at once (queuedrecord::enqueueToSend), handed to
    // sendCommitted() once its transaction committed.
    struct Committed
    {
        SyncQueueRequest queued;
        bool sendNow = false;
    };
    // Whether a change recorded now can be sent at once: the device has a connection. Asked
    // before the writer's transaction, so that a change recorded offline is queued for the
    // push there and then, not queued in progress and handed back by a second transaction
    // (a second durable commit) once nothing could be sent.
    QCoro::Task<bool> canSendNow();

    // `queued` is the request the writer queued with enqueueSending(), key included.
    QCoro::Task<Result> send(SyncQueueRequest queued, Options options);
    // send() for a change recorded to be sent now; one left to the push is Queued at once.
    QCoro::Task<Result> sendCommitted(Committed committed, Options options);
    QCoro::Task<Result> sendCommitted(Committed committed);

private:
    Services m_services;
};
