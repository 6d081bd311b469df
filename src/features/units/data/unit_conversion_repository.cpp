/*
 * Stores and removes unit conversions, pairing each local change with its entry in the push queue
 * inside one database transaction, so neither can be kept without the other. The integer row id,
 * turned to text, is the entity id that ties a row to its queue entry. Deleting uses that id to
 * choose between telling the server and withdrawing a creation that was not sent.
 */
#include "features/units/data/unit_conversion_repository.h"

#include "core/db/tables/units_table.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/payload_writer.h"

namespace {

constexpr queuedrecord::Route conversionCreateRoute{"create", "/unit/conversions/store", "POST"};
constexpr queuedrecord::Route conversionDeleteRoute{"delete", "/unit/conversions/delete", "DELETE"};

const UnitConversionsTable &conversions()
{
    return UnitConversionsTable::instance();
}

} // namespace

UnitConversionRepository::UnitConversionRepository(AppDatabase &database, SyncQueueDao &queue) :
    m_database(database),
    m_queue(queue)
{
}

QCoro::Task<qint64> UnitConversionRepository::create(QString fromUnitId, QString toUnitId, double factor)
{
    // The job captures the queue's address and its own copies of the values, so it does not depend
    // on this repository object or the caller's strings.
    return m_database.transaction([queue = &m_queue, fromUnitId = std::move(fromUnitId), toUnitId = std::move(toUnitId),
                                   factor](db::Connection &connection) {
        // The insert comes first because the database assigns the row id, and the queue entry
        // needs that id.
        const qint64 id = connection.into(conversions())
                              .insert(UnitConversionsCompanion::insert(
                                  {.fromUnitId = fromUnitId, .toUnitId = toUnitId, .conversionFactor = factor}));
        const UnitsTable &units = UnitsTable::instance();
        PayloadWriter payload;
        payload.text("from_unit_id", queuedrecord::payloadId(connection, units, fromUnitId))
            .text("to_unit_id", queuedrecord::payloadId(connection, units, toUnitId))
            .number("conversion_factor", factor);
        queuedrecord::enqueue(*queue, connection, entityType, QString::number(id), conversionCreateRoute,
                              payload.toText());
        return id;
    });
}

QCoro::Task<> UnitConversionRepository::deleteConversion(qint64 id)
{
    return m_database.transaction([queue = &m_queue, id](db::Connection &connection) {
        const auto row = connection.select(conversions()).where(conversions().id.equals(id)).getSingleOrNull();
        const QString entityId = QString::number(id);
        // The server id decides the path. With one, the row is taken off and what takeOff()
        // returns travels with the queued DELETE; the row was read beforehand, so its server id is
        // still at hand for the payload.
        if (row && row->serverId) {
            const QString held = heldrows::takeOff(connection, queuedrecord::recordParts(conversions(), entityId),
                                                   heldrows::Removal::Deletes);
            queuedrecord::enqueue(*queue, connection, entityType, entityId, conversionDeleteRoute,
                                  queuedrecord::idPayload(*row->serverId), held);
            return;
        }
        // Also reached when no row has this id; the delete then matches nothing.
        connection.deleteFrom(conversions()).where(conversions().id.equals(id)).go();
        // Never reached the server: its creation must not reach it either.
        queue->withdrawUnsentCreate(connection, entityType, entityId);
    });
}

db::SelectStatement<UnitConversionsTable, AppDatabase> UnitConversionRepository::selectAll()
{
    // Gives back the statement without running it, so the caller decides how to execute it.
    auto select = m_database.select(conversions());
    select.orderBy({conversions().fromUnitId.asc()});
    return select;
}

QCoro::Task<QList<UnitConversion>> UnitConversionRepository::getForUnit(QString unitId)
{
    // Matches either side: with conversions A to B and C to A, asking for A gives both.
    return m_database.select(conversions())
        .where(conversions().fromUnitId.equals(unitId) || conversions().toUnitId.equals(unitId))
        .get();
}
