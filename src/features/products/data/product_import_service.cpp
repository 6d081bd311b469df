#include "features/products/data/product_import_service.h"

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

#include <algorithm>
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

std::optional<QString> fieldTextOrNone(const csv::Field &field)
{
    QString text = textOf(field);
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

// A real from a bare or a quoted field alike, by the file's own rule: what a person types
// into a field (parseNumber: grouping, Arabic-Indic digits), or any finite number in C form,
// exponent included ("1e2" is 100), as the file's numbers have always been read.
std::optional<double> realOf(const csv::Field &field)
{
    if (const std::optional<double> typed = parseNumber(field.text))
        return typed;
    bool ok = false;
    const double value = field.text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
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
    const auto real = realOf(field);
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

    product.code = fieldTextOrNone(fields.at(Code));
    product.nameAr = fieldTextOrNone(fields.at(NameAr));
    return checked;
}

// The id of the register row the field names, made (named as written) when the index lacks
// it and kept there for later rows; none for an empty field.
std::optional<QString> registerId(NameIndex &index, const csv::Field &field,
                                  const std::function<QString(const QString &)> &create)
{
    const auto name = fieldTextOrNone(field);
    if (!name)
        return std::nullopt;
    const QString key = name->toLower();
    if (!index.contains(key))
        index.insert(key, create(*name));
    return index.value(key);
}

// Rows per transaction: each commit is a disk sync, so a batch spreads it over many rows
// while progress still moves a few dozen times through a large file.
constexpr qsizetype batchSize = 250;

// One row of a batch: checked on the UI thread, stored (or not) by the batch's job.
struct BatchRow
{
    qint64 rowNumber = 0;
    csv::Row fields;
    // The row's refusals; a row without any is stored.
    QList<ProductImportError> errors;
    NewProduct product;
    bool created = false;
};

// What a batch's job gives back: the rows with their outcome, the lookups with the
// registers it made, and the failure of a register that ended the import at row `done`.
struct Batch
{
    QList<BatchRow> rows;
    Lookups lookups;
    qsizetype done = 0;
    std::exception_ptr stopped;
};

// The rows of one batch in one transaction, each in a savepoint of its own: a row that fails
// is rolled back alone (its new registers with it) and reported; the others commit together.
// A failing register ends the import once the rows before it are committed.
class BatchWriter
{
public:
    BatchWriter(ProductRepository &products, CategoryRepository &categories, BrandRepository &brands,
                UnitRepository &units) :
        m_products(products),
        m_categories(categories),
        m_brands(brands),
        m_units(units)
    {
    }

    void write(db::Connection &connection, Batch &batch) const
    {
        for (; batch.done < batch.rows.size(); ++batch.done) {
            BatchRow &row = batch.rows[batch.done];
            if (!row.errors.isEmpty())
                continue;
            Lookups lookups = batch.lookups;
            bool registerFailed = false;
            try {
                connection.transaction([&](db::Connection &c) {
                    try {
                        addRegisters(c, lookups, row);
                    } catch (...) {
                        registerFailed = true;
                        throw;
                    }
                    m_products.create(c, row.product);
                });
                batch.lookups = std::move(lookups);
                row.created = true;
            } catch (const std::exception &error) {
                if (registerFailed) {
                    batch.stopped = std::current_exception();
                    return;
                }
                row.errors.append({row.rowNumber, wholeRow, QString::fromUtf8(error.what())});
            }
        }
    }

private:
    void addRegisters(db::Connection &c, Lookups &lookups, BatchRow &row) const
    {
        row.product.categoryId = registerId(lookups.categories, row.fields.at(CategoryName), [&](const QString &name) {
            return m_categories.create(c, CategoryInput{.name = name});
        });
        row.product.brandId = registerId(lookups.brands, row.fields.at(BrandName),
                                         [&](const QString &name) { return m_brands.create(c, name, std::nullopt); });
        row.product.unitId = registerId(lookups.units, row.fields.at(UnitName), [&](const QString &name) {
            return m_units.create(c, name, std::nullopt, std::nullopt);
        });
    }

    ProductRepository &m_products;
    CategoryRepository &m_categories;
    BrandRepository &m_brands;
    UnitRepository &m_units;
};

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
    const auto writer = std::make_shared<BatchWriter>(m_products, m_categories, m_brands, m_units);
    const qsizetype rowCount = file.rows.size() - 1;
    for (qsizetype first = 1; first <= rowCount; first += batchSize) {
        auto batch = std::make_shared<Batch>();
        batch->lookups = lookups;
        for (qsizetype i = first; i <= std::min(rowCount, first + batchSize - 1); ++i) {
            BatchRow &row = batch->rows.emplaceBack();
            row.rowNumber = i + 1;
            row.fields = file.rows.at(i);
            if (row.fields.size() < ColumnCount) {
                row.errors.append(
                    {row.rowNumber, wholeRow,
                     QStringLiteral("Row has %1 columns, expected %2").arg(row.fields.size()).arg(ColumnCount)});
            } else {
                CheckedRow checked = check(row.fields, row.rowNumber);
                row.errors = std::move(checked.errors);
                row.product = std::move(checked.product);
            }
        }
        QCoro::Task<> writing =
            m_database.transaction([writer, batch](db::Connection &connection) { writer->write(connection, *batch); });
        co_await std::move(writing);
        lookups = batch->lookups;
        for (const BatchRow &row : batch->rows.first(batch->done)) {
            result.errors.append(row.errors);
            result.createdCount += row.created ? 1 : 0;
            if (onProgress)
                onProgress(static_cast<double>(row.rowNumber - 1) / static_cast<double>(rowCount));
        }
        if (batch->stopped)
            std::rethrow_exception(batch->stopped);
    }
    result.errorCount = result.errors.size();
    qCInfo(lcProductImport, "ProductImportService: %lld of %lld rows imported, %lld errors",
           static_cast<long long>(result.createdCount), static_cast<long long>(rowCount),
           static_cast<long long>(result.errorCount));
    co_return result;
}
