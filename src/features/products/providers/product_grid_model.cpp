/*
 * Drives the table view shared by the bulk product grids, leaving the row contents to virtual
 * hooks. A view column is a position in one slot list, rebuilt when the column choice or the
 * layout direction changes; reads and edits turn the column number into a key through it. Edits
 * check the row, call the matching write hook and announce the whole row. begin() needs the
 * container: it loads the column choice and starts reading the choice lists, which arrive later
 * and then refresh the cells' indexes.
 */
#include "features/products/providers/product_grid_model.h"

#include "core/db/database.h"
#include "core/db/database_errors.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/units_table.h"
#include "core/l10n/display_name.h"
#include "core/providers/app_scope.h"
#include "core/storage/preferences.h"
#include "core/utils/clock.h"
#include "features/products/providers/product_grid_texts.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcProductGrid, "ledrova.products.grid")

namespace {

constexpr int pickerOpensDaysAhead = 30;
constexpr int pickerLastDayAhead = 3650;

const QString categoryKey = QStringLiteral("category");
const QString brandKey = QStringLiteral("brand");
const QString unitKey = QStringLiteral("unit");
const QString expiryKey = QStringLiteral("expiryDate");

template <typename Row> QVariantList optionList(const QList<Row> &rows, bool rightToLeft)
{
    // The no-value entry takes position 0, so row i of the table is entry i + 1; ChoiceIndexRole
    // in data() counts on that.
    QVariantList options{
        QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("label"), QStringLiteral("—")}}};
    for (const Row &row : rows) {
        options.append(QVariantMap{{QStringLiteral("id"), row.id},
                                   {QStringLiteral("label"), DisplayName::of(row.name, row.nameAr, rightToLeft)}});
    }
    return options;
}

template <typename Row> bool holds(const QList<Row> &rows, const QString &id)
{
    return std::any_of(rows.begin(), rows.end(), [&id](const Row &row) { return row.id == id; });
}
} // namespace

ProductGridModel::ProductGridModel(GridColumnChoice columns, QList<GridColumn> leadingCells,
                                   QList<GridColumn> trailingCells, QDate firstPickerDate, AppScope *scope,
                                   QObject *parent) :
    QAbstractTableModel(parent),
    m_scope(this, scope),
    m_columns(std::move(columns)),
    m_leadingCells(std::move(leadingCells)),
    m_trailingCells(std::move(trailingCells)),
    m_firstPickerDate(firstPickerDate)
{
    rebuildSlots();
}

void ProductGridModel::begin()
{
    // The column count may change with the stored choice, so the load and the rebuild sit inside
    // one model reset.
    beginResetModel();
    m_columns.load(scope().preferences());
    rebuildSlots();
    endResetModel();
    // The task is not awaited: begin() may return before the lists are in, and the coroutine
    // finishes on its own.
    loadReferences();
}

void ProductGridModel::rebuildSlots()
{
    // Starting from an empty list keeps the reversal below from being applied to an already
    // reversed one. With "#" leading and name and code shown, the slots are #, name, code, or
    // code, name, # from right to left.
    m_slots.clear();
    for (const GridColumn &cell : m_leadingCells)
        m_slots.append({cell, false});
    for (const GridColumn &column : m_columns.shown())
        m_slots.append({column, true});
    for (const GridColumn &cell : m_trailingCells)
        m_slots.append({cell, false});
    // A table view lays its columns out from the left whatever the layout direction.
    if (m_rightToLeft)
        std::reverse(m_slots.begin(), m_slots.end());
}

int ProductGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows();
}

int ProductGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant ProductGridModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() vouches for row and column, so the hooks below get a row in range and at() a
    // valid slot.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &key = m_slots.at(index.column()).column.key;
    switch (role) {
    case KeyRole:
        return key;
    case RowNumberRole:
        return index.row() + 1;
    case ChoiceIndexRole: {
        if (!isChoiceKey(key))
            return -1;
        const QString id = choiceOf(index.row(), key);
        const QVariantList options = optionsFor(key);
        // Entry 0 is skipped as it stands for no value. The third brand gives 3; an id missing
        // from the list, such as an inactive brand's or one asked for before the lists arrive,
        // gives 0 like an empty id.
        for (int at = 1; at < options.size(); ++at) {
            if (!id.isEmpty() && options.at(at).toMap().value(QStringLiteral("id")).toString() == id)
                return at;
        }
        return 0;
    }
    case HasDateRole:
        return rowDate(index.row()).has_value();
    case Qt::DisplayRole:
        if (key == expiryKey) {
            const std::optional<QDate> date = rowDate(index.row());
            return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString();
        }
        return cellData(index.row(), key, role);
    default:
        return cellData(index.row(), key, role);
    }
}

QVariant ProductGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return columnLabel(section);
}

QString ProductGridModel::columnLabel(int column) const
{
    if (column < 0 || column >= m_slots.size())
        return {};
    const Slot &slot = m_slots.at(column);
    if (slot.isProductColumn)
        return gridColumnLabel(slot.column.key);
    return slot.column.key == QLatin1String("#") ? QStringLiteral("#") : QString();
}

QHash<int, QByteArray> ProductGridModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {KeyRole, "key"},
            {RowNumberRole, "rowNumber"}, {ChoiceIndexRole, "choiceIndex"},
            {HasDateRole, "hasDate"},     {RowDirtyRole, "rowDirty"},
            {ChangeRole, "change"}};
}

void ProductGridModel::setRightToLeft(bool rightToLeft)
{
    if (rightToLeft == m_rightToLeft)
        return;
    // Each column number may now mean another slot, which calls for a reset rather than
    // dataChanged.
    beginResetModel();
    m_rightToLeft = rightToLeft;
    rebuildSlots();
    endResetModel();
    Q_EMIT layoutDirectionChanged();
    Q_EMIT columnsChanged();
    // The option labels are built for the layout direction, so they have to be read again as well.
    Q_EMIT referencesChanged();
}

double ProductGridModel::gridWidth() const
{
    double width = 0;
    for (const Slot &slot : m_slots)
        width += slot.column.width;
    return width;
}

double ProductGridModel::columnWidth(int column) const
{
    return column >= 0 && column < m_slots.size() ? m_slots.at(column).column.width : 0;
}

QString ProductGridModel::columnKey(int column) const
{
    return column >= 0 && column < m_slots.size() ? m_slots.at(column).column.key : QString();
}

QString ProductGridModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rows())
        return {};
    // A column out of range arrives at the hook as an empty key. The hook returns the text it
    // kept, which the caller gets back in place of what was typed.
    const QString kept = writeText(row, columnKey(column), text);
    rowChanged(row);
    return kept;
}

void ProductGridModel::setChoice(int row, int column, const QString &id)
{
    const QString key = columnKey(column);
    // An out-of-range column has an empty key, which isChoiceKey() refuses, so no separate column
    // check is needed.
    if (row < 0 || row >= rows() || !isChoiceKey(key))
        return;
    writeChoice(row, key, id);
    rowChanged(row);
}

void ProductGridModel::setDate(int row, const QDate &date)
{
    if (row < 0 || row >= rows() || !date.isValid())
        return;
    writeDate(row, date);
    rowChanged(row);
}

void ProductGridModel::clearDate(int row)
{
    if (row < 0 || row >= rows())
        return;
    writeDate(row, std::nullopt);
    rowChanged(row);
}

QDate ProductGridModel::today() const
{
    return scope().clock().now().toLocalTime().date();
}

QDate ProductGridModel::pickerFirstDate() const
{
    return m_firstPickerDate.isValid() ? m_firstPickerDate : today();
}

QDate ProductGridModel::pickerLastDate() const
{
    return today().addDays(pickerLastDayAhead);
}

QDate ProductGridModel::pickerInitialDate(int row) const
{
    const std::optional<QDate> date = row >= 0 && row < rows() ? rowDate(row) : std::nullopt;
    // With no date and today 1 March the picker opens on 31 March. std::clamp needs its lower
    // bound not above the upper, so a first date given to the constructor may lie at most 3650
    // days ahead.
    return std::clamp(date.value_or(today().addDays(pickerOpensDaysAhead)), pickerFirstDate(), pickerLastDate());
}

