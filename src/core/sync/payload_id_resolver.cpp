/*
 * Rewrites queued payloads so that they name rows by server id, and rewrites endpoints to match.
 * resolve() and resolveEach() run resolveWith() inside a database job, with a lookup on that job's
 * connection. It stops at the first reference that cannot be resolved, and the job then gives
 * nullopt for that payload. endpointFor() comes afterwards, as it compares the queued payload with
 * the resolved one to find which id to replace in the path.
 */
#include "core/sync/payload_id_resolver.h"

#include "core/db/database.h"
#include "core/sync/connection_server_id_lookup.h"
#include "core/sync/server_id_lookup.h"
#include "core/sync/synced_entity.h"

#include <QStringList>

#include <algorithm>

using nlohmann::ordered_json;

namespace {

// How a resolved server id is written: as on the wire (an integer when it is one), or as
// the text the row holds.
enum class IdForm { Wire, Text };

// False when `object[key]` holds a local id whose row has no server id (or no table to
// find it in); anything that is not a local id stays untouched.
bool resolveKey(ordered_json &object, const char *key, std::string_view table, const ServerIdLookup &lookup,
                IdForm form = IdForm::Wire)
{
    const auto it = object.find(key);
    // A missing key, a number or a server id already in place counts as resolved, so true does not
    // mean that something was replaced.
    if (it == object.end() || !PayloadIdResolver::looksLikeLocalId(*it))
        return true;
    // A local id with no table to search must hold the row back, or the server would receive an id
    // it does not know.
    if (table.empty())
        return false;
    const std::optional<QString> serverId =
        lookup.serverId(table, QString::fromStdString(it->get_ref<const std::string &>()));
    if (!serverId)
        return false;
    *it = form == IdForm::Text ? ordered_json(serverId->toStdString()) : PayloadIdResolver::wireValue(*serverId);
    return true;
}

// The keys `keysOf` gives of each entity name its rows; the first reference without a
// server id stops the resolution.
bool resolveAll(ordered_json &object, const SyncedEntities &entities, std::vector<const char *> SyncedEntity::*keysOf,
                const ServerIdLookup &lookup)
{
    // Each key is looked up in the table of the entity that declares it, whatever entity the
    // payload itself belongs to. Keys replaced before a failure stay replaced in `object`.
    for (const SyncedEntity &entity : entities.all()) {
        for (const char *key : entity.*keysOf) {
            if (!resolveKey(object, key, entity.writeBack.table, lookup))
                return false;
        }
    }
    return true;
}

// False while the record the payload follows has a change not accepted yet; the member is
// removed otherwise (also when it names nothing readable).
bool followed(ordered_json &payload, const ServerIdLookup &lookup)
{
    const auto it = payload.find(PayloadIdResolver::followsKey);
    if (it == payload.end())
        return true;
    // An unreadable member leaves null here, fails the string test below and is erased, so it does
    // not hold the row back.
    const ordered_json type = it->is_object() ? it->value("entity_type", ordered_json()) : ordered_json();
    const ordered_json id = it->is_object() ? it->value("entity_id", ordered_json()) : ordered_json();
    if (type.is_string() && id.is_string()
        && lookup.notTaken(QString::fromStdString(type.get<std::string>()),
                           QString::fromStdString(id.get<std::string>())))
        return false;
    payload.erase(it);
    return true;
}

bool isDecimalInteger(const QString &text)
{
    // A sign alone is no number: "-" has size 1 and start 1, and is refused.
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        // isDigit() also accepts digits of other scripts, such as Arabic-Indic ones; the bound at
        // "9" leaves only ASCII digits.
        if (!text.at(i).isDigit() || text.at(i).unicode() > u'9')
            return false;
    }
    return true;
}

} // namespace

QCoro::Task<std::optional<ordered_json>> PayloadIdResolver::resolve(QString entityType, ordered_json payload)
{
    // The job owns the payload and shares the entities, so it needs nothing of the caller's while
    // it runs; `mutable` lets it resolve its copy in place.
    return m_database.run([entities = m_entities, entityType = std::move(entityType), payload = std::move(payload)](
                              db::Connection &connection) mutable -> std::optional<ordered_json> {
        if (!resolveWith(payload, entityType, *entities, ConnectionServerIdLookup(connection)))
            return std::nullopt;
        return std::move(payload);
    });
}

QCoro::Task<QList<std::optional<ordered_json>>>
PayloadIdResolver::resolveEach(QList<std::pair<QString, ordered_json>> payloads)
{
    return m_database.run([entities = m_entities, payloads = std::move(payloads)](db::Connection &connection) mutable {
        const ConnectionServerIdLookup lookup(connection);
        QList<std::optional<ordered_json>> resolved;
        for (auto &[entityType, payload] : payloads) {
            if (resolveWith(payload, entityType, *entities, lookup))
                resolved.append(std::move(payload));
            else
                resolved.append(std::nullopt);
        }
        return resolved;
    });
}

