/*
 * Writes units to the local table and queues the matching request for the server in the same
 * transaction, so a failure undoes both. A unit is identified by a local UUID made here, which
 * also serves as the entity id of its queue entries. Creation has one static body, reached either
 * within a caller's open transaction or through the awaited form, which opens its own. Reads go
 * straight to the table, and just the list query leaves out deactivated units.
 */
#include "features/units/data/unit_repository.h"

#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <QUuid>

namespace {

constexpr queuedrecord::Route createRoute{"create", "/unit/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/unit/update", "PUT"};
constexpr queuedrecord::Route deleteRoute{"delete", "/unit/delete", "DELETE"};

const UnitsTable &units()
{
    return UnitsTable::instance();
}

} // namespace

UnitRepository::UnitRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QString UnitRepository::create(db::Connection &connection, const QString &name, const std::optional<QString> &nameAr,
                               const std::optional<QString> &shortName) const
{
    // Runs on the caller's connection, so the unit is committed or rolled back together with
    // whatever else that transaction writes.
    return create(connection, m_queue, *m_clock, name, nameAr, shortName);
}

QString UnitRepository::create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &name,
                               const std::optional<QString> &nameAr, const std::optional<QString> &shortName)
{
    // Made before the insert, so the row, the payload's local_id and the queue entry carry the
    // same id.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    connection.into(units()).insert(UnitsCompanion::insert(
        {.id = id, .name = name, .nameAr = nameAr, .shortName = shortName, .createdAt = clock.now()}));
    PayloadWriter payload;
    payload.text("local_id", id).text("name", name).text("name_ar", nameAr).text("short_name", shortName);
    queuedrecord::enqueue(queue, connection, entityType, id, createRoute, payload.toText());
    return id;
}

QCoro::Task<QString> UnitRepository::create(QString name, std::optional<QString> nameAr,
                                            std::optional<QString> shortName)
{
    // The clock is captured as a shared pointer, which keeps it alive until the job has run.
    return m_database.transaction([queue = &m_queue, clock = m_clock, name = std::move(name),
                                   nameAr = std::move(nameAr),
                                   shortName = std::move(shortName)](db::Connection &connection) {
        return create(connection, *queue, *clock, name, nameAr, shortName);
    });
}

QCoro::Task<> UnitRepository::update(QString id, QString name, std::optional<QString> nameAr,
                                     std::optional<QString> shortName)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id), name = std::move(name),
                                   nameAr = std::move(nameAr),
                                   shortName = std::move(shortName)](db::Connection &connection) {
        // Columns left unset in the companion are not written, which is how an absent Arabic or
        // short name keeps its stored value.
        UnitsCompanion row;
        row.name = name;
        if (nameAr)
            row.nameAr = *nameAr;
        if (shortName)
            row.shortName = *shortName;
        // Marks the row as holding a change the server does not have yet.
        row.synced = false;
        queuedrecord::updateExisting(connection, units(), id, row);
        // Read back after the write so the payload can carry the full unit. Renaming a unit to
        // "Box" with no short name given, where "bx" is stored, queues the name "Box" and the
        // short name "bx". Without a matching row, the arguments are sent instead.
        const std::optional<Unit> stored = queuedrecord::rowById(connection, units(), id);
        PayloadWriter payload;
        payload.text("id", queuedrecord::payloadId(stored, id))
            .text("name", stored ? stored->name : name)
            .text("name_ar", stored ? stored->nameAr : nameAr)
            .text("short_name", stored ? stored->shortName : shortName);
        queuedrecord::enqueue(*queue, connection, entityType, id, updateRoute, payload.toText());
    });
}

QCoro::Task<> UnitRepository::deleteUnit(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        queuedrecord::deactivateAndQueue(*queue, connection, units(), entityType, id, deleteRoute);
    });
}

QCoro::Task<std::optional<Unit>> UnitRepository::getById(QString id)
{
    return m_database.select(units()).where(units().id.equals(id)).getSingleOrNull();
}

db::SelectStatement<UnitsTable, AppDatabase> UnitRepository::selectAll(const std::optional<QString> &search)
{
    auto select = m_database.select(units());
    // The search condition below is added to this one, so a deactivated unit stays out even when
    // its name matches.
    select.where(units().active.equals(true));
    // The text is used as given, without trimming: a search of one space is not empty and looks
    // for names containing a space.
    if (search && !search->isEmpty())
        select.where(units().name.contains(*search) || units().nameAr.contains(*search));
    select.orderBy({units().name.asc()});
    return select;
}
