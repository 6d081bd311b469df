#pragma once

#include "core/db/database.h"
#include "features/products/data/product_csv_file.h"

#include <qcoro/qcorotask.h>

#include <functional>

class BrandRepository;
class CategoryRepository;
class ProductRepository;
class UnitRepository;

// Creates a product for each valid row of a product CSV file, and the categories, brands
// and units the rows name that the catalogue lacks. Rows are stored in batches, one
// transaction each, every row in a savepoint of its own: a product and its queue row (and
// the registers it made) commit together or not at all. Nothing committed is undone when it
// stops part-way.
class ProductImportService
{
public:
    using Progress = std::function<void(double)>;

    ProductImportService(AppDatabase &database, ProductRepository &products, CategoryRepository &categories,
                         BrandRepository &brands, UnitRepository &units);

    // Throws CsvFileError, having written nothing, when the file cannot be read or is not
    // UTF-8. Rejected rows become errors of the result; a failure to create a category,
    // brand or unit ends the import with it. `onProgress` gets i / n for the i-th of n rows
    // once its batch is stored.
    QCoro::Task<ProductImportResult> importFromCsv(QString path, Progress onProgress = {});

private:
    AppDatabase &m_database;
    ProductRepository &m_products;
    CategoryRepository &m_categories;
    BrandRepository &m_brands;
    UnitRepository &m_units;
};
