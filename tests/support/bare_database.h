#pragma once

#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "core/l10n/locale_notifier.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "support/wait_for_task.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

// Every row of `queue`, oldest first.
inline QList<SyncQueueData> queuedRows(SyncQueueDao &queue)
{
    QList<SyncQueueData> rows = waitForTask(queue.getAll());
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    return rows;
}

// A new database file in a temporary folder with its push queue and a clock standing at
// 2026-03-05 09:00 UTC, and no container: what a class built alone is given.
struct BareDatabase
{
    QTemporaryDir folder;
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
    AppDatabase db{openConnection(folder.path()), featureManifests()};
    SyncQueueDao queue{db, clock};

    // Runs `statement` and waits for it.
    void sql(const QString &statement)
    {
        waitForTask(db.run([statement](db::Connection &connection) { connection.execute(statement, {}); }));
    }

    QList<SyncQueueData> queued() { return queuedRows(queue); }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db.select(table).get());
    }
};

// The screen's language for a class built alone: the device's language `code`, with no
// language chosen, over preferences in a temporary folder.
struct BareLanguage
{
    explicit BareLanguage(const QString &code) : locale(preferences, {code}) { }

    QTemporaryDir folder;
    Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
    LocaleNotifier locale;
};
