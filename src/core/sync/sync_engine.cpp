#include "core/sync/sync_engine.h"

#include "core/api/http_client.h"
#include "core/auth/auth_notifier.h"
#include "core/db/database.h"
#include "core/db/waiting_effects.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"
#include "core/utils/clock.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <array>

using nlohmann::ordered_json;
namespace protocol = SyncPushProtocol;

namespace {

constexpr int notFound = 404;
constexpr int conflict = 409;
constexpr int unauthorized = 401;
// Permanent failures are given up at once: the retry count jumps to the limit.
constexpr int permanentRetries = int(SyncQueueDao::maxRetryCount);

const QString create = QStringLiteral("create");
const QString deletion = QStringLiteral("delete");

// Creations go in a batch unless their entity says otherwise (documents that the server
// numbers and books one by one).
bool isBatchable(const SyncedEntities &entities, const SyncQueueData &row)
{
    if (row.operation != create)
        return false;
    const SyncedEntity *entity = entities.find(row.entityType);
    return !entity || entity->batchable;
}

// Thrown at a run's next step once its engine is gone: unwinds the run without touching it.
struct RunAbandoned
{
};

template <typename T> QCoro::Task<T> whileAlive(std::shared_ptr<const bool> alive, QCoro::Task<T> task)
{
    std::optional<T> value;
    try {
        value.emplace(co_await std::move(task));
    } catch (const RunAbandoned &) {
        throw;
    } catch (...) {
        if (!*alive)
            throw RunAbandoned();
        throw;
    }
    if (!*alive)
        throw RunAbandoned();
    co_return std::move(*value);
}

// A task without value as one with a value (QCoro keeps no std::monostate).
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

QCoro::Task<> whileAlive(std::shared_ptr<const bool> alive, QCoro::Task<> task)
{
    co_await whileAlive(std::move(alive), finished(std::move(task)));
}

// Started and not awaited; keeps its client alive and touches nothing else.
QCoro::Task<> postSyncLog(std::shared_ptr<HttpClient> client, ordered_json records)
{
    ordered_json body = ordered_json::object();
    body["entries"] = std::move(records);
    try {
        co_await client->post(protocol::logEndpoint, std::move(body));
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: sync report failed (non-critical):" << error.what();
    }
}

} // namespace

// What one handled row writes: its queue status and, after a success or a conflict, what
// the answer tells the entity's own row; and its result record.
struct SyncPushOutcome
{
    SyncQueueData row;
    QString status;
    std::optional<QString> error;
    int addedRetries = 0;
    SyncWriteBack::Answered answered;
    std::optional<ordered_json> record;
    // A deletion done: what it took off the device comes back until a pull says otherwise.
    bool putsBackHeld = false;
};

// The state of one run: the client it read at its start, the rows it claimed, those whose
// outcome is not written yet (put back to pending at its end), the outcomes kept for the
// next write and its result records.
struct SyncEngine::Run
{
    std::shared_ptr<HttpClient> client;
    QList<SyncQueueData> rows;
    QSet<qint64> unsettled;
    std::list<SyncPushOutcome> outcomes; // a list: settle() hands out references
    QElapsedTimer oldestOutcome;
    ordered_json records = ordered_json::array();
    bool stopped = false;     // ended early: the connection was lost or the sign-in refused
    bool unreachable = false; // a request found no server, none answered or one met a server error: retry soon
    bool waiting = false;     // a row was left waiting for a reference
    bool again = false;       // a creation settled after a row was left waiting: it may now resolve
};

