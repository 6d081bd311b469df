#include "features/products/data/product_import_service.h"

#include "core/db/database_errors.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/units_table.h"
#include "core/utils/csv_text.h"
#include "core/utils/number_text.h"
#include "features/brands/data/brand_repository.h"
#include "features/categories/data/category_repository.h"
#include "features/products/data/product_repository.h"
#include "features/units/data/unit_repository.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <cmath>

using namespace productcsv;

Q_LOGGING_CATEGORY(lcProductImport, "ledrova.products.import")

namespace {

struct FileRows
{
    std::optional<CsvFileError::Kind> failure;
    QList<csv::Row> rows;
};

// Runs on a pool thread: the whole file, refused unless it is UTF-8 throughout (a file that
// ends inside a character too: the stateless decoder counts an unfinished sequence as an
// error instead of keeping it for more bytes that never come).
FileRows readRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {CsvFileError::Unreadable, {}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {CsvFileError::Unreadable, {}};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return {CsvFileError::NotUtf8, {}};
    return {std::nullopt, csv::parse(text)};
}

// Lower-cased English name to local id of the active rows; of two alike, the later wins.
using NameIndex = QHash<QString, QString>;
struct Lookups
{
    NameIndex categories;
    NameIndex brands;
    NameIndex units;
};

template <typename Tbl> NameIndex nameIndex(db::Connection &connection, const Tbl &table)
{
    NameIndex index;
    for (const auto &row : connection.select(table).where(table.active.equals(true)).get())
        index.insert(row.name.toLower(), row.id);
    return index;
}

Lookups readLookups(db::Connection &connection)
{
    return {nameIndex(connection, CategoriesTable::instance()), nameIndex(connection, BrandsTable::instance()),
            nameIndex(connection, UnitsTable::instance())};
}

// A text column keeps the field's text as written (trimmed): "00123" stays "00123" and a
// long barcode keeps its digits, quoted or not.
QString textOf(const csv::Field &field)
{
    return field.text.trimmed();
}

std::optional<QString> textOrNone(const csv::Field &field)
{
    QString text = textOf(field);
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

// A real from a bare or a quoted field alike.
std::optional<double> realOf(const csv::Field &field)
{
    return parseNumber(field.text);
}

std::optional<qint64> wholeText(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A whole number: a bare number, a real cut toward zero; a quoted field only when its
// text is a whole number ("7.9" in quotes does not read).
std::optional<qint64> wholeOf(const csv::Field &field)
{
    if (const auto whole = wholeText(field.text))
        return whole;
    if (field.quoted)
        return std::nullopt;
    const auto real = parseNumber(field.text);
    if (!real || std::fabs(*real) >= 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(*real));
}

// The row's product, or the errors that keep it out.
struct CheckedRow
{
    NewProduct product;
    QList<ProductImportError> errors;
};

CheckedRow check(const csv::Row &fields, qint64 rowNumber)
{
    CheckedRow checked;
    NewProduct &product = checked.product;
    const auto fail = [&](Column column, const QString &code) {
        checked.errors.append({rowNumber, headers().at(column), code});
    };
    const auto atLeastZero = [&](Column column, double &target) {
        const double value = realOf(fields.at(column)).value_or(0);
        if (value < 0)
            fail(column, invalidNumberCode);
        target = value;
    };

    product.name = textOf(fields.at(Name));
    if (product.name.isEmpty())
        fail(Name, requiredCode);

    const auto sellingPrice = realOf(fields.at(SellingPrice));
    if (!sellingPrice || *sellingPrice < 0)
        fail(SellingPrice, invalidNumberCode);
    product.sellingPrice = sellingPrice.value_or(0);

    atLeastZero(PurchasePrice, product.purchasePrice);

    const qint64 quantity = wholeOf(fields.at(Quantity)).value_or(0);
    if (quantity < 0)
        fail(Quantity, invalidNumberCode);
    product.quantity = static_cast<double>(quantity);

    atLeastZero(Tax, product.tax);
    atLeastZero(Discount, product.discount);

    const QString discountType = textOf(fields.at(DiscountType)).toLower();
    if (discountType.isEmpty())
        product.discountType = QStringLiteral("flat");
    else if (discountType == QLatin1String("flat") || discountType == QLatin1String("percent"))
        product.discountType = discountType;
    else
        fail(DiscountType, invalidDiscountTypeCode);

    product.code = textOrNone(fields.at(Code));
    product.nameAr = textOrNone(fields.at(NameAr));
    return checked;
}

// The id of the register row the field names, made (named as written) when the index lacks
// it and kept there for later rows; none for an empty field.
QCoro::Task<std::optional<QString>> registerId(NameIndex &index, csv::Field field,
                                               std::function<QCoro::Task<QString>(const QString &)> create)
{
    const auto name = textOrNone(field);
    if (!name)
        co_return std::nullopt;
    const QString key = name->toLower();
    if (!index.contains(key))
        index.insert(key, co_await create(*name));
    co_return index.value(key);
}

} // namespace

ProductImportService::ProductImportService(AppDatabase &database, ProductRepository &products,
                                           CategoryRepository &categories, BrandRepository &brands,
                                           UnitRepository &units) :
    m_database(database),
    m_products(products),
    m_categories(categories),
    m_brands(brands),
    m_units(units)
{
}

QCoro::Task<ProductImportResult> ProductImportService::importFromCsv(QString path, Progress onProgress)
{
    QFuture<FileRows> reading = QtConcurrent::run(&readRows, path);
    const FileRows file = co_await reading;
    if (file.failure)
        throw CsvFileError(*file.failure, path);
    ProductImportResult result;
    if (file.rows.size() <= 1)
        co_return result;

    Lookups lookups = co_await m_database.run(&readLookups);
    const qsizetype rowCount = file.rows.size() - 1;
    for (qsizetype i = 1; i <= rowCount; ++i) {
        const csv::Row &fields = file.rows.at(i);
        const qint64 rowNumber = i + 1;
        if (fields.size() < ColumnCount) {
            result.errors.append(
                {rowNumber, wholeRow,
                 QStringLiteral("Row has %1 columns, expected %2").arg(fields.size()).arg(ColumnCount)});
        } else if (CheckedRow checked = check(fields, rowNumber); !checked.errors.isEmpty()) {
            result.errors.append(checked.errors);
        } else {
            // A failure here is not the row's: it ends the import.
            auto category = registerId(lookups.categories, fields.at(CategoryName), [this](const QString &name) {
                return m_categories.create(CategoryInput{.name = name});
            });
            checked.product.categoryId = co_await std::move(category);
            auto brand = registerId(lookups.brands, fields.at(BrandName),
                                    [this](const QString &name) { return m_brands.create(name); });
            checked.product.brandId = co_await std::move(brand);
            auto unit = registerId(lookups.units, fields.at(UnitName),
                                   [this](const QString &name) { return m_units.create(name); });
            checked.product.unitId = co_await std::move(unit);
            try {
                co_await m_products.create(checked.product);
                ++result.createdCount;
            } catch (const db::DatabaseClosedException &) {
                throw; // the application is closing: no row can be stored any more
            } catch (const std::exception &error) {
                result.errors.append({rowNumber, wholeRow, QString::fromUtf8(error.what())});
            }
        }
        if (onProgress)
            onProgress(static_cast<double>(i) / static_cast<double>(rowCount));
    }
    result.errorCount = result.errors.size();
    qCInfo(lcProductImport, "ProductImportService: %lld of %lld rows imported, %lld errors",
           static_cast<long long>(result.createdCount), static_cast<long long>(rowCount),
           static_cast<long long>(result.errorCount));
    co_return result;
}