bool PayloadIdResolver::resolveWith(ordered_json &payload, const QString &entityType, const SyncedEntities &entities,
                                    const ServerIdLookup &lookup)
{
    if (!payload.is_object())
        return true;
    if (!followed(payload, lookup))
        return false;

    const SyncedEntity *own = entities.find(entityType);
    // An unknown entity, or one that keeps no server id, gets an empty table: a local "id" in its
    // payload then makes the row wait.
    const std::string_view ownTable = own && own->writeBack.keepsServerId ? own->writeBack.table : std::string_view();
    // An own id used in the path and not marked as a number stays text: "42" is sent as "42",
    // where the wire form would be the integer 42.
    const IdForm ownForm = own && own->ownIdInPath && !own->ownIdAsNumber ? IdForm::Text : IdForm::Wire;
    if (!resolveKey(payload, "id", ownTable, lookup, ownForm)
        || !resolveAll(payload, entities, &SyncedEntity::referenceKeys, lookup))
        return false;
    // These keys name other rows of the entity's own table, so they are looked up where its "id"
    // is.
    for (const char *key : own ? own->ownReferenceKeys : std::vector<const char *>()) {
        if (!resolveKey(payload, key, ownTable, lookup))
            return false;
    }

    const auto items = payload.find("items");
    if (items == payload.end() || !items->is_array())
        return true;
    for (ordered_json &item : *items) {
        // Elements that are no objects are passed over; the others use itemReferenceKeys, a
        // separate set from the top level's.
        if (item.is_object() && !resolveAll(item, entities, &SyncedEntity::itemReferenceKeys, lookup))
            return false;
    }
    return true;
}

bool PayloadIdResolver::looksLikeLocalId(const ordered_json &value)
{
    constexpr qsizetype length = 36;
    if (!value.is_string())
        return false;
    const auto &text = value.get_ref<const std::string &>();
    // UTF-8 needs at least one and at most three bytes per UTF-16 unit: skip the decoding
    // for everything that cannot be 36 units long.
    if (qsizetype(text.size()) < length || qsizetype(text.size()) > 3 * length)
        return false;
    if (text.find('-') == std::string::npos)
        return false;
    // The length is counted in UTF-16 units, not bytes: 35 Arabic letters and a "-" take 71 bytes
    // but are 36 units long, and pass.
    return QString::fromStdString(text).size() == length;
}

QString PayloadIdResolver::endpointFor(const SyncedEntities &entities, const QString &entityType,
                                       const QString &endpoint, const QString &queuedPayload,
                                       const nlohmann::ordered_json &resolved)
{
    const SyncedEntity *entity = entities.find(entityType);
    if (!entity || !entity->ownIdInPath)
        return endpoint;
    return resolvedPath(endpoint, queuedPayload, resolved);
}

QString PayloadIdResolver::resolvedPath(const QString &endpoint, const QString &queuedPayload,
                                        const ordered_json &resolved)
{
    // The stored text still holds the local id, which the resolved payload has lost. Text that
    // does not parse gives a discarded value, no object, and the endpoint stays as it is.
    const ordered_json queued = ordered_json::parse(queuedPayload.toStdString(), nullptr, false);
    if (!queued.is_object() || !resolved.is_object())
        return endpoint;
    const auto localId = queued.find("id");
    const auto serverId = resolved.find("id");
    if (localId == queued.end() || serverId == resolved.end() || !looksLikeLocalId(*localId) || *localId == *serverId)
        return endpoint;
    const QString local = QString::fromStdString(localId->get<std::string>());
    // dump() writes an integer 42 as 42 but would put quotes around a string, so text is taken by
    // its value.
    const QString server = serverId->is_string() ? QString::fromStdString(serverId->get<std::string>())
                                                 : QString::fromStdString(serverId->dump());
    // Only whole segments are compared: with server id 42, "orders/<local id>/lines" becomes
    // "orders/42/lines", while a segment that merely contains the id is kept.
    QStringList segments = endpoint.split(u'/');
    std::replace(segments.begin(), segments.end(), local, server);
    return segments.join(u'/');
}

ordered_json PayloadIdResolver::follows(const QString &entityType, const QString &entityId)
{
    return ordered_json{{"entity_type", entityType.toStdString()}, {"entity_id", entityId.toStdString()}};
}

ordered_json PayloadIdResolver::wireValueOr(const std::optional<QString> &serverId, const QString &localId)
{
    // An empty server id counts as none, so the local id is written and can still be resolved
    // later.
    return serverId && !serverId->isEmpty() ? wireValue(*serverId) : ordered_json(localId.toStdString());
}

ordered_json PayloadIdResolver::wireValue(const QString &serverId)
{
    bool fits = false;
    const qint64 number = serverId.toLongLong(&fits, 10);
    // Both tests are needed. "99999999999999999999" is decimal but overflows 64 bits, and " 42"
    // converts although it holds a space; both stay text, while "42" becomes 42.
    if (fits && isDecimalInteger(serverId))
        return std::int64_t(number);
    return serverId.toStdString();
}