namespace {

// The job that writes `outcomes`, puts `putBack` back to pending and deletes the completed
// rows created before `cutoff`, in one transaction.
std::function<void(db::Connection &)> outcomesJob(std::shared_ptr<const SyncedEntities> entities,
                                                  std::list<SyncPushOutcome> outcomes, QList<qint64> putBack,
                                                  std::optional<QDateTime> cutoff, QDateTime now)
{
    return [entities = std::move(entities), outcomes = std::move(outcomes), putBack = std::move(putBack), cutoff,
            now](db::Connection &connection) {
        connection.transaction([&](db::Connection &) {
            for (const SyncPushOutcome &outcome : outcomes) {
                const SyncQueueData &row = outcome.row;
                // Accepted before the answer writes a figure of the server's own.
                if (outcome.status == SyncQueueDao::completed)
                    waitingeffects::accept(connection, row.id);
                SyncWriteBack::writeAnswered(connection, *entities, row.entityType, row.entityId, outcome.answered,
                                             now);
                SyncQueueDao::writeOutcome(connection, row.id, outcome.status, outcome.error, outcome.addedRetries);
                if (outcome.putsBackHeld)
                    SyncQueueDao::putBackHeld(connection, row.id);
                // A change refused for good shows on its record: its lists read that row again.
                const SyncedEntity *entity = entities->find(row.entityType);
                if (outcome.status == SyncQueueDao::failed && entity && !entity->writeBack.table.empty()
                    && row.retryCount + outcome.addedRetries >= SyncQueueDao::maxRetryCount)
                    connection.notifyRowWritten(
                        QString::fromLatin1(entity->writeBack.table.data(), qsizetype(entity->writeBack.table.size())),
                        row.entityId);
            }
            SyncQueueDao::putBack(connection, putBack);
            if (cutoff)
                SyncQueueDao::clearCompleted(connection, *cutoff);
        });
    };
}

} // namespace

template <typename T> QCoro::Task<T> SyncEngine::step(QCoro::Task<T> task) const
{
    return whileAlive(m_alive, std::move(task));
}

SyncEngine::SyncEngine(Services services, QObject *parent) :
    QObject(parent),
    m_services(std::move(services)),
    m_database(&m_services.database),
    m_resolver(m_services.database, m_services.entities)
{
    Q_ASSERT_X(m_services.entities, "SyncEngine", "the synced entities are required");
    m_services.queue.setOnEnqueued([this] { onEnqueued(); });
    connectTriggers();
}

SyncEngine::~SyncEngine()
{
    *m_alive = false;
    m_services.queue.setOnEnqueued({});
    // A run cut short by the engine's end writes its kept outcomes and puts its other rows
    // back at once while the database still lives (the container closes it first); what is
    // not written then is put back by the first claim of the next start.
    if (m_run && m_database) {
        QList<qint64> putBack = m_run->unsettled.values();
        for (const Outcome &outcome : m_run->outcomes)
            putBack.removeOne(outcome.row.id);
        m_services.database.run(outcomesJob(m_services.entities, std::move(m_run->outcomes), std::move(putBack),
                                            std::nullopt, m_services.clock->now()));
    }
}

bool SyncEngine::isSignedIn() const
{
    if (!m_services.auth)
        return false;
    const AuthState &state = m_services.auth->state();
    return state.token && !state.token->isEmpty() && state.tenantDomain && !state.tenantDomain->isEmpty();
}

void SyncEngine::onEnqueued()
{
    if (m_pushing)
        m_enqueuedDuringRun = true;
    else
        pushSoonAfterEnqueue();
}

