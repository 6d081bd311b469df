/*
 * Writes brands to the local database and queues the matching server call in the same transaction,
 * so a local change and its queued request are stored together or not at all. The create overloads
 * all end in the static one, and selectAll builds the query for the list of active brands.
 */
#include "features/brands/data/brand_repository.h"

#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <QUuid>

namespace {

constexpr queuedrecord::Route createRoute{"create", "/brand/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/brand/update", "POST"};
constexpr queuedrecord::Route deleteRoute{"delete", "/brand/delete", "DELETE"};

const BrandsTable &brands()
{
    return BrandsTable::instance();
}

} // namespace

BrandRepository::BrandRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QString BrandRepository::create(db::Connection &connection, const QString &name,
                                const std::optional<QString> &nameAr) const
{
    // For callers already inside a transaction: the row and the queue entry join theirs.
    return create(connection, m_queue, *m_clock, name, nameAr);
}

QString BrandRepository::create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                                const QString &name, const std::optional<QString> &nameAr)
{
    // The id is made on the device, so a brand can be used before the server knows it; the payload
    // sends it as `local_id`.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    connection.into(brands()).insert(
        BrandsCompanion::insert({.id = id, .name = name, .nameAr = nameAr, .createdAt = clock.now()}));
    PayloadWriter payload;
    payload.text("local_id", id).text("name", name).text("name_ar", nameAr);
    queuedrecord::enqueue(queue, connection, entityType, id, createRoute, payload.toText());
    return id;
}

QCoro::Task<QString> BrandRepository::create(QString name, std::optional<QString> nameAr)
{
    // Captures the queue pointer and a shared clock instead of `this`, so the job does not depend
    // on this repository staying alive, though the queue must outlive it.
    return m_database.transaction([queue = &m_queue, clock = m_clock, name = std::move(name),
                                   nameAr = std::move(nameAr)](db::Connection &connection) {
        return create(connection, *queue, *clock, name, nameAr);
    });
}

QCoro::Task<> BrandRepository::update(QString id, QString name, std::optional<QString> nameAr)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id), name = std::move(name),
                                   nameAr = std::move(nameAr)](db::Connection &connection) {
        BrandsCompanion row;
        row.name = name;
        // Without an Arabic name the field is left out of the update, so passing none does not
        // erase a stored one.
        if (nameAr)
            row.nameAr = *nameAr;
        row.synced = false;
        queuedrecord::updateExisting(connection, brands(), id, row);
        // Read back after the update so that the payload carries the row's resulting values: if
        // only the name was given, `name_ar` is sent as stored. When no row has this id, the
        // arguments are sent instead.
        const std::optional<Brand> stored = queuedrecord::rowById(connection, brands(), id);
        PayloadWriter payload;
        payload.text("id", queuedrecord::payloadId(stored, id))
            .text("name", stored ? stored->name : name)
            .text("name_ar", stored ? stored->nameAr : nameAr);
        queuedrecord::enqueue(*queue, connection, entityType, id, updateRoute, payload.toText());
    });
}

QCoro::Task<> BrandRepository::deleteBrand(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        queuedrecord::deactivateAndQueue(*queue, connection, brands(), entityType, id, deleteRoute);
    });
}

db::SelectStatement<BrandsTable, AppDatabase> BrandRepository::selectAll(const std::optional<QString> &search)
{
    auto select = m_database.select(brands());
    select.where(brands().active.equals(true));
    // An empty search text counts as no search; otherwise a match in either the name or the Arabic
    // name is enough.
    if (search && !search->isEmpty())
        select.where(brands().name.contains(*search) || brands().nameAr.contains(*search));
    select.orderBy({brands().name.asc()});
    return select;
}
