#include "features/stock_take/providers/stock_take_list_state.h"

#include "core/db/watched_list_model.h"
#include "features/stock_take/data/stock_take_repository.h"

StockTakeListState::StockTakeListState(AppDatabase &database, StockTakeRepository &repository, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository)
{
}

StockTakeListState::~StockTakeListState() = default;

void StockTakeListState::setStatusFilter(const QString &status)
{
    if (status == m_statusFilter)
        return;
    m_statusFilter = status;
    Q_EMIT statusFilterChanged();
    if (!m_list)
        return;
    // Views may still hold the old model until they rebind.
    m_list->deleteLater();
    m_list = nullptr;
    watchedList();
    Q_EMIT listChanged();
}

WatchedListModel *StockTakeListState::watchedList()
{
    if (!m_list)
        m_list = new WatchedListModel(m_database, m_repository.selectAll(m_statusFilter), this);
    return m_list;
}

QAbstractItemModel *StockTakeListState::list()
{
    return watchedList();
}
