#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class AppDatabase;
class ServerIdLookup;
class SyncedEntities;

// Replaces the local ids a queued payload carries with the server ids of the rows they
// name, just before the payload is sent. The stored payload keeps its local ids, so every
// attempt resolves afresh.
class PayloadIdResolver
{
public:
    PayloadIdResolver(AppDatabase &database, std::shared_ptr<const SyncedEntities> entities) :
        m_database(database),
        m_entities(std::move(entities))
    {
    }

    // The payload resolved in one database job, or none when the row must wait.
    QCoro::Task<std::optional<nlohmann::ordered_json>> resolve(QString entityType, nlohmann::ordered_json payload);
    // Several rows' payloads (entity type, payload) resolved in one database job, each as
    // resolve() gives it.
    QCoro::Task<QList<std::optional<nlohmann::ordered_json>>>
    resolveEach(QList<std::pair<QString, nlohmann::ordered_json>> payloads);

    // Resolves `payload` in place: the change it follows (followsKey) first, then the own
    // `id` and the entity's own reference keys through the entity type's table, then the
    // reference keys of every registered entity (SyncedEntity::referenceKeys) at the top
    // level and in each object of `items`. False as soon as one reference has no server id
    // yet, or the followed record has a change not taken: the row must wait, and the
    // half-resolved payload is to be dropped. Anything but an object is left as is.
    static bool resolveWith(nlohmann::ordered_json &payload, const QString &entityType, const SyncedEntities &entities,
                            const ServerIdLookup &lookup);

    // The endpoint of a row whose entity names its own row in the path
    // (SyncedEntity::ownIdInPath): each path segment holding the queued payload's local
    // "id" takes the resolved payload's "id". Unchanged when the queued "id" was no local id.
    static QString resolvedPath(const QString &endpoint, const QString &queuedPayload,
                                const nlohmann::ordered_json &resolved);

    // The endpoint a queued row goes to: its own, made by resolvedPath() for an entity that
    // names its own row in the path (SyncedEntity::ownIdInPath).
    static QString endpointFor(const SyncedEntities &entities, const QString &entityType, const QString &endpoint,
                               const QString &queuedPayload, const nlohmann::ordered_json &resolved);

    // A payload's member naming the record whose changes must all have been taken by the
    // server before it goes (follows()): a change that is only true once another one was
    // taken, such as a purchase invoice's vouchers after the invoice; while that record has
    // a change waiting, refused or given up, it waits. Never sent: removed once it holds.
    static constexpr const char *followsKey = "follows";
    static nlohmann::ordered_json follows(const QString &entityType, const QString &entityId);

    // A local id is text of exactly 36 characters holding a "-"; nothing else is checked.
    static bool looksLikeLocalId(const nlohmann::ordered_json &value);

    // A server id as it goes on the wire: an integer when it is a decimal integer, else text.
    static nlohmann::ordered_json wireValue(const QString &serverId);
    // A record as a payload names it: its server id (wireValue) once it has one, else its local
    // id, which the push resolves once the record's creation has been answered.
    static nlohmann::ordered_json wireValueOr(const std::optional<QString> &serverId, const QString &localId);

private:
    AppDatabase &m_database;
    std::shared_ptr<const SyncedEntities> m_entities;
};
