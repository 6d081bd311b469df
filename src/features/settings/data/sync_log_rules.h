#pragma once

#include "core/db/tables/sync_queue_table.h"
#include "core/sync/sync_log_entry.h"

#include <QList>
#include <QString>

class SyncedEntities;

// How the sync log screen turns queue rows and activity entries into its two lists and
// the texts of one line. Pure functions; `arabic` picks the language of a text.
namespace SyncLogRules {

inline constexpr qsizetype recentLimit = 200;
inline constexpr int errorTextLimit = 150;

SyncLogEntry entryFromQueueRow(const SyncQueueData &row);
// The failed queue rows, in the given order (newest first).
QList<SyncLogEntry> failedEntries(const QList<SyncQueueData> &rows);
// The activity entries and the queue rows that are not failed, newest first, without the
// pulls that brought nothing and did not fail (a skipped pull stays), at most recentLimit.
QList<SyncLogEntry> recentEntries(const QList<SyncLogEntry> &activity, const QList<SyncQueueData> &rows);

QString statusLabel(const QString &status, bool arabic);
// The kind of status badge: "synced", "failed", "processing" or "pending".
QString badgeKind(const QString &status);
// "Just now", "5m ago", ... up to 7 days, then day/month/year.
QString timeAgo(const QDateTime &timestamp, const QDateTime &now, bool arabic);
// An error text holding an HTTP status of 400 or more: its explanation; any other text,
// cut at errorTextLimit characters.
QString friendlyError(const QString &errorText, bool arabic);
// Why a skipped pull brought nothing; "" for any other entry.
QString skipReason(const SyncLogEntry &entry, bool arabic);
// "Sync Product" for a pull, else "Create Product", ..., the entity named by `entities`.
QString title(const SyncLogEntry &entry, bool arabic, const SyncedEntities &entities);

} // namespace SyncLogRules
