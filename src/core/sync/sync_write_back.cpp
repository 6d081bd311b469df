#include "core/sync/sync_write_back.h"

#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/sync/sync_entity_types.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"

using nlohmann::ordered_json;

namespace {

using SyncEntityTypes::idColumn;
using SyncEntityTypes::serverIdColumn;
using SyncEntityTypes::syncedColumn;
using SyncEntityTypes::versionColumn;

using Target = SyncedEntity::WriteBack;

// The write-back of an entity type; none when the type is unknown or writes nothing back.
const Target *targetOf(const SyncedEntities &entities, const QString &entityType)
{
    const SyncedEntity *entity = entities.find(entityType);
    return entity && !entity->writeBack.table.empty() ? &entity->writeBack : nullptr;
}

const ordered_json *member(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

QString text(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// UPDATE table SET column = value WHERE keyColumn = key. The names come from the entity
// table, never from outside.
void setColumn(db::Connection &connection, std::string_view table, std::string_view column, db::SqlValue value,
               std::string_view keyColumn, const QString &key)
{
    db::SqlBuilder sql;
    sql << QLatin1StringView("UPDATE ");
    sql.name(table);
    sql << QLatin1StringView(" SET ");
    sql.name(column);
    sql << QLatin1StringView(" = ");
    sql.parameter(std::move(value));
    sql.whereEquals(keyColumn, key);
    connection.rawUpdate(sql.sql(), sql.arguments(), {text(table)});
}

// The record-naming columns of every table: the `*_id` columns (the queue's `entity_id`
// among them), the server's ids aside. A local id is a UUID, so a column holding one names
// that row and nothing else, whatever the table.
QList<std::pair<QString, QString>> localIdColumns(db::Connection &connection)
{
    static const QString sql =
        QStringLiteral("SELECT m.name AS tbl, p.name AS col FROM sqlite_master m JOIN pragma_table_info(m.name) p"
                       " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                       " AND p.name LIKE '%\\_id' ESCAPE '\\' AND p.name <> 'server_id'");
    QList<std::pair<QString, QString>> columns;
    for (const db::QueryRow &row : connection.rawSelect(sql, {}))
        columns.append({row.read<QString>(QStringLiteral("tbl")), row.read<QString>(QStringLiteral("col"))});
    return columns;
}

// Fills the survivor's empty columns (NULL or empty text) from the duplicate: what only the
// server's copy holds, such as a code the server gave, is kept.
void fillEmptyColumns(db::Connection &connection, const QString &table, const QString &survivor,
                      const QString &duplicate)
{
    static const QStringList kept{text(idColumn), text(serverIdColumn), text(syncedColumn)};
    QStringList sets;
    for (const db::QueryRow &row :
         connection.rawSelect(QStringLiteral("SELECT name FROM pragma_table_info(?)"), db::sqlValues(table))) {
        const QString column = row.read<QString>(QStringLiteral("name"));
        if (kept.contains(column))
            continue;
        const QString name = db::quotedName(column.toStdString());
        sets.append(
            QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = '' THEN (SELECT %1 FROM %2 WHERE id = ?2) ELSE %1 END")
                .arg(name, db::quotedName(table.toStdString())));
    }
    if (sets.isEmpty())
        return;
    connection.rawUpdate(
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ?1").arg(db::quotedName(table.toStdString()), sets.join(u", ")),
        db::sqlValues(survivor, duplicate), {table});
}

// Another local row holding the server id that `survivor` is given is the same record: the
// creation was applied, its answer lost, and a pull stored the server's row as a new local
// row before the retry got the answer. `survivor` stays, since the device's own references
// and its queued changes name it; it keeps its own values (the ones the server confirmed)
// and takes the duplicate's where its own are empty. The duplicate's lines (the rows of
// "<type>_items" naming it in "<type>_id") are the server's copies of the survivor's own
// lines and go; every other row naming the duplicate (a pulled row under a pulled
// parent, a queued edit of the pulled row, a payload naming it) names the survivor
// instead; then the duplicate goes. Nothing else holds data of the record.
void mergeDuplicates(db::Connection &connection, const Target &target, const QString &entityType,
                     const QString &survivor, const QString &serverId)
{
    const QString table = text(target.table);
    const QString quotedTable = db::quotedName(target.table);
    const QList<db::QueryRow> duplicates =
        connection.rawSelect(QStringLiteral("SELECT id FROM %1 WHERE server_id = ? AND id <> ?").arg(quotedTable),
                             db::sqlValues(serverId, survivor));
    if (duplicates.isEmpty())
        return;
    const QString linesTable = entityType + QStringLiteral("_items");
    const QString linesColumn = entityType + QStringLiteral("_id");
    const QList<std::pair<QString, QString>> columns = localIdColumns(connection);
    for (const db::QueryRow &row : duplicates) {
        const QString duplicate = row.read<QString>(QStringLiteral("id"));
        fillEmptyColumns(connection, table, survivor, duplicate);
        for (const auto &[otherTable, column] : columns) {
            const QString quotedOther = db::quotedName(otherTable.toStdString());
            const QString quotedColumn = db::quotedName(column.toStdString());
            if (otherTable == linesTable && column == linesColumn)
                connection.rawUpdate(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quotedOther, quotedColumn),
                                     db::sqlValues(duplicate), {otherTable});
            else
                connection.rawUpdate(
                    QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %2 = ?2").arg(quotedOther, quotedColumn),
                    db::sqlValues(survivor, duplicate), {otherTable});
        }
        const QString queue = text(SyncQueueSchema::name);
        connection.rawUpdate(
            QStringLiteral("UPDATE %1 SET payload = replace(payload, ?2, ?1) WHERE instr(payload, ?2) > 0")
                .arg(db::quotedName(SyncQueueSchema::name)),
            db::sqlValues(survivor, duplicate), {queue});
        connection.rawUpdate(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(quotedTable), db::sqlValues(duplicate),
                             {table});
        qCInfo(lcSyncEngine).noquote().nospace() << "SyncEngine: merged the pulled copy " << duplicate << " of "
                                                 << entityType << "/" << survivor << " (server id " << serverId << ")";
    }
}

} // namespace

void SyncWriteBack::markEntitySynced(db::Connection &connection, const SyncedEntities &entities,
                                     const QString &entityType, const QString &localId)
{
    const Target *target = targetOf(entities, entityType);
    if (!target) {
        qCInfo(lcSyncEngine).noquote() << "SyncEngine: markEntitySynced: unknown type" << entityType;
        return;
    }
    setColumn(connection, target->table, syncedColumn, db::toSqlValue(true), idColumn, localId);
    if (!target->linesTable.empty())
        setColumn(connection, target->linesTable, syncedColumn, db::toSqlValue(true), target->linesParentColumn,
                  localId);
}

void SyncWriteBack::updateLocalServerId(db::Connection &connection, const SyncedEntities &entities,
                                        const QString &entityType, const QString &localId, const ordered_json &answer)
{
    const Target *target = targetOf(entities, entityType);
    if (!target || !target->keepsServerId)
        return;
    const std::optional<QString> serverId = serverIdFromAnswer(answer, entities.find(entityType)->answerIds);
    if (!serverId)
        return;
    mergeDuplicates(connection, *target, entityType, localId, *serverId);
    setColumn(connection, target->table, serverIdColumn, db::toSqlValue(*serverId), idColumn, localId);
    qCInfo(lcSyncEngine).noquote().nospace()
        << "SyncEngine: saved serverId=" << *serverId << " for " << entityType << "/" << localId;
}

void SyncWriteBack::updateLocalVersion(db::Connection &connection, const SyncedEntities &entities,
                                       const QString &entityType, const QString &localId, qint64 version)
{
    const Target *target = targetOf(entities, entityType);
    if (target && target->keepsVersion)
        setColumn(connection, target->table, versionColumn, db::toSqlValue(version), idColumn, localId);
}

SyncWriteBack::Answered SyncWriteBack::success(const SyncedEntities &entities, const QString &entityType,
                                               const QString &localId, bool creation, const ordered_json &body)
{
    Answered answered{.synced = true};
    const SyncedEntity *entity = entities.find(entityType);
    if (entity && entity->answerWrite)
        answered.answerWrite = entity->answerWrite(localId, body);
    if (creation)
        answered.creationAnswer = body;
    return answered;
}

void SyncWriteBack::writeAnswered(db::Connection &connection, const SyncedEntities &entities, const QString &entityType,
                                  const QString &localId, const Answered &answered, const QDateTime &now)
{
    if (!answered.synced && !answered.version)
        return;
    try {
        connection.transaction([&](db::Connection &inner) {
            if (answered.synced)
                markEntitySynced(inner, entities, entityType, localId);
            if (answered.creationAnswer)
                updateLocalServerId(inner, entities, entityType, localId, *answered.creationAnswer);
            if (answered.version)
                updateLocalVersion(inner, entities, entityType, localId, *answered.version);
        });
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote().nospace()
            << "SyncEngine: write-back [" << entityType << "/" << localId << "]: " << error.what();
    }
    if (answered.answerWrite)
        answered.answerWrite(connection, now);
}

SyncWriteBack::SyncWriteBack(AppDatabase &database, std::shared_ptr<const SyncedEntities> entities) :
    m_database(database),
    m_entities(std::move(entities))
{
}

// The jobs hold their own share of the entities: they never reach back into this object.
QCoro::Task<> SyncWriteBack::markEntitySynced(QString entityType, QString localId)
{
    return writeSafely("markEntitySynced", entityType, localId,
                       [entities = m_entities, entityType, localId](db::Connection &connection) {
                           markEntitySynced(connection, *entities, entityType, localId);
                       });
}

QCoro::Task<> SyncWriteBack::updateLocalServerId(QString entityType, QString localId, ordered_json answer)
{
    return writeSafely(
        "updateLocalServerId", entityType, localId,
        [entities = m_entities, entityType, localId, answer = std::move(answer)](db::Connection &connection) {
            connection.transaction(
                [&](db::Connection &inner) { updateLocalServerId(inner, *entities, entityType, localId, answer); });
        });
}

QCoro::Task<> SyncWriteBack::updateLocalVersion(QString entityType, QString localId, qint64 version)
{
    return writeSafely("updateLocalVersion", entityType, localId,
                       [entities = m_entities, entityType, localId, version](db::Connection &connection) {
                           updateLocalVersion(connection, *entities, entityType, localId, version);
                       });
}

QCoro::Task<> SyncWriteBack::writeSafely(const char *step, QString entityType, QString localId,
                                         std::function<void(db::Connection &)> write)
{
    if (!write)
        co_return;
    try {
        QCoro::Task<> job = m_database.run(std::move(write));
        co_await std::move(job);
    } catch (const std::exception &error) {
        qCWarning(lcSyncEngine).noquote().nospace()
            << "SyncEngine: " << step << " [" << entityType << "/" << localId << "]: " << error.what();
    }
}

std::optional<QString> SyncWriteBack::serverIdFromAnswer(const ordered_json &answer,
                                                         const std::vector<SyncedEntity::AnswerId> &answerIds)
{
    if (!answer.is_object())
        return std::nullopt;
    // "id" first unless the entity places it among its own.
    const bool placesId = std::any_of(answerIds.begin(), answerIds.end(), [](const SyncedEntity::AnswerId &place) {
        return !place.nestedKey && std::string_view(place.key) == "id";
    });
    std::vector<SyncedEntity::AnswerId> places;
    if (!placesId)
        places.push_back({"id"});
    places.insert(places.end(), answerIds.begin(), answerIds.end());
    places.push_back({"data", "id"});
    for (const SyncedEntity::AnswerId &place : places) {
        const ordered_json *value = member(answer, place.key);
        if (value && place.nestedKey)
            value = value->is_object() ? member(*value, place.nestedKey) : nullptr;
        if (value)
            return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
    }
    return std::nullopt;
}

std::function<SyncedEntity::AnswerWrite(const QString &, const ordered_json &)>
SyncWriteBack::renamingWhenGone(std::string_view table, QString entityType,
                                std::vector<SyncedEntity::AnswerId> answerIds)
{
    return [table, entityType = std::move(entityType), answerIds = std::move(answerIds)](
               const QString &localId, const ordered_json &answer) -> SyncedEntity::AnswerWrite {
        const std::optional<QString> serverId = serverIdFromAnswer(answer, answerIds);
        if (!serverId || *serverId == localId)
            return {};
        return [table, entityType, localId, serverId = *serverId](db::Connection &connection, const QDateTime &) {
            db::SqlBuilder sql;
            sql << QLatin1StringView("SELECT 1 FROM ");
            sql.name(table);
            sql.whereEquals(idColumn, localId);
            if (connection.rawSelect(sql.sql(), sql.arguments()).isEmpty())
                SyncQueueDao::renameInWaitingRows(connection, entityType, localId, serverId);
        };
    };
}
