/*
 * Loads stored products page by page into editable rows, compares each row with the product it was
 * loaded from, and writes back the rows that differ. readPage() starts a read and finishRead()
 * appends its rows; cell edits land in the write methods, which change only the row's working
 * copy. isDirty() and updateOf() both take their numbers from valueOf(), so the marks shown and
 * the values saved agree. Reads and saves are coroutines that may outlast the grid, so they check
 * a guarded pointer before touching it again.
 */
#include "features/products/providers/quick_edit_grid.h"

#include "core/l10n/display_name.h"
#include "core/providers/app_scope.h"
#include "core/utils/local_days.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_grid_texts.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcQuickEdit, "ledrova.products.quickedit")

namespace {

// These keys name the columns and also index the rows' hashes, so the spelling has to match in
// editColumns(), storedValue() and storedChoice().
const QString codeKey = QStringLiteral("code");
const QString quantityKey = QStringLiteral("quantity");
// The code is left out because it is compared and saved as text, not as a number.
const QStringList numberKeys{QStringLiteral("sellingPrice"), QStringLiteral("purchasePrice"), quantityKey,
                             QStringLiteral("tax"), QStringLiteral("discount")};
const QStringList choiceKeys{QStringLiteral("category"), QStringLiteral("brand"), QStringLiteral("unit")};

GridColumnChoice editColumns()
{
    return GridColumnChoice({{QStringLiteral("name"), 190, true, true},
                             {codeKey, 140, false, true},
                             {QStringLiteral("sellingPrice"), 110, true, true},
                             {QStringLiteral("purchasePrice"), 110, false, true},
                             {quantityKey, 130, false, true},
                             {QStringLiteral("category"), 150, false, true},
                             {QStringLiteral("brand"), 130, false, false},
                             {QStringLiteral("unit"), 120, false, false},
                             {QStringLiteral("tax"), 90, false, false},
                             {QStringLiteral("discount"), 90, false, false},
                             {QStringLiteral("expiryDate"), 140, false, false}},
                            QuickEditGrid::preferenceKey);
}

// A key other than category or brand is taken as the unit, so call it only with choiceKeys.
std::optional<QString> storedChoice(const Product &product, const QString &key)
{
    if (key == QLatin1String("category"))
        return product.categoryId;
    if (key == QLatin1String("brand"))
        return product.brandId;
    return product.unitId;
}

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text);
}
} // namespace

// Made by QML: set up once QML begins it.
QuickEditGrid::QuickEditGrid(QObject *parent) : QuickEditGrid(nullptr, parent) { }

QuickEditGrid::QuickEditGrid(AppScope &scope, QObject *parent) : QuickEditGrid(&scope, parent)
{
    begin();
}

QuickEditGrid::QuickEditGrid(AppScope *scope, QObject *parent) :
    ProductGridModel(editColumns(), {}, {{QStringLiteral("marker"), 60}}, QDate(2020, 1, 1), scope, parent)
{
}

void QuickEditGrid::setSearch(const QString &search)
{
    // Setting the same text again emits nothing; a real change is only stored, and the rows stay
    // as they are until loadProducts().
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT filtersChanged();
}

void QuickEditGrid::setCategoryFilter(const QString &categoryId)
{
    if (categoryId == m_categoryFilter)
        return;
    m_categoryFilter = categoryId;
    Q_EMIT filtersChanged();
}

void QuickEditGrid::setStockFilter(const QString &filter)
{
    if (filter == m_stockFilter)
        return;
    m_stockFilter = filter;
    Q_EMIT filtersChanged();
}

QVariantList QuickEditGrid::categoryFilterOptions() const
{
    QVariantList options = categoryOptions();
    // Replaces the first entry of the returned copy, so the list must not be empty. The empty id
    // becomes no category condition in readPage().
    options[0] = QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("label"), tr("All")}};
    return options;
}

