#pragma once

// What the benches' plain baselines share: statements on a bare sqlite3 handle and the page
// answers of a fake list exactly as the tenant sends them.

#include "support/fake_list_endpoints.h"

#include <QList>

#include <sqlite3.h>
#include <string>

inline void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

inline void bindText(sqlite3_stmt *statement, int index, const std::string &text)
{
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// The answers to pages 1, 2, ... of `pageSize` until `count` items are covered.
inline QList<std::string> pageBodies(const FakeListEndpoint &endpoint, int pageSize, int count)
{
    QList<std::string> pages;
    for (int page = 1; (page - 1) * pageSize < count; ++page) {
        RecordedRequest request;
        request.query = {{QStringLiteral("limit"), QString::number(pageSize)},
                         {QStringLiteral("offset"), QString::number(page)}};
        pages.append(endpoint.answerBody(request).dump());
    }
    return pages;
}
