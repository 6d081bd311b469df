#pragma once

#include "core/api/http_request.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/sync/sync_log_entry.h"

#include <nlohmann/json.hpp>
#include <optional>

struct HttpResponse;
struct SyncedEntity;

// What the push sends for a queue row and what it records about each handled row: the
// request, the batch operation, the result records reported to the server's sync log, and
// the activity-log entry made from a record. Pure functions, no I/O.
namespace SyncPushProtocol {

inline const QString batchEndpoint = QStringLiteral("/sync/batch");
inline const QString logEndpoint = QStringLiteral("/sync/log");

// Record statuses.
inline constexpr const char *success = "success";
inline constexpr const char *failed = "failed";
inline constexpr const char *conflict = "conflict";
inline constexpr const char *validationError = "validation_error";
inline constexpr const char *serverError = "server_error";

inline const QString conflictMessage = QStringLiteral("Version conflict — will retry after pull");

// The request for one row with its (resolved) payload. POST, PUT and DELETE carry the payload
// as body and the row's idempotency key; GET carries an object payload as query; any other
// method goes as POST with the body and no key.
HttpRequest requestFor(const SyncQueueData &row, const nlohmann::ordered_json &payload);
bool isPost(const QString &method);
// A POST of a "create" row: its answer names the created row's server id.
bool isCreation(const SyncQueueData &row);
// Whether requestFor() gives the row's request an idempotency key: a server that received
// it already answers a repeat as it did the first time, and applies nothing twice.
bool sendsKey(const SyncQueueData &row);
// "[type/id]", how a row is named in the log lines.
QString rowName(const SyncQueueData &row);

// One entry of the batch request's `operations`, with the row's idempotency key as
// `idempotency_key` when it has one.
nlohmann::ordered_json batchOperation(const SyncQueueData &row, nlohmann::ordered_json data);
// The batch request of `rows` (in operation order) with their `operations`. Its
// Idempotency-Key is made from the rows' keys, so the same rows sent again carry the same
// key, and other rows another.
HttpRequest batchRequest(const QList<SyncQueueData> &rows, nlohmann::ordered_json operations);

// Records of a row pushed on its own; a success names the server's id of the row as the
// row's entity places it in its answers (SyncedEntity::answerIds), else under `id`.
nlohmann::ordered_json successRecord(const SyncQueueData &row, const HttpResponse &answer, qint64 durationMs,
                                     const SyncedEntity *entity = nullptr);
nlohmann::ordered_json failureRecord(const SyncQueueData &row, const char *status, int statusCode,
                                     const std::optional<QString> &error, qint64 durationMs);
// Records of a row pushed in a batch.
nlohmann::ordered_json batchSuccessRecord(const SyncQueueData &row);
nlohmann::ordered_json batchFailureRecord(const SyncQueueData &row, const std::optional<QString> &error);

// The activity-log line of one record.
SyncLogEntry activityEntry(const nlohmann::ordered_json &record, const QDateTime &now);

// The answer body as it goes into an error text: JSON text, or a text answer as it came.
QString bodyText(const nlohmann::ordered_json &body);
// The error text of a row the server refused for good with `status` (400 to 499, or 500 to a
// request without a key); refusalStatus() reads the status back, none for another text.
QString refusalText(int status, const nlohmann::ordered_json &body);
std::optional<int> refusalStatus(const QString &errorText);
// The status of an answer naming a record the server does not hold.
inline constexpr int notFoundStatus = 404;
// A value as text: a JSON text as it is, anything else as JSON; none for null.
std::optional<QString> text(const nlohmann::ordered_json &value);
// The first of `keys` present and not null in an object; null for anything else.
const nlohmann::ordered_json *firstPresent(const nlohmann::ordered_json &object,
                                           std::initializer_list<const char *> keys);
// The server's version in a conflict answer: `server_version`, else `version`; none unless
// it is an integer.
std::optional<qint64> conflictVersion(const nlohmann::ordered_json &answer);

} // namespace SyncPushProtocol
