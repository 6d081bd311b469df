#pragma once

#include "core/utils/app_error.h"

#include <QList>

class HttpError;
#include <QString>

// A pull that did not read and store the server's whole list: what it stored stays, the
// sync time stays, so the next pull asks again from the same point, and the activity log
// shows the pull as failed with this message.
class PullFailure : public AppError
{
public:
    // An item the pull could not store, and why.
    struct SkippedItem
    {
        QString serverId;
        QString reason;
    };

    // A request whose failure the pull keeps to itself: told as this pull's failure, never
    // as the lost connection or rate limit that ends or holds the whole run.
    static PullFailure requestFailed(const QString &path, const HttpError &error);
    // A page whose body holds no list (an HTML page, truncated JSON).
    static PullFailure unreadablePage(const QString &path, int page);
    // Paging ended before the list was read whole: the server repeated a page, or listed
    // fewer items than its total.
    static PullFailure incompleteList(const QString &path, qsizetype listed, qint64 total);
    static PullFailure repeatedPage(const QString &path, int page);
    // Items left out, each named with its reason; `entityEn` and `entityAr` name one item.
    static PullFailure skippedItems(const QString &entityEn, const QString &entityAr, const QList<SkippedItem> &items);
    // Items whose server id names a record of this device other than the one they were made
    // as (their "local_id"): a server that gave out its ids again. The device keeps its own.
    static PullFailure clashes(const QStringList &serverIds);

private:
    using AppError::AppError;
};
