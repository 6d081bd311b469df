/*
 * Feeds a paged view with the takes of one status: the repository builds the query, the paged base
 * runs it, and data() answers each role from the row's members.
 */
#include "features/stock_take/providers/stock_take_list_model.h"

#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_failure_text.h"

StockTakeListModel::StockTakeListModel(AppDatabase &database, StockTakeRepository &repository, const QString &status,
                                       QObject *parent) :
    PagedTableModel(database, pageSize, parent)
{
    setQuery(repository.selectAll(status));
}

QVariant StockTakeListModel::data(const QModelIndex &index, int role) const
{
    // A stale or foreign index gets an empty value before its row is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return memberValue(index.row(), role);
}

QString StockTakeListModel::failureText(const std::exception &error) const
{
    return stockTakeFailureText(error);
}
