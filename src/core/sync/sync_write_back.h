#pragma once

#include "core/sync/synced_entity.h"

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class SyncedEntities;
namespace db {
class Connection;
}

// Records the server's answer to a push in the pushed entity's own local row, by the
// write-back of the entity's descriptor (SyncedEntity::WriteBack). The push runs the steps that take a connection
// inside its settlement transaction; the awaited ones run one job each. The first three
// awaited steps never fail towards their caller: a database error is logged and goes no
// further.
class SyncWriteBack
{
public:
    // The steps inside a caller's job; a database error reaches the caller.
    static void markEntitySynced(db::Connection &connection, const SyncedEntities &entities, const QString &entityType,
                                 const QString &localId);
    // Where another local row already holds the server id, the two are the same record (a
    // pull stored the server's row while the creation's answer was lost): they are merged
    // into `localId`'s row, see mergeDuplicates() in the source.
    static void updateLocalServerId(db::Connection &connection, const SyncedEntities &entities,
                                    const QString &entityType, const QString &localId,
                                    const nlohmann::ordered_json &answer);
    static void updateLocalVersion(db::Connection &connection, const SyncedEntities &entities,
                                   const QString &entityType, const QString &localId, qint64 version);

    // What an answer to one pushed row writes in its entity's rows.
    struct Answered
    {
        bool synced = false;
        std::optional<nlohmann::ordered_json> creationAnswer = {};                 // holds the created row's server id
        std::function<void(db::Connection &, const QDateTime &)> answerWrite = {}; // SyncedEntity::answerWrite's
        std::optional<qint64> version = {};
    };
    // What a success writes: the synced flag, for a POST creation the server id the body
    // holds, and what the entity takes from the body (SyncedEntity::answerWrite).
    static Answered success(const SyncedEntities &entities, const QString &entityType, const QString &localId,
                            bool creation, const nlohmann::ordered_json &body);
    // Writes `answered` inside the caller's transaction, as every sender of queued rows
    // settles them: the write-back in a savepoint, whose failure is logged and leaves the
    // caller's other writes; then the entity's answer write, whose failure reaches the caller.
    static void writeAnswered(db::Connection &connection, const SyncedEntities &entities, const QString &entityType,
                              const QString &localId, const Answered &answered, const QDateTime &now);

    SyncWriteBack(AppDatabase &database, std::shared_ptr<const SyncedEntities> entities);

    // Sets `synced` on the entity's row (and on its lines where the type has them).
    QCoro::Task<> markEntitySynced(QString entityType, QString localId);
    // Stores the created row's server id found in `answer` (a decoded answer body or one
    // batch result); the synced flag is left alone.
    QCoro::Task<> updateLocalServerId(QString entityType, QString localId, nlohmann::ordered_json answer);
    // Stores the server's version after a conflict, for types whose table keeps one.
    QCoro::Task<> updateLocalVersion(QString entityType, QString localId, qint64 version);

    // The created row's server id in an answer: the first present, non-null of `id`, the
    // entity's own places (SyncedEntity::answerIds) and `data.id`, as text ("42" for 42).
    // None for anything else.
    static std::optional<QString> serverIdFromAnswer(const nlohmann::ordered_json &answer,
                                                     const std::vector<SyncedEntity::AnswerId> &answerIds = {});

    // The answer write of an entity whose record may be deleted while its creation is being
    // sent: its deletion (or change) queued then names the local id, and no row of `table` is
    // left through which the push could resolve it, so the creation's answer gives those
    // waiting rows the server's id. A record still stored is left to the push's resolution.
    static std::function<SyncedEntity::AnswerWrite(const QString &localId, const nlohmann::ordered_json &answer)>
    renamingWhenGone(std::string_view table, QString entityType, std::vector<SyncedEntity::AnswerId> answerIds = {});

private:
    // Runs one write job (none: nothing to write); a failure is logged as `step` and goes
    // no further.
    QCoro::Task<> writeSafely(const char *step, QString entityType, QString localId,
                              std::function<void(db::Connection &)> write);

    AppDatabase &m_database;
    std::shared_ptr<const SyncedEntities> m_entities;
};
