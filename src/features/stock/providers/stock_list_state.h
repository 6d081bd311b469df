#pragma once

#include "core/providers/filtered_list_state.h"
#include "features/stock/data/stock_adjustment.h"

class AppDatabase;
class LowStockThresholdNotifier;
class QAbstractItemModel;
class StockRepository;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The stock list's choices, kept for the whole run (search "", sort by name, not low only),
// and the watched lists that follow them: the stock list follows the search and the sort,
// the low-stock list the threshold alone. Each model is made at its first read and replaced
// when what it follows changes.
class StockListState : public FilteredListState
{
    Q_OBJECT
    Q_PROPERTY(StockTypes::StockSort sort READ sort WRITE setSort NOTIFY sortChanged)
    Q_PROPERTY(bool lowOnly READ lowOnly WRITE setLowOnly NOTIFY lowOnlyChanged)
    Q_PROPERTY(QAbstractItemModel *stock READ stock NOTIFY stockChanged)
    Q_PROPERTY(QAbstractItemModel *lowStock READ lowStock NOTIFY lowStockChanged)

public:
    StockListState(AppDatabase &database, StockRepository &repository, LowStockThresholdNotifier &threshold,
                   QObject *parent = nullptr);
    ~StockListState() override;

    StockSort sort() const { return m_sort; }
    void setSort(StockSort sort);
    bool lowOnly() const { return m_lowOnly; }
    void setLowOnly(bool lowOnly);

    WatchedListModel *stockList();
    WatchedListModel *lowStockList();
    QAbstractItemModel *stock();
    QAbstractItemModel *lowStock();

Q_SIGNALS:
    void sortChanged();
    void lowOnlyChanged();
    void stockChanged();
    void lowStockChanged();

private:
    void filtersChanged() override;
    void replaceLowStock();

    AppDatabase &m_database;
    StockRepository &m_repository;
    LowStockThresholdNotifier &m_threshold;
    StockSort m_sort = StockSort::Name;
    bool m_lowOnly = false;
    WatchedListModel *m_stock = nullptr;
    WatchedListModel *m_lowStock = nullptr;
};
