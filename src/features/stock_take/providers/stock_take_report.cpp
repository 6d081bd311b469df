/*
 * Turns a stored take into a summary and a filtered list of lines. A changed document runs
 * refresh(), which takes the lines again, sorts them, sums them and fills the shown list. A
 * changed id also starts readNames(), which ends in another refresh() once the names arrive. A new
 * filter refills only the shown lines, since the summary covers all items.
 */
#include "features/stock_take/providers/stock_take_report.h"

#include "core/db/database.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/number_text.h"
#include "features/stock_take/data/stock_take_kind.h"
#include "features/stock_take/providers/stock_take_facts.h"

#include <QPointer>

#include <algorithm>

namespace {

// A member that is missing or holds no number reads as 0, so an item without a variance passes the
// "matched" filter.
double number(const QVariant &line, const char *member)
{
    return line.toMap().value(QLatin1StringView(member)).toDouble();
}

// A sum under its sign; none sum shows a plain "0.0", never "-0.0".
QString signedText(QChar sign, double sum)
{
    return sum == 0 ? plainNumberText(0) : sign + plainNumberText(sum);
}

} // namespace

StockTakeReport::StockTakeReport(QObject *parent, AppScope *scope) : DocumentDetail(parent, scope)
{
    connect(this, &DocumentDetail::documentChanged, this, &StockTakeReport::refresh);
    connect(this, &DocumentDetail::documentIdChanged, this, [this] { readNames(documentId()); });
    setKindName(stocktakekind::name);
    // Gives the summary all its keys before any document arrives.
    summarise();
}

void StockTakeReport::refresh()
{
    m_items = lines();
    // Names compare by character code, not by the locale's rules: "Zinc" comes before "apple". The
    // sort is stable, so items with the same name keep the order lines() gave them.
    std::stable_sort(m_items.begin(), m_items.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(QStringLiteral("productName")).toString()
            < b.toMap().value(QStringLiteral("productName")).toString();
    });
    summarise();
    fillLines();
}

QVariantMap StockTakeReport::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    shown.insert(QStringLiteral("productName"),
                 m_names.of(line.value(QStringLiteral("productId")).toString(),
                            line.value(QStringLiteral("productName")).toString(), scope().locale().isRtl()));
    return shown;
}

// The id is taken by value because the coroutine still needs it after its caller has returned.
QCoro::Task<> StockTakeReport::readNames(QString takeId)
{
    // The report may be deleted while the read is awaited; the pointer is then null and no member
    // is touched.
    const QPointer<StockTakeReport> self(this);
    QCoro::Task<ItemNames> reading =
        scope().appDatabase().run([takeId](db::Connection &connection) { return ItemNames::read(connection, takeId); });
    ItemNames names;
    try {
        names = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return; // the stored names stay
    }
    // Names that arrive after the report has moved to another take are dropped, or they would
    // replace the ones read for that take.
    if (!self || self->documentId() != takeId)
        co_return;
    self->m_names = std::move(names);
    // New names can change the sort order as well as the texts, so the whole chain runs again.
    self->refresh();
}

QString StockTakeReport::dayText() const
{
    return found() ? Formatters::date(document().value(QStringLiteral("date")).toDateTime()) : QString();
}

void StockTakeReport::setFilter(const QString &filter)
{
    if (filter == m_filter || (filter != u"all" && filter != u"matched" && filter != u"variance"))
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    fillLines();
}

void StockTakeReport::summarise()
{
    QList<double> variances;
    for (const QVariant &item : std::as_const(m_items))
        variances.append(number(item, "variance"));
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
    m_shown.clear();
    for (const QVariant &item : std::as_const(m_items)) {
        const double variance = number(item, "variance");
        // The test is exact: a variance of 0.001 is left out under "matched" and shown under
        // "variance". Under "all" neither condition holds, so nothing is skipped.
        if ((m_filter == u"matched" && variance != 0) || (m_filter == u"variance" && variance == 0))
            continue;
        m_shown.append(QVariantMap{
            {QStringLiteral("productName"), item.toMap().value(QStringLiteral("productName"))},
            {QStringLiteral("systemQuantity"), plainNumberText(number(item, "systemQuantity"))},
            {QStringLiteral("countedQuantity"), plainNumberText(number(item, "countedQuantity"))},
            {QStringLiteral("variance"), StockTakeFacts::variance(variance)},
        });
    }
    Q_EMIT linesChanged();
}
