#pragma once

#include "core/utils/app_error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The product CSV file: twelve columns by position, the header row first, UTF-8 (files we
// write start with a byte-order mark), CR LF between rows.
namespace productcsv {

enum Column {
    Code,
    Name,
    NameAr,
    SellingPrice,
    PurchasePrice,
    Quantity,
    Tax,
    Discount,
    DiscountType,
    CategoryName,
    BrandName,
    UnitName,
    ColumnCount
};

// The header texts, in column order; also the column names of import errors.
const QStringList &headers();
// The column name of an error that concerns the whole row.
inline const QString wholeRow = QStringLiteral("-");

// The file's bytes for these rows (the header row first): mark, then the CSV text.
QByteArray fileBytes(const QList<QStringList> &rows);

// Import error messages that the import screen shows in the active language.
inline const QString requiredCode = QStringLiteral("required");
inline const QString invalidNumberCode = QStringLiteral("invalid_number");
inline const QString invalidDiscountTypeCode = QStringLiteral("invalid_discount_type");

} // namespace productcsv

struct ProductExportResult
{
    QString path;
    qint64 productCount = 0;
};

// One rejected row (or part of one): its place in the file (the header is row 1), the
// header text of its column or "-" for the whole row, and an error code or a text.
struct ProductImportError
{
    qint64 row = 0;
    QString column;
    QString message;

    friend bool operator==(const ProductImportError &, const ProductImportError &) = default;
};

struct ProductImportResult
{
    qint64 createdCount = 0;
    // Entries of `errors`, not rows: one row can bring several.
    qint64 errorCount = 0;
    QList<ProductImportError> errors;
};

// The export found no active product; nothing was written.
class NoProductsToExport : public AppError
{
public:
    NoProductsToExport();
    // The state's marker, as the export screen keeps it.
    static inline const QString code = QStringLiteral("no_products");
};

// A CSV file could not be read (missing, no access, not UTF-8) or written.
class CsvFileError : public AppError
{
public:
    enum Kind { Unreadable, NotUtf8, Unwritable };
    CsvFileError(Kind kind, const QString &path);

private:
    explicit CsvFileError(std::pair<QString, QString> message);
};
