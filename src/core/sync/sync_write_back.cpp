#include "core/sync/sync_write_back.h"

#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/products_table.h"
#include "core/sync/sync_entity_types.h"
#include "core/sync/sync_logging.h"
#include "core/utils/clock.h"

#include <array>

using nlohmann::ordered_json;

namespace {

struct ServerIdPlace
{
    const char *key;
    const char *nestedKey = nullptr; // the id inside an object under `key`
};

constexpr std::array serverIdPlaces{
    ServerIdPlace{"id"},         ServerIdPlace{"order_id"},      ServerIdPlace{"purchase_order_id"},
    ServerIdPlace{"voucher_id"}, ServerIdPlace{"stock_take_id"}, ServerIdPlace{"stock_take", "id"},
    ServerIdPlace{"data", "id"},
};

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
    sql << QLatin1StringView(" WHERE ");
    sql.name(keyColumn);
    sql << QLatin1StringView(" = ");
    sql.parameter(key);
    connection.rawUpdate(sql.sql(), sql.arguments(), {text(table)});
}

} // namespace

SyncWriteBack::SyncWriteBack(AppDatabase &database, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_clock(std::move(clock))
{
}

QCoro::Task<> SyncWriteBack::markEntitySynced(QString entityType, QString localId)
{
    const SyncEntityTarget *target = SyncEntityTypes::find(entityType);
    if (!target) {
        qCInfo(lcSyncEngine).noquote() << "SyncEngine: markEntitySynced: unknown type" << entityType;
        return writeSafely("markEntitySynced", entityType, localId, {});
    }
    return writeSafely("markEntitySynced", entityType, localId, [target, localId](db::Connection &connection) {
        setColumn(connection, target->table, SyncEntityTypes::syncedColumn, db::toSqlValue(true),
                  SyncEntityTypes::idColumn, localId);
        if (!target->linesTable.empty())
            setColumn(connection, target->linesTable, SyncEntityTypes::syncedColumn, db::toSqlValue(true),
                      target->linesParentColumn, localId);
    });
}

QCoro::Task<> SyncWriteBack::updateLocalServerId(QString entityType, QString localId, ordered_json answer)
{
    const SyncEntityTarget *target = SyncEntityTypes::find(entityType);
    const std::optional<QString> serverId = serverIdFromAnswer(answer);
    if (!serverId || !target || !target->keepsServerId)
        return writeSafely("updateLocalServerId", entityType, localId, {});
    return writeSafely("updateLocalServerId", entityType, localId,
                       [target, entityType, localId, serverId = *serverId](db::Connection &connection) {
                           setColumn(connection, target->table, SyncEntityTypes::serverIdColumn,
                                     db::toSqlValue(serverId), SyncEntityTypes::idColumn, localId);
                           qCInfo(lcSyncEngine).noquote().nospace()
                               << "SyncEngine: saved serverId=" << serverId << " for " << entityType << "/" << localId;
                       });
}

QCoro::Task<> SyncWriteBack::updateLocalVersion(QString entityType, QString localId, qint64 version)
{
    const SyncEntityTarget *target = SyncEntityTypes::find(entityType);
    if (!target || !target->keepsVersion)
        return writeSafely("updateLocalVersion", entityType, localId, {});
    return writeSafely("updateLocalVersion", entityType, localId,
                       [target, localId, version](db::Connection &connection) {
                           setColumn(connection, target->table, SyncEntityTypes::versionColumn, db::toSqlValue(version),
                                     SyncEntityTypes::idColumn, localId);
                       });
}

QCoro::Task<> SyncWriteBack::writeStockQuantity(QString productId, double quantity)
{
    ProductsCompanion stock;
    stock.quantity = quantity;
    stock.lastSynced = m_clock->now();
    QCoro::Task<int> update =
        m_database.update(m_database.products()).where(m_database.products().id.equals(productId)).write(stock);
    co_await std::move(update);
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

std::optional<QString> SyncWriteBack::serverIdFromAnswer(const ordered_json &answer)
{
    if (!answer.is_object())
        return std::nullopt;
    for (const ServerIdPlace &place : serverIdPlaces) {
        const ordered_json *value = member(answer, place.key);
        if (value && place.nestedKey)
            value = value->is_object() ? member(*value, place.nestedKey) : nullptr;
        if (value)
            return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
    }
    return std::nullopt;
}
