#pragma once

// What the benches' plain baselines share: statements on a bare sqlite3 handle and the page
// answers of a fake list exactly as the tenant sends them.

#include "support/fake_list_endpoints.h"

#include <QElapsedTimer>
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

// A prepared statement, finalized when it goes.
struct PreparedStatement
{
    PreparedStatement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~PreparedStatement() { sqlite3_finalize(statement); }
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Runs the bound statement and makes it ready for the next values.
    void run()
    {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }

    sqlite3_stmt *statement = nullptr;
};

// Writes each page in a transaction of its own, `write` given the page decoded; gives the
// nanoseconds from the first page's decoding to the last commit.
template <typename Write> qint64 timedPages(sqlite3 *db, const QList<std::string> &pages, Write write)
{
    QElapsedTimer timer;
    timer.start();
    for (const std::string &page : pages) {
        const nlohmann::ordered_json body = nlohmann::ordered_json::parse(page);
        exec(db, "BEGIN");
        write(body);
        exec(db, "COMMIT");
    }
    return timer.nsecsElapsed();
}
