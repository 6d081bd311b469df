/*
 * Reads and changes a test's database with plain SQL, waiting for each task so that a test can go
 * step by step.
 */
#include "support/shop_database.h"

#include "core/db/database.h"
#include "support/wait_for_task.h"

double storedStock(AppDatabase &db, const QString &product)
{
    return waitForTask(db.run([product](db::Connection &connection) {
        return connection
            .rawSelect(QStringLiteral("SELECT quantity FROM products WHERE id = ?"), db::sqlValues(product))
            .first()
            .read<double>(QStringLiteral("quantity"));
    }));
}

ShopDatabase::ShopDatabase(TestScopeOptions options) : test(std::move(options))
{
    // Reports no connection, so a test begins offline.
    test.connectivity().report({ConnectionKind::none});
}

void ShopDatabase::sql(const QString &statement)
{
    // No values are bound, so `statement` has to carry its own.
    waitForTask(db.run([statement](db::Connection &connection) { connection.execute(statement, {}); }));
}
