#include "features/stock_take/providers/stock_take_list_state.h"

#include "features/stock_take/data/stock_take_kind.h"
#include "shared/documents/document_list_model.h"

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
    list();
    Q_EMIT listChanged();
}

QAbstractItemModel *StockTakeListState::list()
{
    if (!m_list) {
        m_list = new DocumentListModel(this);
        m_list->setKindName(stocktakekind::name);
        m_list->setStatus(m_statusFilter);
    }
    return m_list;
}
