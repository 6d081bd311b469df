// Times the upgrade of an old file holding many products to the current version.
// Usage: bench_schema_upgrade [products (100000)] [rounds (3)] [start version (7)]
// Version 7 takes the path of added columns and new tables; 6 and below also rebuild products.
#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "old_database_file.h"
#include "sqlite_file.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

// Each round builds a database file of the start version in its own temporary folder, bulk-loads
// products into it, then opens it through AppDatabase and prints how long the first query took to
// answer. A fresh folder per round is needed because an upgraded file can't be upgraded again.
// Building is timed apart from upgrading.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // toInt gives 0 for text that is not a number, so a mistyped round count runs no rounds and
    // prints nothing.
    const int products = argc > 1 ? QByteArray(argv[1]).toInt() : 100'000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
    const int startVersion = argc > 3 ? QByteArray(argv[3]).toInt() : 7;
    constexpr int chunk = 10'000;

    for (int round = 1; round <= rounds; ++round) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(AppDatabase::fileName);
        QElapsedTimer timer;
        timer.start();
        OldDatabaseFile::build(path, startVersion);
        {
            // The block closes this handle before AppDatabase opens the same file.
            SqliteFile file(path);
            const auto table = OldDatabaseFile::tablesAt(startVersion).first(); // products
            // One transaction spares SQLite a commit per insert.
            file.exec(QStringLiteral("BEGIN"));
            // Ids start at 3; 25,000 products give chunks at 3, 10003 and 20003, the last of 25003
            // - 20003 = 5,000 rows.
            for (int first = 3; first < products + 3; first += chunk)
                OldDatabaseFile::insertRows(file, table, startVersion, std::min(chunk, products + 3 - first), first);
            file.exec(QStringLiteral("COMMIT"));
        }
        const qint64 buildMs = timer.elapsed();

        AppDatabase database(openConnection(dir.path()), featureManifests());
        timer.restart();
        const int version =
            waitForTask(database.run([](db::Connection &connection) { return connection.userVersion(); }));
        const qint64 upgradeMs = timer.elapsed();
        // Counted after upgradeMs is taken, so the table scan stays out of the figure.
        const qint64 stored = waitForTask(database.run([](db::Connection &connection) {
            return connection.rawSelect(QStringLiteral("SELECT count(*) AS n FROM products"), {})
                .first()
                .read<qint64>(QStringLiteral("n"));
        }));
        std::printf("round %d: upgrade %d -> %d with %lld products: %lld ms (file built in %lld ms)\n", round,
                    startVersion, version, static_cast<long long>(stored), static_cast<long long>(upgradeMs),
                    static_cast<long long>(buildMs));
    }
    return 0;
}
