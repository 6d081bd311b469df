#pragma once

#include "core/db/database.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "sqlite_file.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <sqlite3.h>

#include <functional>

// Small builders and probes shared by the database tests.
namespace fixtures {

inline ProductsCompanion product(const QString &id, const QString &name = QStringLiteral("Tea"), double price = 2.5)
{
    return ProductsCompanion::insert({.id = id, .name = name, .sellingPrice = price});
}

inline CategoriesCompanion category(const QString &id, const QString &name = QStringLiteral("Drinks"))
{
    return CategoriesCompanion::insert({.id = id, .name = name});
}

inline QStringList idsOf(const QList<Product> &rows)
{
    QStringList ids;
    for (const Product &row : rows)
        ids << row.id;
    return ids;
}

inline QString databaseFile(const QString &documentsDir)
{
    return QDir(documentsDir).filePath(QStringLiteral("ledrova_pos.db"));
}

// Runs SQL on the file with a connection of its own (to prepare or inspect a file
// outside the database object).
inline void runOnFile(const QString &file, const QByteArray &sql)
{
    sqlite3 *handle = nullptr;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(handle);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

inline QStringList tablesInFile(const QString &file)
{
    QStringList names;
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        // A search index's FTS5 table and SQLite's own tables of it aside.
        const QByteArray sql = "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND "
            + SqliteFile::notOfASearchIndex + " ORDER BY rowid";
        sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return names;
}

// Waits until every job issued so far has run and its results have been published.
inline void settle(AppDatabase &db)
{
    waitForTask(db.run([](db::Connection &) {}));
    QCoreApplication::processEvents();
}

template <typename Exception, typename Task> QString failureOf(Task &&task)
{
    try {
        waitForTask(std::forward<Task>(task));
    } catch (const Exception &error) {
        return error.messageEn();
    }
    return QString();
}

} // namespace fixtures

// A change to the database: a column of data-driven tests.
Q_DECLARE_METATYPE(std::function<void(AppDatabase &)>)
