#pragma once

#include "core/db/database.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "support/wait_for_task.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// A new database file in a temporary folder with its push queue and a clock standing at
// 2026-03-05 09:00 UTC, and no container: what a class built alone is given.
struct BareDatabase
{
    QTemporaryDir folder;
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
    AppDatabase db{openConnection(folder.path())};
    SyncQueueDao queue{db, clock};

    // Runs `statement` and waits for it.
    void sql(const QString &statement)
    {
        waitForTask(db.run([statement](db::Connection &connection) { connection.execute(statement, {}); }));
    }

    // Every queue row, oldest first.
    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(queue.getAll());
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        return rows;
    }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db.select(table).get());
    }
};
