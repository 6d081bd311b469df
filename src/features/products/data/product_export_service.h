#pragma once

#include "core/db/database.h"
#include "features/products/data/product_csv_file.h"

#include <qcoro/qcorotask.h>

#include <memory>

class Clock;

// Writes the active products, or the empty template, as product CSV files in the
// documents folder.
class ProductExportService
{
public:
    static inline const QString templateFileName = QStringLiteral("products_import_template.csv");

    ProductExportService(AppDatabase &database, QString documentsDir, std::shared_ptr<Clock> clock);

    // Every active product by name into "products_export_<ms since the epoch>.csv";
    // throws NoProductsToExport, writing nothing, when there is none, and CsvFileError when
    // the file cannot be written.
    QCoro::Task<ProductExportResult> exportToCsv();
    // The header row alone into the template file, replacing it; gives its path.
    QCoro::Task<QString> generateTemplate();

private:
    AppDatabase &m_database;
    QString m_documentsDir;
    std::shared_ptr<Clock> m_clock;
};
