#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The list the running full pull fetches, told at each of its pages: the entity (its name
// and what the sync log calls one of its records), the items its lists brought so far and
// the server's total when the answers tell one.
struct SyncFetch
{
    QString entity;
    QString labelEn;
    QString labelAr;
    qint64 received = 0;
    std::optional<qint64> total = std::nullopt;
    // A list of this full pull has run past one page: a long pull, worth showing.
    bool manyPages = false;

    bool operator==(const SyncFetch &) const = default;
};

// How the pull of server data is going. Always published whole: a field a publication
// does not name is empty in the new value, whatever the value before held.
struct SyncState
{
    bool isSyncing = false;
    std::optional<QString> phase = std::nullopt; // the running phase's text, or the change key being pulled
    int progress = 0;                            // 0 to 100
    // The connection loss that ended the last pull, or the first of its pulls that failed.
    std::optional<QString> error = std::nullopt;
    std::optional<QDateTime> lastSyncAt = std::nullopt; // when the last pull ended; empty while one runs
    // The error is the connection loss that ended the pull: the device is offline, nothing
    // failed, and what waits is still only waiting.
    bool offline = false;

    bool operator==(const SyncState &) const = default;
};
