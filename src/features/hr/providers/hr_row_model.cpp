/*
 * Serves rows of plain values to QML as a flat list whose columns are named by the role names.
 * follow() takes a watch, and each update passes through setRows(), which changes the list in
 * place where it can, so that views of remaining rows survive. Column 0 must hold the row's id, as
 * the comparison and the lookup by id rest on it.
 */
#include "features/hr/providers/hr_row_model.h"

#include "core/db/query_watch.h"

#include <QSet>

HrRowModel::HrRowModel(QByteArrayList roleNames, ScopeOf scope, QObject *parent) :
    QAbstractListModel(parent),
    m_scope(std::move(scope)),
    m_roleNames(std::move(roleNames))
{
}

HrRowModel::~HrRowModel() = default;

// Replacing m_watch destroys the former watch and its connections with it, so an old query can't
// overwrite the new rows. That also makes the captured raw pointer valid whenever the handlers
// run. A failure only sets the error text and leaves the rows; the next update clears it.
void HrRowModel::follow(std::unique_ptr<db::Watch<Rows>> watch)
{
    m_watch = std::move(watch);
    db::Watch<Rows> *current = m_watch.get();
    connect(current, &db::QueryWatch::updated, this, [this, current] {
        setErrorText(QString());
        setRows(current->value());
    });
    connect(current, &db::QueryWatch::failed, this, [this, current] { setError(current->error()); });
}

void HrRowModel::setError(std::exception_ptr error)
{
    try {
        // An exception_ptr gives no direct access to its exception, so it is thrown again to be
        // caught by type.
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        setErrorText(m_scope.errorText(failure));
    }
}

void HrRowModel::setErrorText(const QString &text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    Q_EMIT errorTextChanged();
}

int HrRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HrRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Roles start at Qt::UserRole + 1 for column 0, so Qt::UserRole + 3 reads column 2.
    // roleNames() must use the same offset; built-in roles such as DisplayRole come out negative
    // and give an empty value.
    const int column = role - Qt::UserRole - 1;
    const QVariantList &row = m_rows.at(index.row());
    return column >= 0 && column < row.size() ? row.at(column) : QVariant();
}

QHash<int, QByteArray> HrRowModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roleNames.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roleNames.at(i));
    return names;
}

// An unknown id or role gives an empty QVariant, which callers read as "" or an invalid date.
QVariant HrRowModel::valueOf(const QString &id, const QByteArray &role) const
{
    const int row = indexOfId(id);
    const int column = int(m_roleNames.indexOf(role));
    return row < 0 || column < 0 ? QVariant() : m_rows.at(row).value(column);
}

namespace {

QString hrRowId(const QVariantList &row)
{
    return row.value(0).toString();
}

// A set smaller than its list shows that an id occurs twice, which setRows() checks before it
// updates in place.
QSet<QString> hrRowIds(const HrRowModel::Rows &rows)
{
    QSet<QString> ids;
    for (const QVariantList &row : rows)
        ids.insert(hrRowId(row));
    return ids;
}

// The ids of `rows` that `kept` holds, in order.
QStringList hrKeptIds(const HrRowModel::Rows &rows, const QSet<QString> &kept)
{
    QStringList ids;
    for (const QVariantList &row : rows) {
        if (kept.contains(hrRowId(row)))
            ids.append(hrRowId(row));
    }
    return ids;
}

} // namespace

void HrRowModel::setRows(Rows rows)
{
    const QSet<QString> oldIds = hrRowIds(m_rows);
    const QSet<QString> newIds = hrRowIds(rows);
    const qsizetype oldCount = m_rows.size();
    // The rows both lists hold keep their order: the others leave and join in place, so the
    // views of the rows that stay are kept (a card made again lost its layout in Qt 6.4).
    if (oldIds.size() == oldCount && newIds.size() == rows.size()
        && hrKeptIds(m_rows, newIds) == hrKeptIds(rows, oldIds)) {
        // Goes backwards so that a removal does not shift the rows still to be visited.
        for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
            if (newIds.contains(hrRowId(m_rows.at(i))))
                continue;
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
        // At each step the rows before i already match the new list, so a kept row is found at i
        // itself. From A, B, C to A, D, C: B has been removed, D goes in at 1 and C then stands at
        // 2.
        for (int i = 0; i < rows.size(); ++i) {
            if (oldIds.contains(hrRowId(rows.at(i)))) {
                // Only rows whose values differ are announced, so unchanged cards are not
                // refreshed.
                if (rows.at(i) != m_rows.at(i)) {
                    m_rows[i] = rows.at(i);
                    Q_EMIT dataChanged(index(i), index(i));
                }
                continue;
            }
            beginInsertRows({}, i, i);
            m_rows.insert(i, rows.at(i));
            endInsertRows();
        }
    } else {
        // Repeated ids or a changed order of the kept rows can't be handled by the steps above, so
        // the views start anew.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // Inserts and removals shift positions, so the map is rebuilt whole; of rows with the same id
    // the last one stays.
    m_idToRow.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        m_idToRow.insert(hrRowId(m_rows.at(i)), i);
    if (m_rows.size() != oldCount)
        Q_EMIT countChanged();
    // Set by the first result, even an empty one, and never taken back; a failed query does not
    // count as loaded.
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
}