// Works with the fixed bound of 5: a quantity of 5 is low stock, 5.5 is in stock. "all" and
// unknown names let everything through.
bool QuickEditGrid::passesStockFilter(const QString &filter, double quantity)
{
    if (filter == QLatin1String("in_stock"))
        return quantity > lowStockBound;
    if (filter == QLatin1String("low_stock"))
        return quantity > 0 && quantity <= lowStockBound;
    if (filter == QLatin1String("out_of_stock"))
        return quantity == 0;
    return true;
}

QuickEditGrid::EditRow QuickEditGrid::editRow(const Product &product)
{
    EditRow row;
    row.product = product;
    for (const QString &key : numberKeys) {
        const double value = storedValue(product, key);
        row.loadedTexts.insert(key, key == quantityKey ? plainNumberText(value) : grid_text::twoDecimals(value));
    }
    row.loadedTexts.insert(codeKey, product.code.value_or(QString()));
    row.texts = row.loadedTexts;
    for (const QString &key : choiceKeys)
        row.choices.insert(key, storedChoice(product, key).value_or(QString()));
    row.expiryDate = product.expiryDate;
    return row;
}

// A key that none of the tests match gives the discount, so pass only numberKeys.
double QuickEditGrid::storedValue(const Product &product, const QString &key)
{
    if (key == QLatin1String("sellingPrice"))
        return product.sellingPrice;
    if (key == QLatin1String("purchasePrice"))
        return product.purchasePrice;
    if (key == quantityKey)
        return product.quantity;
    if (key == QLatin1String("tax"))
        return product.tax;
    return product.discount;
}

double QuickEditGrid::valueOf(const EditRow &row, const QString &key)
{
    const double stored = storedValue(row.product, key);
    const QString &text = row.texts.value(key);
    // A stored 10.126 is shown with two decimals; comparing the texts first keeps 10.126 instead
    // of parsing the rounded text back. Typing the loaded text again also counts as no change.
    if (text == row.loadedTexts.value(key))
        return stored;
    // Text that does not parse falls back to the stored value, so it neither marks the row nor
    // gets saved.
    return parseNumber(text.trimmed()).value_or(stored);
}

// Compares numbers by value, not by text: a price loaded as "10.00" and retyped as "10" leaves the
// row unmarked.
bool QuickEditGrid::isDirty(const EditRow &row)
{
    for (const QString &key : numberKeys) {
        if (valueOf(row, key) != storedValue(row.product, key))
            return true;
    }
    // A missing code and an empty one count as equal here, as do a missing and an empty choice
    // below.
    if (row.texts.value(codeKey).trimmed() != row.product.code.value_or(QString()))
        return true;
    for (const QString &key : choiceKeys) {
        if (row.choices.value(key) != storedChoice(row.product, key).value_or(QString()))
            return true;
    }
    return row.expiryDate != row.product.expiryDate;
}

// Fills in the prices, tax and discount even where only another cell changed; for untouched cells
// valueOf() gives the unrounded stored numbers.
ProductUpdate QuickEditGrid::updateOf(const EditRow &row)
{
    ProductUpdate update;
    update.sellingPrice = valueOf(row, QStringLiteral("sellingPrice"));
    update.purchasePrice = valueOf(row, QStringLiteral("purchasePrice"));
    // The stock as the row showed it is no change: the stored one, moved meanwhile by a sale
    // or a pull, stays.
    if (const double quantity = valueOf(row, quantityKey); quantity != storedValue(row.product, quantityKey))
        update.quantity = quantity;
    update.tax = valueOf(row, QStringLiteral("tax"));
    update.discount = valueOf(row, QStringLiteral("discount"));
    update.code = nonEmpty(row.texts.value(codeKey).trimmed());
    update.categoryId = nonEmpty(row.choices.value(QStringLiteral("category")));
    update.brandId = nonEmpty(row.choices.value(QStringLiteral("brand")));
    update.unitId = nonEmpty(row.choices.value(QStringLiteral("unit")));
    update.expiryDate = row.expiryDate;
    // An empty date could also mean that none was ever set, so removal is flagged only when the
    // loaded product had one.
    update.clearExpiryDate = !row.expiryDate && row.product.expiryDate;
    return update;
}

