#pragma once

#include "core/db/database.h"
#include "core/db/tables/units_table.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

// The application's writer of the `units` table. Each write changes the row and appends
// its push-queue row in one transaction. Units are deactivated, never removed; products
// and conversions that name one are left as they are.
class UnitRepository
{
public:
    static inline const QString entityType = QStringLiteral("unit");

    UnitRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // A new active unit under a new local id; gives the id.
    QCoro::Task<QString> create(QString name, std::optional<QString> nameAr = std::nullopt,
                                std::optional<QString> shortName = std::nullopt);
    QString create(db::Connection &connection, const QString &name, const std::optional<QString> &nameAr,
                   const std::optional<QString> &shortName) const;
    // Writes the name, and the Arabic and short names only when given (an absent one keeps
    // the stored value). The payload names the unit as stored after the write, so a value
    // left out travels as stored, never as null. An id that matches no row is queued all the
    // same, with what was given.
    QCoro::Task<> update(QString id, QString name, std::optional<QString> nameAr, std::optional<QString> shortName);
    // Deactivates the unit and queues its deletion.
    QCoro::Task<> deleteUnit(QString id);

    // The unit with this local id, active or not: lines and carts keep naming a unit after
    // it was deleted.
    QCoro::Task<std::optional<Unit>> getById(QString id);
    // Active units by name, matching the search in the name or Arabic name (none or
    // empty: all).
    db::SelectStatement<UnitsTable, AppDatabase> selectAll(const std::optional<QString> &search);

private:
    // The write itself. The awaited form's job holds only these values, never this object.
    static QString create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &name,
                          const std::optional<QString> &nameAr, const std::optional<QString> &shortName);

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
