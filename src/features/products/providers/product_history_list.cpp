#include "features/products/providers/product_history_list.h"

#include "core/providers/app_scope.h"

namespace {

QVariantMap recordMap(const SaleRecord &record)
{
    return { { QStringLiteral("date"), record.date }, { QStringLiteral("quantity"), record.quantity },
        { QStringLiteral("price"), record.price }, { QStringLiteral("total"), record.total } };
}

QVariantMap recordMap(const PurchaseRecord &record)
{
    return { { QStringLiteral("date"), record.date }, { QStringLiteral("quantity"), record.quantity },
        { QStringLiteral("unitPrice"), record.unitPrice }, { QStringLiteral("total"), record.total } };
}

QVariantMap recordMap(const StockTakeRecord &record)
{
    return { { QStringLiteral("date"), record.date },
        { QStringLiteral("systemQuantity"), record.systemQuantity },
        { QStringLiteral("countedQuantity"), record.countedQuantity },
        { QStringLiteral("variance"), record.variance } };
}

template <typename Record> QVariantList recordMaps(const QList<Record> &records)
{
    QVariantList maps;
    maps.reserve(records.size());
    for (const Record &record : records)
        maps.append(recordMap(record));
    return maps;
}

template <typename Record> QCoro::Task<QVariantList> asMaps(QCoro::Task<QList<Record>> records)
{
    co_return recordMaps(co_await std::move(records));
}

} // namespace

ProductHistoryList::ProductHistoryList(QObject *parent) : FutureState(parent) { }

void ProductHistoryList::setProductId(const QString &productId)
{
    if (productId == m_productId)
        return;
    m_productId = productId;
    Q_EMIT productIdChanged();
    scheduleReload();
}

void ProductHistoryList::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
    scheduleReload();
}

void ProductHistoryList::scheduleReload()
{
    if (m_reloadScheduled)
        return;
    m_reloadScheduled = true;
    QMetaObject::invokeMethod(this, &ProductHistoryList::reload, Qt::QueuedConnection);
}

void ProductHistoryList::reload()
{
    m_reloadScheduled = false;
    ProductHistory history(AppScope::instance().appDatabase());
    const auto apply = [this](QVariantList records) {
        m_records = std::move(records);
        Q_EMIT recordsChanged();
    };
    switch (m_kind) {
    case Sales:
        load(asMaps(history.sales(m_productId)), apply);
        break;
    case Purchases:
        load(asMaps(history.purchases(m_productId)), apply);
        break;
    case StockTakes:
        load(asMaps(history.stockTakes(m_productId)), apply);
        break;
    }
}