// Counted afresh on each call by comparing the rows; no counter is kept, so the write methods need
// only emit the signal.
int QuickEditGrid::dirtyCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const EditRow &row) { return isDirty(row); }));
}

bool QuickEditGrid::isRowDirty(int row) const
{
    return row >= 0 && row < rows() && isDirty(m_rows.at(row));
}

QString QuickEditGrid::textAt(int row, const QString &key) const
{
    return row >= 0 && row < rows() ? m_rows.at(row).texts.value(key) : QString();
}

QString QuickEditGrid::productIdAt(int row) const
{
    return row >= 0 && row < rows() ? m_rows.at(row).product.id : QString();
}

QVariant QuickEditGrid::cellData(int row, const QString &key, int role) const
{
    const EditRow &edit = m_rows.at(row);
    switch (role) {
    case Qt::DisplayRole:
        if (key == QLatin1String("name"))
            return DisplayName::of(edit.product.name, edit.product.nameAr, rightToLeft());
        if (key == QLatin1String("marker"))
            return edit.product.name;
        return edit.texts.value(key);
    case RowDirtyRole:
        return isDirty(edit);
    case ChangeRole:
        // The difference from the loaded stock: loaded as 10 and typed as 12 gives a change of 2.
        // Other columns get an empty text.
        return key == quantityKey ? grid_text::signedChange(valueOf(edit, quantityKey) - edit.product.quantity)
                                  : QString();
    default:
        return {};
    }
}

// Returns the text as kept, which can differ from what was typed: the number columns pass through
// a filter, the code is stored as typed.
QString QuickEditGrid::writeText(int row, const QString &key, const QString &text)
{
    const QString kept = key == quantityKey          ? grid_text::quantityText(text)
        : key != codeKey && numberKeys.contains(key) ? grid_text::digitsAndPoints(text)
                                                     : text;
    m_rows[row].texts.insert(key, kept);
    Q_EMIT dirtyCountChanged();
    return kept;
}

void QuickEditGrid::writeChoice(int row, const QString &key, const QString &id)
{
    m_rows[row].choices.insert(key, id);
    Q_EMIT dirtyCountChanged();
}

void QuickEditGrid::writeDate(int row, const std::optional<QDate> &date)
{
    // The picked day becomes a moment in time, the form the product holds; rowDate() turns it back
    // into the local day.
    m_rows[row].expiryDate = date ? std::optional(localdays::start(*date)) : std::nullopt;
    Q_EMIT dirtyCountChanged();
}

std::optional<QDate> QuickEditGrid::rowDate(int row) const
{
    const std::optional<QDateTime> &date = m_rows.at(row).expiryDate;
    return date ? std::optional(date->toLocalTime().date()) : std::nullopt;
}

QString QuickEditGrid::choiceOf(int row, const QString &key) const
{
    return row >= 0 && row < rows() ? m_rows.at(row).choices.value(key) : QString();
}

void QuickEditGrid::loadProducts()
{
    readPage(true);
}

void QuickEditGrid::loadMore()
{
    readPage(false);
}

// A reset starts over even while an older read is running; a further page is refused while a read
// runs.
void QuickEditGrid::readPage(bool reset)
{
    if (reset) {
        ++m_generation;
        beginResetModel();
        m_rows.clear();
        endResetModel();
        m_offset = 0;
        m_hasMore = false;
        m_loading = true;
        m_loadingMore = false;
        Q_EMIT rowsChanged();
        Q_EMIT dirtyCountChanged();
    } else {
        if (!m_hasMore || m_loading || m_loadingMore)
            return;
        m_loadingMore = true;
    }
    Q_EMIT stateChanged();
    ProductPageQuery query;
    query.offset = m_offset;
    // Empty filter texts become no condition. The stock filter is not part of the query;
    // finishRead() applies it to the page.
    query.search = nonEmpty(m_search);
    query.categoryId = nonEmpty(m_categoryFilter);
    finishRead(m_generation, scope().module<ProductsModule>().repository().getPage(std::move(query)));
}