QCoro::Task<> SyncEngine::pushPending()
{
    if (m_pushing)
        co_return;
    // Without a token every request would be refused and given up; the rows wait instead.
    if (!isSignedIn()) {
        qCInfo(lcSyncEngine) << "SyncEngine: not signed in, nothing pushed";
        co_return;
    }
    m_pushing = true;
    const std::shared_ptr<const bool> alive = m_alive;
    std::exception_ptr failure;
    try {
        std::optional<AgeLimit> next = AgeLimit::GivesUp;
        while (next && isSignedIn())
            next = co_await runOnce(*next);
    } catch (const RunAbandoned &) {
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    m_pushing = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<SyncEngine::AgeLimit>> SyncEngine::runOnce(AgeLimit oneByOne)
{
    Run run;
    run.client = m_services.tenantClient();
    run.rows = co_await step(m_services.queue.claimPending());
    // Rows queued from here on are not in this claim (the queue's jobs run in order).
    m_enqueuedDuringRun = false;
    if (run.rows.isEmpty())
        co_return std::nullopt;
    qCInfo(lcSyncEngine).noquote() << "SyncEngine: pushing" << run.rows.size() << "pending items";
    for (const SyncQueueData &row : std::as_const(run.rows))
        run.unsettled.insert(row.id);
    m_run = &run;

    std::exception_ptr unexpected;
    try {
        const qsizetype batchable = std::count_if(run.rows.cbegin(), run.rows.cend(), [this](const SyncQueueData &row) {
            return isBatchable(*m_services.entities, row);
        });
        if (m_batchEnabled && batchable >= 2)
            co_await pushBatchRun(run);
        else
            co_await pushOneByOne(run, oneByOne);
        co_await writeOutcomes(run, true);
    } catch (const RunAbandoned &) {
        throw;
    } catch (...) {
        unexpected = std::current_exception();
    }
    if (unexpected) {
        // The failed write left nothing behind: every row without a written outcome goes
        // back to pending now, and the next trigger pushes it again with its key.
        try {
            co_await step(m_services.queue.putBack(run.unsettled.values()));
        } catch (const RunAbandoned &) {
            throw;
        } catch (const std::exception &error) {
            qCWarning(lcSyncEngine).noquote() << "SyncEngine: rows not put back:" << error.what();
            m_services.queue.recoverInterruptedAtNextClaim();
        }
    }
    m_run = nullptr;
    if (unexpected)
        std::rethrow_exception(unexpected);
    scheduleRetry(run.unreachable);
    if (!run.records.empty())
        reportSyncResults(run.records);
    if (run.stopped || !(m_enqueuedDuringRun || run.again))
        co_return std::nullopt;
    co_return m_enqueuedDuringRun ? AgeLimit::GivesUp : AgeLimit::Waits;
}

QCoro::Task<> SyncEngine::pushOneByOne(Run &run, AgeLimit ageLimit)
{
    for (const SyncQueueData &row : std::as_const(run.rows)) {
        if (co_await pushRow(run, row, ageLimit) == RowEnd::StopRun) {
            run.stopped = true;
            co_return;
        }
    }
}

QCoro::Task<> SyncEngine::pushBatchRun(Run &run)
{
    QList<SyncQueueData> batchable;
    QList<SyncQueueData> others;
    for (const SyncQueueData &row : std::as_const(run.rows))
        (isBatchable(*m_services.entities, row) ? batchable : others).append(row);
    if (!co_await pushBatch(run, std::move(batchable))) {
        run.stopped = true;
        co_return;
    }
    // The others go one by one, each settled as in a one-by-one run; a row waiting for a
    // reference is not given up in a batch run.
    for (const SyncQueueData &row : std::as_const(others)) {
        if (co_await pushRow(run, row, AgeLimit::Waits) == RowEnd::StopRun) {
            run.stopped = true;
            co_return;
        }
    }
}

QCoro::Task<bool> SyncEngine::pushBatch(Run &run, QList<SyncQueueData> rows)
{
    // Every payload resolved in one database job.
    QList<SyncQueueData> parsed;
    QList<std::pair<QString, ordered_json>> payloads;
    for (const SyncQueueData &row : std::as_const(rows)) {
        if (std::optional<ordered_json> payload = parsePayload(run, row)) {
            parsed.append(row);
            payloads.append({row.entityType, std::move(*payload)});
        }
    }
    QList<std::optional<ordered_json>> resolved = co_await step(m_resolver.resolveEach(std::move(payloads)));
    ordered_json operations = ordered_json::array();
    QList<SyncQueueData> sent; // by operation position
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        if (!resolved[i]) {
            leaveUnresolved(run, parsed[i], AgeLimit::Waits);
            continue;
        }
        SyncQueueData resolvedRow = parsed[i];
        resolvedRow.endpoint = endpointFor(resolvedRow, *resolved[i]);
        operations.push_back(protocol::batchOperation(resolvedRow, std::move(*resolved[i])));
        sent.append(parsed[i]);
    }
    if (sent.isEmpty())
        co_return true;

    std::optional<HttpResponse> answer;
    std::optional<HttpError> failure;
    try {
        answer = co_await step(run.client->send(protocol::batchRequest(sent, std::move(operations))));
    } catch (const HttpError &error) {
        failure = error;
    }
    // A batch that failed leaves its rows to the clean-up: pending, retry counts unchanged.
    if (failure) {
        const int status = failure->status();
        run.unreachable = run.unreachable || failure->isConnectionLost() || status >= 500;
        if (status == 404 || status == 405) {
            m_batchEnabled = false;
            qCInfo(lcSyncEngine).noquote().nospace()
                << "SyncEngine: batch API not available (" << status << "), falling back";
        } else if (status == unauthorized) {
            qCWarning(lcSyncEngine) << "SyncEngine: batch refused with 401 after the token renewal, ending the push";
            co_return false;
        } else if (failure->isSignInNotRenewed()) {
            // Every further row would need the same renewal; the retry renews again.
            qCWarning(lcSyncEngine) << "SyncEngine: the sign-in was not renewed, ending the push";
            co_return false;
        } else {
            qCWarning(lcSyncEngine) << "SyncEngine: batch push failed:" << failure->what();
        }
        co_return true;
    }

    const ordered_json &body = answer->body;
    const auto results = body.is_object() ? body.find("results") : body.end();
    const bool hasResults = body.is_object() && results != body.end() && results->is_array();
    const qsizetype resultCount = hasResults ? qsizetype(results->size()) : 0;
    for (qsizetype j = 0; j < resultCount && j < sent.size(); ++j) {
        const ordered_json &result = (*results)[size_t(j)];
        if (!result.is_object())
            continue;
        const SyncQueueData &row = sent.at(j);
        const auto success = result.find("success");
        if (success != result.end() && success->is_boolean() && success->get<bool>()) {
            Outcome &outcome = settle(run, row, SyncQueueDao::completed);
            outcome.answered = {.synced = true, .creationAnswer = result};
            run.again = run.again || run.waiting;
            addRecord(run, outcome, protocol::batchSuccessRecord(row));
        } else {
            const auto error = result.find("error");
            const std::optional<QString> text = error == result.end() ? std::nullopt : protocol::text(*error);
            addRecord(run, settle(run, row, SyncQueueDao::failed, text, 1), protocol::batchFailureRecord(row, text));
        }
    }
    qCInfo(lcSyncEngine).noquote() << "SyncEngine: batch pushed" << sent.size() << "items";
    // The batch answer is written at once: the rows after it may take long.
    co_await writeOutcomes(run, false);
    co_return true;
}

QCoro::Task<SyncEngine::RowEnd> SyncEngine::pushRow(Run &run, SyncQueueData row, AgeLimit ageLimit)
{
    QElapsedTimer started;
    started.start();
    std::optional<ordered_json> payload = co_await preparePayload(run, row, ageLimit);
    if (!payload)
        co_return RowEnd::Next;
    row.endpoint = endpointFor(row, *payload);

    std::optional<HttpResponse> answer;
    std::optional<HttpError> failure;
    try {
        answer = co_await step(run.client->send(protocol::requestFor(row, *payload)));
    } catch (const HttpError &error) {
        failure = error;
    }
    const RowEnd end = failure ? settleFailure(run, row, *failure, started.elapsed()) : RowEnd::Next;
    if (!failure)
        settleSuccess(run, row, *answer, started.elapsed());
    co_await writeIfDue(run, row);
    co_return end;
}

QCoro::Task<std::optional<ordered_json>> SyncEngine::preparePayload(Run &run, SyncQueueData row, AgeLimit ageLimit)
{
    std::optional<ordered_json> payload = parsePayload(run, row);
    if (!payload || !payload->is_object())
        co_return payload;
    std::optional<ordered_json> resolved = co_await step(m_resolver.resolve(row.entityType, *payload));
    // What it waits for may be a creation this run has sent whose server id is not written
    // yet (a change queued before its creation was answered): written now, it is looked up again.
    const bool creationUnwritten = std::any_of(run.outcomes.cbegin(), run.outcomes.cend(), [](const Outcome &outcome) {
        return outcome.answered.creationAnswer.has_value();
    });
    if (!resolved && creationUnwritten) {
        co_await writeOutcomes(run, false);
        resolved = co_await step(m_resolver.resolve(row.entityType, std::move(*payload)));
    }
    if (!resolved)
        leaveUnresolved(run, row, ageLimit);
    co_return resolved;
}

QString SyncEngine::endpointFor(const SyncQueueData &row, const ordered_json &resolved) const
{
    return PayloadIdResolver::endpointFor(*m_services.entities, row.entityType, row.endpoint, row.payload, resolved);
}

std::optional<ordered_json> SyncEngine::parsePayload(Run &run, const SyncQueueData &row)
{
    ordered_json payload = ordered_json::parse(row.payload.toStdString(), nullptr, false);
    if (!payload.is_discarded())
        return payload;
    // A payload that is not JSON can never be sent; it is given up instead of ending every
    // later run at the same row.
    qCWarning(lcSyncEngine).noquote() << "SyncEngine: payload of" << protocol::rowName(row)
                                      << "is not JSON, marking as failed";
    const QString error = QStringLiteral("Invalid payload: not JSON");
    addRecord(run, settle(run, row, SyncQueueDao::failed, error, permanentRetries),
              protocol::failureRecord(row, protocol::validationError, 0, error, 0));
    return std::nullopt;
}

void SyncEngine::leaveUnresolved(Run &run, const SyncQueueData &row, AgeLimit ageLimit)
{
    const qint64 age = m_services.clock->nowSeconds() - row.createdAt.toSecsSinceEpoch();
    if (ageLimit == AgeLimit::Waits || age <= unresolvedWaitSeconds) {
        qCInfo(lcSyncEngine).noquote().nospace() << "SyncEngine: skip " << protocol::rowName(row)
                                                 << " — unresolved FK, leaving pending (age: " << age / 60 << "m)";
        run.waiting = true;
        return;
    }
    qCWarning(lcSyncEngine).noquote().nospace()
        << "SyncEngine: FK timeout " << protocol::rowName(row) << " — stuck >24h, marking as permanently failed";
    settle(run, row, SyncQueueDao::failed, unresolvedTimeoutError, permanentRetries);
}

void SyncEngine::settleSuccess(Run &run, const SyncQueueData &row, const HttpResponse &answer, qint64 durationMs)
{
    qCInfo(lcSyncEngine).noquote() << "SyncEngine: push OK" << protocol::rowName(row) << answer.status;
    Outcome &outcome = settle(run, row, SyncQueueDao::completed);
    outcome.answered = SyncWriteBack::success(*m_services.entities, row.entityType, row.entityId,
                                              protocol::isCreation(row), answer.body);
    run.again = run.again || (run.waiting && outcome.answered.creationAnswer.has_value());
    addRecord(run, outcome,
              protocol::successRecord(row, answer, durationMs, m_services.entities->find(row.entityType)));
}

SyncEngine::RowEnd SyncEngine::settleFailure(Run &run, const SyncQueueData &row, const HttpError &error,
                                             qint64 durationMs)
{
    // No answer came, so the server may or may not have applied the row: it goes again
    // later with the same idempotency key, and so do the rows after it.
    if (error.isConnectionLost()) {
        qCWarning(lcSyncEngine).noquote()
            << (error.isSignInNotRenewed() ? "SyncEngine: sign-in not renewed at" : "SyncEngine: connection lost at")
            << protocol::rowName(row) << "— ending the push";
        settle(run, row, SyncQueueDao::pending);
        run.unreachable = true;
        return RowEnd::StopRun;
    }
    const int status = error.status();
    // The client has already tried to renew the token; the sign-in is gone or refused, and
    // every further row would be refused the same way.
    if (status == unauthorized) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: 401 at" << protocol::rowName(row) << "— ending the push";
        settle(run, row, SyncQueueDao::pending);
        return RowEnd::StopRun;
    }
    // The answer body stays out of the log (it may name a customer); it is kept in the
    // row's error text.
    qCWarning(lcSyncEngine).noquote() << "SyncEngine: push ERROR" << protocol::rowName(row) << status << error.what();

    if (status == conflict) {
        Outcome &outcome = settle(run, row, SyncQueueDao::pending);
        outcome.answered.version = protocol::conflictVersion(error.body());
        if (outcome.answered.version) {
            qCInfo(lcSyncEngine).noquote()
                << "SyncEngine: 409 conflict" << protocol::rowName(row) << "— updating local version to"
                << *outcome.answered.version << ", will retry";
        } else {
            qCInfo(lcSyncEngine).noquote()
                << "SyncEngine: 409 conflict" << protocol::rowName(row) << "— no version in response, scheduling pull";
        }
        scheduleConflictPull();
        addRecord(run, outcome,
                  protocol::failureRecord(row, protocol::conflict, status, protocol::conflictMessage, durationMs));
        return RowEnd::Next;
    }
    // A deletion the server does not find is done, as asked, but a 404 may have another
    // reason: what it took off comes back, and the record's existence follows the server's
    // lists at the next pull (its deletions, whatever sync runs), like any other figure.
    if (status == notFound && row.operation == deletion) {
        qCInfo(lcSyncEngine).noquote()
            << "SyncEngine:" << protocol::rowName(row)
            << "was not on the server: the deletion is done, the next pull settles the record";
        Outcome &outcome = settle(run, row, SyncQueueDao::completed);
        outcome.answered = {.synced = true};
        outcome.putsBackHeld = true;
        addRecord(run, outcome, protocol::successRecord(row, HttpResponse{.status = status}, durationMs));
        return RowEnd::Next;
    }
    // A request under an idempotency key is safe to repeat, so a server error is never final
    // for it: the row goes again after the back-off until its retries run out. A 500 to a
    // request without a key may have been applied, and is given up.
    if ((status >= 400 && status <= 499) || (status == 500 && !protocol::sendsKey(row))) {
        const QString text = protocol::refusalText(status, error.body());
        addRecord(run, settle(run, row, SyncQueueDao::failed, text, permanentRetries),
                  protocol::failureRecord(row, protocol::validationError, status, text, durationMs));
        return RowEnd::Next;
    }
    const QString text = error.messageEn();
    run.unreachable = true;
    addRecord(run, settle(run, row, SyncQueueDao::failed, text, 1),
              protocol::failureRecord(row, protocol::serverError, status, text, durationMs));
    return RowEnd::Next;
}

