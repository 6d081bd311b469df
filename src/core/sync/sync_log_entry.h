#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One line of the sync activity: a pushed queue row's result, one entity pull, or an action
// at the counter (direction "counter": opening the cash drawer), which names its user.
struct SyncLogEntry
{
    QString entityType;
    QString operation; // the queue row's operation, or "pull"
    QString direction; // "push" or "pull"
    QString status;    // "completed", "failed" or "skipped"; a queue status for entries made from queue rows
    QDateTime timestamp;
    int itemCount = 0; // items a pull brought; 0 for pushes
    std::optional<QString> errorMessage;
    int retryCount = 0;
    std::optional<QString> localEntityId; // absent for pulls
    std::optional<QString> user = {};     // who acted at the counter

    friend bool operator==(const SyncLogEntry &, const SyncLogEntry &) = default;
};