QCoro::Task<> QuickEditGrid::finishRead(quint64 generation, QCoro::Task<QList<Product>> page)
{
    const QPointer<QuickEditGrid> self(this);
    QList<Product> products;
    QString failure;
    try {
        products = co_await std::move(page);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The loading flags belong to the newest load, so a dropped read must leave them as they are.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_loading = false;
    self->m_loadingMore = false;
    if (!failure.isEmpty()) {
        // The grid leaves the loading state and keeps what it showed; a new load may follow.
        qCWarning(lcQuickEdit) << "quick edit: a page could not be read:" << failure;
        self->m_hasMore = false;
        Q_EMIT self->stateChanged();
        Q_EMIT self->reported(tr("Error") + QStringLiteral(": ") + failure, Failure);
        co_return;
    }
    QList<EditRow> added;
    for (const Product &product : std::as_const(products)) {
        if (passesStockFilter(self->m_stockFilter, product.quantity))
            added.append(editRow(product));
    }
    // An insert needs a range of at least one row, so a page of which the filter kept nothing
    // inserts nothing.
    if (!added.isEmpty()) {
        self->beginInsertRows({}, self->rows(), self->rows() + int(added.size()) - 1);
        self->m_rows.append(added);
        self->endInsertRows();
        Q_EMIT self->rowsChanged();
        Q_EMIT self->dirtyCountChanged();
    }
    // The offset counts what was read, whatever the stock filter kept.
    self->m_offset += products.size();
    // A full page means more may follow, even if the filter kept none of it. With exactly 40
    // products and 20 a page, a third read comes back empty and ends the paging.
    self->m_hasMore = products.size() >= ProductRepository::pageSize;
    Q_EMIT self->stateChanged();
}

void QuickEditGrid::setSaving(bool saving)
{
    m_saving = saving;
    Q_EMIT stateChanged();
    // canSave is announced by this signal, so it has to follow a change of m_saving too.
    Q_EMIT dirtyCountChanged();
}

void QuickEditGrid::saveChanges()
{
    saveChangesTask();
}

QCoro::Task<> QuickEditGrid::saveChangesTask()
{
    if (m_saving)
        co_return;
    QList<std::pair<QString, ProductUpdate>> toSave;
    // Ids and updates are copied out before the first wait, so the loop does not depend on m_rows,
    // which a load may empty meanwhile.
    for (const EditRow &row : std::as_const(m_rows)) {
        if (isDirty(row))
            toSave.append({row.product.id, updateOf(row)});
    }
    if (toSave.isEmpty()) {
        Q_EMIT reported(tr("No rows to save"), Notice);
        co_return;
    }
    const QPointer<QuickEditGrid> self(this);
    setSaving(true);
    ProductRepository &repository = scope().module<ProductsModule>().repository();
    int updated = 0;
    int failed = 0;
    // Row by row, without a transaction: a failed row does not stop the others.
    for (auto &[id, update] : toSave) {
        try {
            co_await repository.update(id, std::move(update));
            ++updated;
        } catch (const std::exception &error) {
            ++failed;
            qCWarning(lcQuickEdit) << "quick edit: a row could not be saved:" << error.what();
        }
    }
    if (!self)
        co_return;
    self->setSaving(false);
    // With 2 rows stored and 1 failed the text reads "2 products updated • 1 Error" and is
    // reported as a Failure.
    QString message = tr("%1 products updated").arg(updated);
    if (failed > 0)
        message += QStringLiteral(" • ") + QString::number(failed) + QLatin1Char(' ') + tr("Error");
    Q_EMIT self->reported(message, failed == 0 ? Success : Failure);
    // Without failures the grid shows the stored rows afresh; with failures it stays as it
    // is, every changed row still marked, so a second save writes them again.
    if (failed == 0)
        self->loadProducts();
}