void ProductGridModel::rowChanged(int row)
{
    // No roles are named, so all are read again: one edit can alter other cells of the row.
    // Without slots the last index would be column -1.
    if (!m_slots.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(m_slots.size()) - 1));
}

QVariantList ProductGridModel::chooserOptions() const
{
    QVariantList options;
    for (const GridColumn &column : m_columns.all()) {
        if (!column.required)
            options.append(QVariantMap{{QStringLiteral("key"), column.key},
                                       {QStringLiteral("label"), gridColumnLabel(column.key)},
                                       {QStringLiteral("ticked"), m_columns.isTicked(column.key)}});
    }
    return options;
}

void ProductGridModel::beginColumnChoice()
{
    m_columns.beginChoice();
    Q_EMIT chooserChanged();
}

void ProductGridModel::toggleColumn(const QString &key)
{
    m_columns.toggle(key);
    Q_EMIT chooserChanged();
}

void ProductGridModel::saveColumnChoice()
{
    beginResetModel();
    // rebuildSlots() reads the visible set, so the commit has to come first; save() writes that
    // set too, not the working copy.
    m_columns.commitChoice();
    rebuildSlots();
    endResetModel();
    m_columns.save(scope().preferences());
    Q_EMIT columnsChanged();
}

bool ProductGridModel::isChoiceKey(const QString &key)
{
    return key == categoryKey || key == brandKey || key == unitKey;
}

QVariantList ProductGridModel::optionsFor(const QString &key) const
{
    if (key == categoryKey)
        return categoryOptions();
    if (key == brandKey)
        return brandOptions();
    if (key == unitKey)
        return unitOptions();
    return {};
}

QVariantList ProductGridModel::categoryOptions() const
{
    return optionList(m_categories, m_rightToLeft);
}

QVariantList ProductGridModel::brandOptions() const
{
    return optionList(m_brands, m_rightToLeft);
}

QVariantList ProductGridModel::unitOptions() const
{
    return optionList(m_units, m_rightToLeft);
}

QCoro::Task<> ProductGridModel::loadReferences()
{
    // The model may be destroyed while a read is pending. `this` is used only before the first
    // co_await; afterwards the guarded pointer is tested and used instead.
    const QPointer<ProductGridModel> self(this);
    AppDatabase &database = scope().appDatabase();
    // Every category, active or not (a product may sit in an inactive one); active brands
    // and units; all in table order.
    QCoro::Task<QList<Category>> categoryRead = database.select(CategoriesTable::instance()).get();
    auto brandSelect = database.select(BrandsTable::instance());
    brandSelect.where(BrandsTable::instance().active.equals(true));
    QCoro::Task<QList<Brand>> brandRead = brandSelect.get();
    auto unitSelect = database.select(UnitsTable::instance());
    unitSelect.where(UnitsTable::instance().active.equals(true));
    QCoro::Task<QList<Unit>> unitRead = unitSelect.get();
    try {
        QList<Category> categories = co_await std::move(categoryRead);
        QList<Brand> brands = co_await std::move(brandRead);
        QList<Unit> units = co_await std::move(unitRead);
        if (!self)
            co_return;
        // Nothing is stored until all three reads have succeeded, so a failure in one leaves the
        // three old lists together.
        self->m_categories = std::move(categories);
        self->m_brands = std::move(brands);
        self->m_units = std::move(units);
    } catch (const db::DatabaseClosedException &) {
        // The application is closing.
        co_return;
    } catch (const std::exception &error) {
        // The choices keep what they showed.
        qCWarning(lcProductGrid) << "product grid: the choice lists could not be read:" << error.what();
        co_return;
    }
    // A cell's index depends on the lists: an id that gave 0 may now give 3. With no rows the last
    // index would be row -1, hence the test.
    if (self->rows() > 0)
        Q_EMIT self->dataChanged(self->index(0, 0), self->index(self->rows() - 1, self->columnCount() - 1),
                                 {ChoiceIndexRole});
    Q_EMIT self->referencesChanged();
}
