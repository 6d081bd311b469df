#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/stock_takes_table.h"

class StockTakeRepository;

// The stock takes of a status ("" for every one), newest date first, a page at a time,
// following the takes table row by row; its roles are the `StockTake` members.
class StockTakeListModel final : public PagedTableModel<StockTakesTable>
{
public:
    static constexpr qint64 pageSize = 50;

    StockTakeListModel(AppDatabase &database, StockTakeRepository &repository, const QString &status,
                       QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return memberRoleNames(); }

protected:
    QString failureText(const std::exception &error) const override;
};
