#pragma once

#include "core/sync/sync_error_info.h"

#include <QString>

// Turns an HTTP status and the server's answer into a short bilingual explanation, and
// names operations for the sync log (the entities name themselves: SyncedEntities::labelEn).
// Pure functions; never fails.
class SyncErrorClassifier
{
public:
    // `statusCode` 0 or -1 stands for a request that got no HTTP answer.
    static SyncErrorInfo classify(int statusCode, const QString &body);

    // The server's own message in an answer: the `message` member of a JSON error (read
    // without parsing, so cut answers work too), or a short answer as a whole.
    static QString extractMessage(const QString &body);

    // Unknown operations give their own text.
    static QString operationNameEn(const QString &operation);
    static QString operationNameAr(const QString &operation);
};
