/*
 * Collects new products in rows that are typed, picked or scanned, and creates them in the store
 * one by one. Each row keeps its serial while its position may change, so the coroutines behind
 * saveAll() and quickCreate() can find their rows again after others were added or deleted.
 * saveAllTask() sorts the rows into complete, blank and unfinished ones, and dropRows() then
 * removes the stored and the blank. The grid holds at least one row from construction on, a rule
 * that deleteRow() and dropRows() both keep.
 */
#include "features/products/providers/quick_entry_grid.h"

#include "core/providers/app_scope.h"
#include "core/utils/local_days.h"
#include "features/brands/brands_module.h"
#include "features/brands/data/brand_repository.h"
#include "features/categories/categories_module.h"
#include "features/categories/data/category_repository.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_grid_texts.h"
#include "features/products/providers/product_saver.h"
#include "features/units/data/unit_repository.h"
#include "features/units/units_module.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

Q_LOGGING_CATEGORY(lcQuickEntry, "ledrova.products.quickentry")

namespace {

// The keys also index each row's texts and choices; saveAllTask() and quickCreateTask() rely on
// the same spelling.
GridColumnChoice entryColumns()
{
    return GridColumnChoice({{QStringLiteral("name"), 180, true, true},
                             {QStringLiteral("nameAr"), 160, false, false},
                             {QStringLiteral("code"), 150, false, true},
                             {QStringLiteral("sellingPrice"), 110, true, true},
                             {QStringLiteral("purchasePrice"), 110, false, true},
                             {QStringLiteral("quantity"), 90, false, true},
                             {QStringLiteral("category"), 150, false, true},
                             {QStringLiteral("brand"), 130, false, false},
                             {QStringLiteral("unit"), 110, false, false},
                             {QStringLiteral("tax"), 90, false, false},
                             {QStringLiteral("discount"), 90, false, false},
                             {QStringLiteral("expiryDate"), 140, false, false}},
                            QuickEntryGrid::preferenceKey);
}

std::optional<QString> pickedIdOrNone(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

// Quantity is not listed because writeText() gives it a filter of its own.
bool isDecimalKey(const QString &key)
{
    return key == QLatin1String("sellingPrice") || key == QLatin1String("purchasePrice") || key == QLatin1String("tax")
        || key == QLatin1String("discount");
}
} // namespace

// Made by QML: set up once QML begins it.
QuickEntryGrid::QuickEntryGrid(QObject *parent) : QuickEntryGrid(nullptr, parent) { }

QuickEntryGrid::QuickEntryGrid(AppScope &scope, QObject *parent) : QuickEntryGrid(&scope, parent)
{
    begin();
}

QuickEntryGrid::QuickEntryGrid(AppScope *scope, QObject *parent) :
    ProductGridModel(entryColumns(), {{QStringLiteral("#"), 42}}, {{QStringLiteral("actions"), 48}}, QDate(), scope,
                     parent)
{
    m_rows.append(freshRow());
}

void QuickEntryGrid::begin()
{
    ProductGridModel::begin();
    scope().module<ProductsModule>().takeScans(this, [this](const QString &code) { takeCode(code); });
}

QuickEntryGrid::EntryRow QuickEntryGrid::freshRow()
{
    EntryRow row;
    // Counts up with each row made, so a serial held by a running save cannot come to mean a later
    // row.
    row.serial = m_nextSerial++;
    row.texts = freshTexts();
    return row;
}

// isBlank() compares against these same defaults, so a default added here also counts as untouched
// there.
QHash<QString, QString> QuickEntryGrid::freshTexts()
{
    return {{QStringLiteral("quantity"), QStringLiteral("1")},
            {QStringLiteral("tax"), QStringLiteral("0")},
            {QStringLiteral("discount"), QStringLiteral("0")}};
}

// A row with quantity "1", tax "0" and discount "0" is blank; a quantity of "2", or one that was
// emptied, makes it a started row.
bool QuickEntryGrid::isBlank(const EntryRow &row)
{
    static const QHash<QString, QString> untouched = freshTexts();
    for (auto text = row.texts.cbegin(); text != row.texts.cend(); ++text) {
        // A key without a default yields an empty text, so a name typed and erased again still
        // counts as untouched.
        if (text.value().trimmed() != untouched.value(text.key()))
            return false;
    }
    const auto chosen = [](const QString &choice) { return !choice.isEmpty(); };
    return !row.expiryDate && std::none_of(row.choices.cbegin(), row.choices.cend(), chosen);
}

void QuickEntryGrid::setInvoiceType(const QString &type)
{
    if (type == m_invoiceType)
        return;
    m_invoiceType = type;
    Q_EMIT invoiceTypeChanged();
}

void QuickEntryGrid::addRow()
{
    beginInsertRows({}, rows(), rows());
    m_rows.append(freshRow());
    endInsertRows();
    Q_EMIT rowsChanged();
}

void QuickEntryGrid::takeCode(const QString &code)
{
    const QString key = QStringLiteral("code");
    int row = 0;
    // Takes the first row without a code, even if its other cells are filled: with codes in rows 0
    // and 2, the next goes to row 1.
    while (row < rows() && !textAt(row, key).isEmpty())
        ++row;
    if (row == rows())
        addRow();
    writeText(row, key, code);
    // writeText() emits nothing itself, so the view is told here.
    rowChanged(row);
}

void QuickEntryGrid::deleteRow(int row)
{
    // The only row left is not deleted, which keeps the grid from becoming empty.
    if (rows() <= 1 || row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // The rows below are numbered anew.
    if (row < rows())
        Q_EMIT dataChanged(index(row, 0), index(rows() - 1, columnCount() - 1), {RowNumberRole});
    Q_EMIT rowsChanged();
}

QVariant QuickEntryGrid::cellData(int row, const QString &key, int role) const
{
    if (role == Qt::DisplayRole)
        return textAt(row, key);
    if (role == RowDirtyRole)
        return false;
    return {};
}

QString QuickEntryGrid::textAt(int row, const QString &key) const
{
    return row >= 0 && row < rows() ? m_rows.at(row).texts.value(key) : QString();
}

// Returns what was kept after filtering, which may differ from what was typed; names and codes
// pass unchanged.
QString QuickEntryGrid::writeText(int row, const QString &key, const QString &text)
{
    const QString kept = key == QLatin1String("quantity") ? grid_text::quantityText(text)
        : isDecimalKey(key)                               ? grid_text::digitsAndPoints(text)
                                                          : text;
    m_rows[row].texts.insert(key, kept);
    return kept;
}

void QuickEntryGrid::writeChoice(int row, const QString &key, const QString &id)
{
    m_rows[row].choices.insert(key, id);
}

void QuickEntryGrid::writeDate(int row, const std::optional<QDate> &date)
{
    m_rows[row].expiryDate = date;
}

std::optional<QDate> QuickEntryGrid::rowDate(int row) const
{
    return m_rows.at(row).expiryDate;
}

QString QuickEntryGrid::choiceOf(int row, const QString &key) const
{
    return row >= 0 && row < rows() ? m_rows.at(row).choices.value(key) : QString();
}

void QuickEntryGrid::setSaving(bool saving)
{
    m_saving = saving;
    Q_EMIT savingChanged();
}

// Matches by serial, so rows added during the save stay. The model is reset as a whole because the
// removed rows can lie anywhere in the list.
void QuickEntryGrid::dropRows(const QSet<quint64> &gone)
{
    beginResetModel();
    m_rows.removeIf([&gone](const EntryRow &row) { return gone.contains(row.serial); });
    if (m_rows.isEmpty())
        m_rows.append(freshRow());
    endResetModel();
    Q_EMIT rowsChanged();
}

void QuickEntryGrid::saveAll()
{
    saveAllTask();
}

QCoro::Task<> QuickEntryGrid::saveAllTask()
{
    // A second run during a save would create the same rows twice.
    if (m_saving)
        co_return;
    // The rows to save are taken now; edits made while the save runs do not reach it.
    QList<std::pair<quint64, NewProduct>> toSave;
    QSet<quint64> blank;
    int skipped = 0;
    for (const EntryRow &row : std::as_const(m_rows)) {
        const QString sellingPrice = row.texts.value(QStringLiteral("sellingPrice"));
        const QString name = row.texts.value(QStringLiteral("name"));
        // Both a name and an accepted selling price are required: "Tea" without a price is counted
        // as skipped and stays in the grid.
        if (!ProductSaver::isFilled(name) || !ProductSaver::isSellingPrice(sellingPrice)) {
            // A row nobody typed in leaves with the stored ones; any other stays to be completed.
            if (isBlank(row))
                blank.insert(row.serial);
            else
                ++skipped;
            continue;
        }
        NewProduct product;
        product.name = name.trimmed();
        product.nameAr = trimmedOrNone(row.texts.value(QStringLiteral("nameAr")));
        product.code = trimmedOrNone(row.texts.value(QStringLiteral("code")));
        // The selling price passed the check above; purchase price, quantity, tax and discount
        // have none here, and what does not parse becomes 0.
        product.sellingPrice = ProductSaver::numberOr0(sellingPrice);
        product.purchasePrice = ProductSaver::numberOr0(row.texts.value(QStringLiteral("purchasePrice")));
        product.quantity = ProductSaver::numberOr0(row.texts.value(QStringLiteral("quantity")));
        product.tax = ProductSaver::numberOr0(row.texts.value(QStringLiteral("tax")));
        product.discount = ProductSaver::numberOr0(row.texts.value(QStringLiteral("discount")));
        product.categoryId = pickedIdOrNone(row.choices.value(QStringLiteral("category")));
        product.brandId = pickedIdOrNone(row.choices.value(QStringLiteral("brand")));
        product.unitId = pickedIdOrNone(row.choices.value(QStringLiteral("unit")));
        if (row.expiryDate)
            product.expiryDate = localdays::start(*row.expiryDate);
        toSave.append({row.serial, std::move(product)});
    }
    // Returns before dropRows(), so a grid with only blank and unfinished rows is left as it is.
    if (toSave.isEmpty()) {
        Q_EMIT reported(tr("No rows to save"), Notice);
        co_return;
    }
    const QPointer<QuickEntryGrid> self(this);
    setSaving(true);
    // Fetched before the first wait, so the loop needs nothing from the grid, which may be
    // destroyed meanwhile.
    ProductRepository &repository = scope().module<ProductsModule>().repository();
    QSet<quint64> created;
    int failed = 0;
    // Row by row, without a transaction: a failed row does not stop the others.
    for (auto &[serial, product] : toSave) {
        try {
            co_await repository.create(std::move(product));
            // Reached only when create() did not throw, so a failed row's serial is missing here
            // and the row stays.
            created.insert(serial);
        } catch (const std::exception &error) {
            ++failed;
            qCWarning(lcQuickEntry) << "quick entry: a row could not be created:" << error.what();
        }
    }
    if (!self)
        co_return;
    self->setSaving(false);
    // With 2 rows stored, 1 failed, 1 unfinished and 1 blank, the text ends up as "2 products
    // created • 1 Error • 1 skipped without a name or price", and the failed and the unfinished
    // row stay.
    QString message = tr("%1 products created").arg(created.size());
    // Only the stored rows leave, so saving again creates no product twice and loses no
    // row that was skipped or failed.
    self->dropRows(created + blank);
    if (failed > 0)
        message += QStringLiteral(" • ") + QString::number(failed) + QLatin1Char(' ') + tr("Error");
    if (skipped > 0)
        message += QStringLiteral(" • ") + tr("%1 skipped without a name or price").arg(skipped);
    Q_EMIT self->reported(message, failed == 0 ? Success : Failure);
}

// True means only that the creation was started; its end is announced later by
// quickCreateFinished(). The row is handed on by serial, as its index may change meanwhile.
bool QuickEntryGrid::quickCreate(const QString &kind, int row, const QString &name, const QString &nameAr)
{
    if (name.trimmed().isEmpty() || row < 0 || row >= rows())
        return false;
    quickCreateTask(kind, m_rows.at(row).serial, name.trimmed(), trimmedOrNone(nameAr));
    return true;
}

QCoro::Task<> QuickEntryGrid::quickCreateTask(QString kind, quint64 rowSerial, QString name,
                                              std::optional<QString> nameAr)
{
    const QPointer<QuickEntryGrid> self(this);
    AppScope &scope = this->scope();
    QString id;
    try {
        if (kind == QLatin1String("category")) {
            id = co_await scope.module<CategoriesModule>().repository().create(CategoryInput{name, nameAr});
        } else if (kind == QLatin1String("brand")) {
            id = co_await scope.module<BrandsModule>().repository().create(name, nameAr);
        } else if (kind == QLatin1String("unit")) {
            id = co_await scope.module<UnitsModule>().repository().create(name, nameAr);
        } else {
            co_return;
        }
    } catch (const std::exception &error) {
        // The row keeps its choice; the dialog closes without a message.
        qCWarning(lcQuickEntry) << "quick entry: the new" << kind << "could not be stored:" << error.what();
        if (self)
            Q_EMIT self->quickCreateFinished();
        co_return;
    }
    if (!self)
        co_return;
    // Emitted before the references are reloaded, so its receivers need not wait for that.
    Q_EMIT self->quickCreateFinished();
    // Reloaded before the choice is set, so the options can already hold the new id when the row
    // shows it.
    co_await self->loadReferences();
    if (!self)
        co_return;
    // Looks for the serial, since rows may have moved; if the row was deleted, the new entry stays
    // stored but no row picks it. kind is also the column's key in choices.
    for (int row = 0; row < self->rows(); ++row) {
        if (self->m_rows.at(row).serial == rowSerial) {
            self->m_rows[row].choices.insert(kind, id);
            self->rowChanged(row);
        }
    }
}
