/*
 * Reads one product's sales, purchases or stock takes and turns them into table rows and totals. A
 * change of product or kind queues a single reload, which hands load() the matching query and a
 * callback. On the way each typed record becomes a map, and the callback derives the row texts and
 * totals from those maps, then emits recordsChanged. m_history must be filled, by the constructor
 * or begin(), before a reload runs.
 */
#include "features/products/providers/product_history_list.h"

#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/products/providers/product_detail_texts.h"

namespace {

// The keys also tell the kinds apart later: tableRowOf() knows a stock take by "variance" and a
// sale by "price", so these names must stay unique to their kind.
QVariantMap recordMap(const SaleRecord &record)
{
    return {{QStringLiteral("date"), record.date},
            {QStringLiteral("quantity"), record.quantity},
            {QStringLiteral("price"), record.price},
            {QStringLiteral("total"), record.total}};
}

QVariantMap recordMap(const PurchaseRecord &record)
{
    return {{QStringLiteral("date"), record.date},
            {QStringLiteral("quantity"), record.quantity},
            {QStringLiteral("unitPrice"), record.unitPrice},
            {QStringLiteral("total"), record.total}};
}

QVariantMap recordMap(const StockTakeRecord &record)
{
    return {{QStringLiteral("date"), record.date},
            {QStringLiteral("systemQuantity"), record.systemQuantity},
            {QStringLiteral("countedQuantity"), record.countedQuantity},
            {QStringLiteral("variance"), record.variance}};
}

// A table row: its cell texts and the last cell's tone (0 plain, 1 gain, -1 loss).
QVariantMap tableRow(const QStringList &cells, int tone = 0)
{
    return {{QStringLiteral("cells"), cells}, {QStringLiteral("tone"), tone}};
}

QVariantMap tableRowOf(const QVariantMap &record)
{
    using namespace product_detail;
    const QString date = Formatters::date(record.value(QStringLiteral("date")).toDateTime());
    if (record.contains(QStringLiteral("variance"))) {
        const double variance = record.value(QStringLiteral("variance")).toDouble();
        // The tone follows the sign of the variance: -2 gives -1, 0 gives 0 and 3 gives 1.
        return tableRow({date, wholeNumberText(record.value(QStringLiteral("systemQuantity")).toDouble()),
                         wholeNumberText(record.value(QStringLiteral("countedQuantity")).toDouble()),
                         varianceText(variance)},
                        variance > 0       ? 1
                            : variance < 0 ? -1
                                           : 0);
    }
    const double price =
        record.value(record.contains(QStringLiteral("price")) ? QStringLiteral("price") : QStringLiteral("unitPrice"))
            .toDouble();
    return tableRow({date, wholeNumberText(record.value(QStringLiteral("quantity")).toDouble()),
                     Formatters::amount(price), Formatters::amount(record.value(QStringLiteral("total")).toDouble())});
}

template <typename Record> QVariantList recordMaps(const QList<Record> &records)
{
    QVariantList maps;
    maps.reserve(records.size());
    for (const Record &record : records)
        maps.append(recordMap(record));
    return maps;
}

// Takes the task by value, so the coroutine's own frame keeps it alive until the records are in.
template <typename Record> QCoro::Task<QVariantList> asMaps(QCoro::Task<QList<Record>> records)
{
    co_return recordMaps(co_await std::move(records));
}

} // namespace

ProductHistoryList::ProductHistoryList(QObject *parent) : FutureState(parent) { }

ProductHistoryList::ProductHistoryList(ProductHistory history, QObject *parent) :
    FutureState(parent),
    m_history(std::move(history))
{
}

void ProductHistoryList::begin()
{
    m_history.emplace(scope().appDatabase());
}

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
    // Setting product and kind in one go queues one reload, which runs from the event loop and
    // sees both new values.
    if (m_reloadScheduled)
        return;
    m_reloadScheduled = true;
    QMetaObject::invokeMethod(this, &ProductHistoryList::reload, Qt::QueuedConnection);
}

void ProductHistoryList::reload()
{
    // Cleared first, so a change made from here on queues a new reload instead of being swallowed.
    m_reloadScheduled = false;
    ProductHistory &history = *m_history;
    const auto apply = [this](QVariantList records) {
        m_records = std::move(records);
        m_rows.clear();
        double quantity = 0;
        Money total;
        for (const QVariant &record : std::as_const(m_records)) {
            const QVariantMap map = record.toMap();
            m_rows.append(tableRowOf(map));
            // Stock-take maps have no "quantity" or "total"; a missing key reads as 0, so both
            // totals are zero for that kind.
            quantity += map.value(QStringLiteral("quantity")).toDouble();
            total += Money::fromDouble(map.value(QStringLiteral("total")).toDouble());
        }
        m_totalQuantityText = product_detail::wholeNumberText(quantity);
        m_totalAmountText = total.text();
        // Emitted last, once records, rows and totals agree, so a listener reads one consistent
        // state.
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
