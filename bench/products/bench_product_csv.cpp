// Exports 100,000 products to a CSV file and imports a file of 10,000 rows (each row naming
// one of 20 categories, 10 brands and 5 units), and prints rows per second for each.
// Run: build/bench/products/bench_product_csv [export count] [import count]

#include "../bench_environment.h"
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/products/data/product_export_service.h"
#include "features/products/data/product_import_service.h"
#include "features/products/products_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// Fills the table in one transaction. Values follow from the index: product 1234 gets id p001234,
// code 6291041501234, selling price 234.25, purchase price 34 and quantity 34.
void addProducts(AppDatabase &db, int count)
{
    waitForTask(db.transaction([&db, count](db::Connection &connection) {
        for (int i = 0; i < count; ++i) {
            connection.into(db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')),
                                                   .name = QStringLiteral("Product %1").arg(i, 6, 10, QLatin1Char('0')),
                                                   .code = QStringLiteral("%1").arg(6291041500000LL + i),
                                                   .sellingPrice = double(i % 500) + 0.25,
                                                   .purchasePrice = double(i % 300),
                                                   .quantity = double(i % 40)}));
        }
    }));
}

// Writes the CSV to be imported and returns its path. Row 1234 sells at 234.5 and names Category
// 14, Brand 4 and Unit 4; the Arabic name is left empty.
QString importFile(const QString &dir, int rows)
{
    // The header has no line break of its own: each row brings one in front, so the file does not
    // end in an empty line. Its twelve columns must keep the order of the row format below.
    QByteArray text("Code,Name (EN),Name (AR),Selling Price,Purchase Price,Quantity,Tax%,Discount,Discount Type,"
                    "Category,Brand,Unit");
    for (int i = 0; i < rows; ++i) {
        // Codes start 100,000,000 above those of addProducts, so imported rows do not share a code
        // with the seeded ones unless the export count exceeds that.
        text += QStringLiteral("\r\n%1,Imported %2,,%3,%4,%5,5,0,flat,Category %6,Brand %7,Unit %8")
                    .arg(6291041600000LL + i)
                    .arg(i)
                    .arg(i % 500 + 0.5)
                    .arg(i % 300)
                    .arg(i % 40)
                    .arg(i % 20)
                    .arg(i % 10)
                    .arg(i % 5)
                    .toUtf8();
    }
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("bench-import.csv"));
    QFile file(path);
    // A short write counts as failure too, since a cut file would spoil the row count. The file is
    // closed when the function returns, so its buffered bytes are written out before the import
    // opens it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Exports first and imports second into the same database, so the import runs against a table that
// already holds the exported products.
int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    const int exportCount = argc > 1 ? QByteArray(argv[1]).toInt() : 100'000;
    const int importCount = argc > 2 ? QByteArray(argv[2]).toInt() : 10'000;

    TestScope test;
    ProductsModule &products = test.scope().module<ProductsModule>();
    addProducts(test.scope().appDatabase(), exportCount);

    QElapsedTimer timer;
    timer.start();
    const ProductExportResult exported = waitForTask(products.exportService().exportToCsv());
    // Read before the line is printed, so looking up the file's size is not timed.
    const double exportSeconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("export: %lld products in %.3f s, %.0f rows/s (%lld bytes)\n",
                static_cast<long long>(exported.productCount), exportSeconds, exported.productCount / exportSeconds,
                static_cast<long long>(QFileInfo(exported.path).size()));

    // The file is built before the timer restarts, which leaves only the import itself in the
    // measured time.
    const QString path = importFile(test.documentsDir(), importCount);
    timer.restart();
    const ProductImportResult imported = waitForTask(products.importService().importFromCsv(path, {}));
    const double importSeconds = double(timer.nsecsElapsed()) / 1e9;
    // The rate counts the rows of the file, not the products created.
    std::printf("import: %lld products (%lld errors) in %.3f s, %.0f rows/s\n",
                static_cast<long long>(imported.createdCount), static_cast<long long>(imported.errorCount),
                importSeconds, importCount / importSeconds);
    // Exit code 0 needs every row created and no errors, so a script can tell a failed import from
    // a slow one.
    return imported.errorCount == 0 && imported.createdCount == importCount ? 0 : 1;
}