SyncEngine::Outcome &SyncEngine::settle(Run &run, const SyncQueueData &row, QString status,
                                        std::optional<QString> error, int addedRetries)
{
    if (run.outcomes.empty())
        run.oldestOutcome.start();
    run.outcomes.push_back(Outcome{.row = row,
                                   .status = std::move(status),
                                   .error = std::move(error),
                                   .addedRetries = addedRetries,
                                   .answered = {},
                                   .record = std::nullopt});
    return run.outcomes.back();
}

void SyncEngine::addRecord(Run &run, Outcome &outcome, ordered_json record)
{
    outcome.record = record;
    run.records.push_back(std::move(record));
}

QCoro::Task<> SyncEngine::writeIfDue(Run &run, const SyncQueueData &row)
{
    if (!protocol::sendsKey(row) || (!run.outcomes.empty() && run.oldestOutcome.elapsed() >= settleIntervalMs))
        co_await writeOutcomes(run, false);
}

QCoro::Task<> SyncEngine::writeOutcomes(Run &run, bool runEnds)
{
    if (run.outcomes.empty() && !runEnds)
        co_return;
    // Taken out of the run: an engine that goes during the write leaves them to the write
    // (the jobs run in order), and puts back only the rows still in progress after it.
    std::list<Outcome> outcomes = std::exchange(run.outcomes, {});
    QList<qint64> written;
    QList<SyncLogEntry> activity;
    for (const Outcome &outcome : outcomes) {
        written.append(outcome.row.id);
        if (outcome.record)
            activity.append(protocol::activityEntry(*outcome.record, m_services.clock->now()));
    }
    QList<qint64> putBack;
    if (runEnds) {
        for (const qint64 id : std::as_const(run.unsettled)) {
            if (!written.contains(id))
                putBack.append(id);
        }
    }
    const std::optional<QDateTime> cutoff =
        runEnds ? std::optional(m_services.queue.completedCutoff()) : std::optional<QDateTime>();
    QCoro::Task<> write = m_services.database.run(
        outcomesJob(m_services.entities, std::move(outcomes), putBack, cutoff, m_services.clock->now()));
    co_await step(std::move(write));
    for (const qint64 id : std::as_const(written))
        run.unsettled.remove(id);
    for (const qint64 id : std::as_const(putBack))
        run.unsettled.remove(id);
    for (const SyncLogEntry &entry : std::as_const(activity))
        m_services.activity.add(entry);
}

void SyncEngine::reportSyncResults(const ordered_json &records)
{
    try {
        postSyncLog(m_services.tenantClient(), records);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote() << "SyncEngine: sync report error (non-critical):" << error.what();
    }
}

void SyncEngine::scheduleConflictPull()
{
    if (!m_conflictPull)
        return;
    QTimer::singleShot(0, this, [this] {
        try {
            m_conflictPull();
        } catch (const std::exception &error) {
            qCWarning(lcSyncEngine) << "SyncEngine: pull after a conflict failed:" << error.what();
        }
    });
}
