#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One line of the sync activity: a pushed queue row's result or one entity pull.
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

    friend bool operator==(const SyncLogEntry &, const SyncLogEntry &) = default;
};
