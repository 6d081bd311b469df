#pragma once

#include "core/db/database.h"
#include "core/db/tables/unit_conversions_table.h"

#include <optional>

class SyncQueueDao;

// The writer of the `unit_conversions` table: one unit of the to-unit equals the factor
// in from-units. Conversions have no update; a delete removes the row for good. Each
// write and its push-queue row are one transaction, queued under the conversion's integer
// row id, so the push can store the server's id in the row.
class UnitConversionRepository
{
public:
    static inline const QString entityType = QStringLiteral("unit_conversion");

    UnitConversionRepository(AppDatabase &database, SyncQueueDao &queue);

    // Stores the conversion (local unit ids, unchecked; a pair may repeat) and queues it
    // with each unit's server id where the unit has one; gives the new row id.
    QCoro::Task<qint64> create(QString fromUnitId, QString toUnitId, double factor);
    // Removes the row; its DELETE is queued only when the server knows it, else its unsent
    // creation is taken back from the queue.
    QCoro::Task<> deleteConversion(qint64 id);

    // Every conversion by from-unit.
    db::SelectStatement<UnitConversionsTable, AppDatabase> selectAll();
    // The conversions from and to the unit, whatever the other unit's state.
    QCoro::Task<QList<UnitConversion>> getForUnit(QString unitId);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
};
