// A product import whose process ends part-way, as a crash or a power cut would end it: no
// rollback, no clean-up. The process ends with status 3 inside the transaction that stores
// the product named "Row 600", right after its row and before its queue row. It prints the
// documents folder (a temporary folder under TMPDIR, left behind) before it imports.
// Run by tst_product_csv: product_import_cut_short <file>

#include "features/products/data/product_import_service.h"
#include "features/products/products_module.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

// SQL function end_process(): ends the process at once.
void endProcess(sqlite3_context *, int, sqlite3_value **)
{
    std::_Exit(3);
}

// Run by SQLite for every connection the process opens.
int addEndProcess(sqlite3 *connection, const char **, const sqlite3_api_routines *)
{
    return sqlite3_create_function(connection, "end_process", 0, SQLITE_UTF8, nullptr, &endProcess, nullptr, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&addEndProcess));
    TestScope test;
    std::printf("%s\n", qPrintable(test.documentsDir()));
    std::fflush(stdout);
    AppDatabase &db = test.scope().appDatabase();
    waitForTask(db.customStatement(QStringLiteral("CREATE TEMP TRIGGER end_import AFTER INSERT ON main.products "
                                                  "WHEN NEW.name = 'Row 600' BEGIN SELECT end_process(); END")));
    waitForTask(test.scope().module<ProductsModule>().importService().importFromCsv(QString::fromLocal8Bit(argv[1])));
    return 0;
}
