/*
 * Writes product CSV files into the documents folder. exportToCsv reads the rows in one database
 * run, names the file by the clock and hands both to write, which does the disk work on a pool
 * thread and turns a false result into CsvFileError. generateTemplate takes the same way with the
 * header row alone. An empty row list means no active product and ends the export before the disk
 * is touched.
 */
#include "features/products/data/product_export_service.h"

#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/utils/clock.h"
#include "core/utils/number_text.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {

// Maps id to name for active rows alone, so a product whose category, brand or unit is inactive is
// exported with that cell empty.
template <typename Tbl> QHash<QString, QString> activeNames(db::Connection &connection, const Tbl &table)
{
    QHash<QString, QString> names;
    for (const auto &row : connection.select(table).where(table.active.equals(true)).get())
        names.insert(row.id, row.name);
    return names;
}

// A product without the id and an id the map lacks both give an empty string, as QHash::value
// returns a default QString for a missing key.
QString nameOf(const QHash<QString, QString> &names, const std::optional<QString> &id)
{
    return id ? names.value(*id) : QString();
}

// The header, then one row per active product by name.
QList<QStringList> exportRows(db::Connection &connection)
{
    const ProductsTable &products = ProductsTable::instance();
    const QList<Product> rows =
        connection.select(products).where(products.active.equals(true)).orderBy({products.name.asc()}).get();
    QList<QStringList> table;
    // Returned without even the header row, since exportToCsv recognises the empty case by
    // isEmpty().
    if (rows.isEmpty())
        return table;
    // Loaded once up front, so each product costs three hash lookups and not three queries.
    const auto categories = activeNames(connection, CategoriesTable::instance());
    const auto brands = activeNames(connection, BrandsTable::instance());
    const auto units = activeNames(connection, UnitsTable::instance());
    table.reserve(rows.size() + 1);
    table.append(productcsv::headers());
    for (const Product &product : rows) {
        // The cells must stay in the order of productcsv::headers(), as columns are known by
        // position.
        table.append({
            product.code.value_or(QString()),
            product.name,
            product.nameAr.value_or(QString()),
            plainNumberText(product.sellingPrice),
            plainNumberText(product.purchasePrice),
            plainNumberText(product.quantity),
            plainNumberText(product.tax),
            plainNumberText(product.discount),
            product.discountType,
            nameOf(categories, product.categoryId),
            nameOf(brands, product.brandId),
            nameOf(units, product.unitId),
        });
    }
    return table;
}

// Runs on a pool thread: the file replaced as a whole and synced to disk, or left as it was.
bool writeFile(const QString &path, const QList<QStringList> &rows)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = productcsv::fileBytes(rows);
    // commit() is reached only after a full write. Without it QSaveFile discards its temporary
    // file, and a file already at the path keeps its content.
    return file.write(bytes) == bytes.size() && file.commit();
}

QCoro::Task<> write(QString path, QList<QStringList> rows)
{
    // The rows are moved to the pool thread, but the path is copied, because the error below still
    // names it.
    QFuture<bool> written = QtConcurrent::run(&writeFile, path, std::move(rows));
    if (!co_await written)
        throw CsvFileError(CsvFileError::Unwritable, path);
}

} // namespace

ProductExportService::ProductExportService(AppDatabase &database, QString documentsDir, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_documentsDir(std::move(documentsDir)),
    m_clock(std::move(clock))
{
}

QCoro::Task<ProductExportResult> ProductExportService::exportToCsv()
{
    // Read before the name is made, so the name's time is that of the file's writing.
    QList<QStringList> rows = co_await m_database.run(&exportRows);
    if (rows.isEmpty())
        throw NoProductsToExport();
    // The header row is not a product: 13 rows mean 12 products.
    const qint64 productCount = rows.size() - 1;
    const QString path =
        QDir(m_documentsDir).filePath(QStringLiteral("products_export_%1.csv").arg(m_clock->now().toMSecsSinceEpoch()));
    QCoro::Task<> writing = write(path, std::move(rows));
    co_await std::move(writing);
    co_return ProductExportResult{path, productCount};
}

QCoro::Task<QString> ProductExportService::generateTemplate()
{
    const QString path = QDir(m_documentsDir).filePath(templateFileName);
    // One row of twelve cells, not twelve rows.
    QCoro::Task<> writing = write(path, QList<QStringList>{productcsv::headers()});
    co_await std::move(writing);
    co_return path;
}
