#pragma once

#include "core/db/database.h"
#include "core/db/tables/brands_table.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

// The application's writer of the `brands` table. Each write changes the row and appends
// its push-queue row in one transaction. Products that name a brand are never checked.
class BrandRepository
{
public:
    static inline const QString entityType = QStringLiteral("brand");

    BrandRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // A new active brand under a new local id; gives the id.
    QCoro::Task<QString> create(QString name, std::optional<QString> nameAr = std::nullopt);
    QString create(db::Connection &connection, const QString &name, const std::optional<QString> &nameAr) const;
    // Writes the name, and the Arabic name only when given (an absent one keeps the stored
    // value). The payload names the brand as stored after the write, so a value left out
    // travels as stored, never as null. An id that matches no row is queued all the same,
    // with what was given.
    QCoro::Task<> update(QString id, QString name, std::optional<QString> nameAr);
    // Deactivates the brand and queues its deletion.
    QCoro::Task<> deleteBrand(QString id);

    // Active brands by name, matching the search in the name or Arabic name (none or
    // empty: all).
    db::SelectStatement<BrandsTable, AppDatabase> selectAll(const std::optional<QString> &search);

private:
    // The write itself. The awaited form's job holds only these values, never this object.
    static QString create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &name,
                          const std::optional<QString> &nameAr);

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
