#include "features/hr/providers/hr_row_model.h"

#include "core/db/query_watch.h"
#include "core/providers/form_controller.h"

HrRowModel::HrRowModel(QByteArrayList roleNames, QObject *parent) :
    QAbstractListModel(parent),
    m_roleNames(std::move(roleNames))
{
}

HrRowModel::~HrRowModel() = default;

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
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        setErrorText(FormController::activeLanguageText(failure));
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

QVariant HrRowModel::valueOf(const QString &id, const QByteArray &role) const
{
    const int row = indexOfId(id);
    const int column = int(m_roleNames.indexOf(role));
    return row < 0 || column < 0 ? QVariant() : m_rows.at(row).value(column);
}

void HrRowModel::setRows(Rows rows)
{
    const auto idOf = [](const QVariantList &row) { return row.value(0).toString(); };
    const bool sameIds = std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), m_rows.cend(),
                                    [&idOf](const auto &a, const auto &b) { return idOf(a) == idOf(b); });
    if (sameIds) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == m_rows.at(i))
                continue;
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    } else {
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        m_idToRow.clear();
        for (int i = 0; i < m_rows.size(); ++i)
            m_idToRow.insert(idOf(m_rows.at(i)), i);
        endResetModel();
        if (countChanges)
            Q_EMIT countChanged();
    }
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
}
