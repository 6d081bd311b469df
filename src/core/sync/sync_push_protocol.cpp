/*
 * Translates between queue rows and the server's push interface. A row becomes a single request or
 * one operation of a batch, with idempotency keys so that a repeated attempt can be recognised.
 * The outcome becomes a JSON record, from which activityEntry() makes a line of the sync log.
 * Answers are read through firstPresent() and text(), which treat a missing member and a null one
 * alike. The functions keep no state between calls.
 */
#include "core/sync/sync_push_protocol.h"

#include "core/api/http_response.h"
#include "core/sync/synced_entity.h"

#include <QUuid>

using nlohmann::ordered_json;

namespace SyncPushProtocol {

namespace {

constexpr const char *idempotencyHeader = "Idempotency-Key";

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// An absent value is written as JSON null, so the member is still present in the record.
ordered_json orNull(const std::optional<QString> &value)
{
    return value ? ordered_json(utf8(*value)) : ordered_json();
}

QString textOr(const ordered_json &record, const char *key, const QString &fallback)
{
    const ordered_json *value = firstPresent(record, {key});
    return value ? text(*value).value_or(fallback) : fallback;
}

// A payload that is not an object gives an empty query, and a null member becomes an empty value.
QList<QPair<QString, QString>> queryOf(const ordered_json &payload)
{
    QList<QPair<QString, QString>> query;
    if (!payload.is_object())
        return query;
    for (const auto &[key, value] : payload.items())
        query.append({QString::fromStdString(key), text(value).value_or(QString())});
    return query;
}

// The id the server gave the pushed entity: at one of its own places, else `id`, as text.
std::optional<QString> serverEntityId(const ordered_json &answer, const SyncedEntity *entity)
{
    // The entity's places are tried in their order and the first one with a value wins. With a
    // nested key both levels must be present, or the search moves on. A null entity has no places,
    // which leaves only `id`.
    for (const SyncedEntity::AnswerId &place : entity ? entity->answerIds : std::vector<SyncedEntity::AnswerId>()) {
        const ordered_json *id = firstPresent(answer, {place.key});
        if (id && place.nestedKey)
            id = firstPresent(*id, {place.nestedKey});
        if (id)
            return text(*id);
    }
    const ordered_json *id = firstPresent(answer, {"id"});
    return id ? text(*id) : std::nullopt;
}

} // namespace

bool isPost(const QString &method)
{
    return method.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0;
}

bool isCreation(const SyncQueueData &row)
{
    return isPost(row.method) && row.operation == QLatin1String("create");
}

// GET rows and rows without a stored key send none.
bool sendsKey(const SyncQueueData &row)
{
    const QString method = row.method.toUpper();
    return !row.idempotencyKey.isEmpty()
        && (method == QLatin1String("POST") || method == QLatin1String("PUT") || method == QLatin1String("DELETE"));
}

QString rowName(const SyncQueueData &row)
{
    return QStringLiteral("[%1/%2]").arg(row.entityType, row.entityId);
}

HttpRequest requestFor(const SyncQueueData &row, const ordered_json &payload)
{
    HttpRequest request;
    request.path = row.endpoint;
    const QByteArray method = row.method.toUpper().toLatin1();
    // A GET carries its payload as query parameters and returns early, so it gets neither a body
    // nor a key.
    if (method == "GET") {
        request.method = method;
        request.query = queryOf(payload);
        return request;
    }
    const bool known = method == "POST" || method == "PUT" || method == "DELETE";
    // A method other than these three is sent as POST.
    request.method = known ? method : QByteArray("POST");
    request.body = payload;
    if (sendsKey(row))
        request.headers.append({idempotencyHeader, row.idempotencyKey.toUtf8()});
    return request;
}

ordered_json batchOperation(const SyncQueueData &row, ordered_json data)
{
    ordered_json operation{{"entity_type", utf8(row.entityType)},
                           {"operation", utf8(row.operation)},
                           {"data", std::move(data)},
                           {"local_id", utf8(row.entityId)}};
    // The member is left out, not sent empty, when the row has no key.
    if (!row.idempotencyKey.isEmpty())
        operation["idempotency_key"] = utf8(row.idempotencyKey);
    return operation;
}

HttpRequest batchRequest(const QList<SyncQueueData> &rows, ordered_json operations)
{
    // A name-based UUID: the same rows give the same key on every attempt.
    static const QUuid batchKeys = QUuid::fromString(QLatin1StringView("5f0b7c2e-9a41-4d8e-b6f3-2c1d0e9a8b71"));
    // Each row adds a line with its key and id, so keys k1 and k2 with ids 7 and 8 give "k1 7\nk2
    // 8\n". Another order or another set of rows gives a different batch key, so a retry must send
    // the same rows in the same order to be recognised.
    QByteArray keys;
    for (const SyncQueueData &row : rows)
        keys += row.idempotencyKey.toUtf8() + ' ' + QByteArray::number(row.id) + '\n';
    HttpRequest request;
    request.method = "POST";
    request.path = batchEndpoint;
    request.body = ordered_json{{"operations", std::move(operations)}};
    request.headers.append(
        {idempotencyHeader, QUuid::createUuidV5(batchKeys, keys).toString(QUuid::WithoutBraces).toLatin1()});
    return request;
}

// `entity_id` is null when the answer holds no id; the local id is recorded either way.
ordered_json successRecord(const SyncQueueData &row, const HttpResponse &answer, qint64 durationMs,
                           const SyncedEntity *entity)
{
    return {{"entity_type", utf8(row.entityType)},
            {"entity_id", orNull(serverEntityId(answer.body, entity))},
            {"local_entity_id", utf8(row.entityId)},
            {"operation", utf8(row.operation)},
            {"endpoint", utf8(row.endpoint)},
            {"http_method", utf8(row.method)},
            {"status", success},
            {"status_code", answer.status},
            {"duration_ms", durationMs}};
}

ordered_json failureRecord(const SyncQueueData &row, const char *status, int statusCode,
                           const std::optional<QString> &error, qint64 durationMs)
{
    return {{"entity_type", utf8(row.entityType)},
            {"local_entity_id", utf8(row.entityId)},
            {"operation", utf8(row.operation)},
            {"endpoint", utf8(row.endpoint)},
            {"http_method", utf8(row.method)},
            {"status", status},
            {"status_code", statusCode},
            {"error_message", orNull(error)},
            {"duration_ms", durationMs}};
}

// Batch records name the batch endpoint and POST, not the row's own endpoint and method, because
// that is how the row was sent. They carry no status code or duration.
ordered_json batchSuccessRecord(const SyncQueueData &row)
{
    return {{"entity_type", utf8(row.entityType)}, {"local_entity_id", utf8(row.entityId)}, {"status", success},
            {"operation", utf8(row.operation)},    {"endpoint", utf8(batchEndpoint)},       {"http_method", "POST"}};
}

ordered_json batchFailureRecord(const SyncQueueData &row, const std::optional<QString> &error)
{
    return {{"entity_type", utf8(row.entityType)},
            {"local_entity_id", utf8(row.entityId)},
            {"status", failed},
            {"error_message", orNull(error)},
            {"operation", utf8(row.operation)},
            {"endpoint", utf8(batchEndpoint)},
            {"http_method", "POST"}};
}

SyncLogEntry activityEntry(const ordered_json &record, const QDateTime &now)
{
    const ordered_json *error = firstPresent(record, {"error_message"});
    const ordered_json *localId = firstPresent(record, {"local_entity_id"});
    // Any status other than `success`, and a missing one, is shown as failed.
    const bool succeeded = textOr(record, "status", QString()) == QLatin1String(success);
    return SyncLogEntry{
        .entityType = textOr(record, "entity_type", QStringLiteral("unknown")),
        .operation = textOr(record, "operation", QStringLiteral("sync")),
        .direction = QStringLiteral("push"),
        .status = succeeded ? QStringLiteral("completed") : QStringLiteral("failed"),
        .timestamp = now.toLocalTime(),
        .itemCount = 0,
        .errorMessage = error ? text(*error) : std::nullopt,
        .retryCount = 0,
        .localEntityId = localId ? text(*localId) : std::nullopt,
    };
}

// A JSON string is returned without its quotes, and anything else as compact JSON, so 42 gives
// "42" and null gives "null". The replace handler substitutes invalid UTF-8, where the default one
// would throw.
QString bodyText(const ordered_json &body)
{
    if (body.is_string())
        return QString::fromStdString(body.get<std::string>());
    return QString::fromStdString(body.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

namespace {
// Written by refusalText() and searched for by refusalStatus(), so changing it makes texts written
// earlier unreadable to the latter.
const QString refusalPrefix = QStringLiteral("Server error (");
} // namespace

QString refusalText(int status, const ordered_json &body)
{
    return refusalPrefix + QString::number(status) + QStringLiteral("): ") + bodyText(body);
}

// The reverse of refusalText(): "Server error (422): ..." gives 422. A text without the prefix,
// without a closing bracket or with something other than a number between the brackets gives none.
std::optional<int> refusalStatus(const QString &errorText)
{
    if (!errorText.startsWith(refusalPrefix))
        return std::nullopt;
    const qsizetype end = errorText.indexOf(QLatin1Char(')'), refusalPrefix.size());
    bool read = false;
    const int status =
        end < 0 ? 0 : QStringView(errorText).mid(refusalPrefix.size(), end - refusalPrefix.size()).toInt(&read);
    return read ? std::optional<int>(status) : std::nullopt;
}

// Differs from bodyText() only for null, which gives no value here and not the word "null".
std::optional<QString> text(const ordered_json &value)
{
    if (value.is_null())
        return std::nullopt;
    return bodyText(value);
}

// The order of the keys is their priority. The pointer refers into `object`, so it must not be
// used after that object is changed or destroyed. Anything that is not an object gives null.
const ordered_json *firstPresent(const ordered_json &object, std::initializer_list<const char *> keys)
{
    if (!object.is_object())
        return nullptr;
    for (const char *key : keys) {
        const auto found = object.find(key);
        if (found != object.end() && !found->is_null())
            return &*found;
    }
    return nullptr;
}

// With "server_version": 7 and "version": 3 the result is 7. The first member present decides: if
// `server_version` is the text "7", the result is none and `version` is not tried.
std::optional<qint64> conflictVersion(const ordered_json &answer)
{
    const ordered_json *version = firstPresent(answer, {"server_version", "version"});
    if (!version || !version->is_number_integer())
        return std::nullopt;
    return version->get<qint64>();
}

} // namespace SyncPushProtocol
