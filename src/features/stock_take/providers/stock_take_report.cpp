#include "features/stock_take/providers/stock_take_report.h"

#include "core/providers/app_scope.h"
#include "core/utils/date_text.h"
#include "core/utils/number_text.h"
#include "features/stock_take/providers/stock_take_detail.h"
#include "features/stock_take/providers/stock_take_facts.h"
#include "features/stock_take/stock_take_module.h"

StockTakeReport::StockTakeReport(QObject *parent) :
    StockTakeReport(AppScope::instance().module<StockTakeModule>(), parent)
{
}

StockTakeReport::StockTakeReport(StockTakeModule &module, QObject *parent) :
    QObject(parent),
    m_detail(new StockTakeDetail(module, this))
{
    connect(m_detail, &StockTakeDetail::stockTakeIdChanged, this, &StockTakeReport::stockTakeIdChanged);
    connect(m_detail, &StockTakeDetail::detailChanged, this, [this] {
        summarise();
        fillLines();
    });
    summarise();
}

QString StockTakeReport::stockTakeId() const
{
    return m_detail->stockTakeId();
}

void StockTakeReport::setStockTakeId(const QString &id)
{
    m_detail->setStockTakeId(id);
}

QString StockTakeReport::dayText() const
{
    return m_detail->found() ? isoDateText(m_detail->detail()->stockTake.date) : QString();
}

void StockTakeReport::setFilter(const QString &filter)
{
    if (filter == m_filter || (filter != u"all" && filter != u"matched" && filter != u"variance"))
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    fillLines();
}

namespace {
// A sum under its sign; none sum shows a plain "0.0", never "-0.0".
QString signedText(QChar sign, double sum)
{
    return sum == 0 ? plainNumberText(0) : sign + plainNumberText(sum);
}
} // namespace

void StockTakeReport::summarise()
{
    QList<double> variances;
    if (m_detail->found()) {
        for (const StockTakeItem &item : m_detail->detail()->items)
            variances.append(item.variance);
    }
    const stock_take_facts::VarianceSums sums = stock_take_facts::varianceSums(variances);
    m_summary = {
        {QStringLiteral("totalItems"), qint64(sums.total)},
        {QStringLiteral("matchedItems"), qint64(sums.matched)},
        {QStringLiteral("varianceItems"), qint64(sums.withVariance)},
        {QStringLiteral("totalVariance"), plainNumberText(sums.totalVariance)},
        {QStringLiteral("surplus"), signedText(u'+', sums.surplus)},
        {QStringLiteral("shortage"), signedText(u'-', sums.shortage)},
    };
    Q_EMIT reportChanged();
}

void StockTakeReport::fillLines()
{
    m_lines.clear();
    if (m_detail->found()) {
        for (const StockTakeItem &item : m_detail->detail()->items) {
            const bool matched = item.variance == 0;
            if ((m_filter == u"matched" && !matched) || (m_filter == u"variance" && matched))
                continue;
            m_lines.append(QVariantMap{
                {QStringLiteral("productName"), item.productName},
                {QStringLiteral("systemQuantity"), plainNumberText(item.systemQuantity)},
                {QStringLiteral("countedQuantity"), plainNumberText(item.countedQuantity)},
                {QStringLiteral("variance"), StockTakeFacts::variance(item.variance)},
            });
        }
    }
    Q_EMIT linesChanged();
}
