/*
 * Reads the aging figures for the chosen type and turns them into the texts and tones a table
 * shows. A change of type goes through setType, which reloads; read() then hands the query and a
 * callback to show(), and the callback replaces the rows, the totals and the type they belong to.
 * Contact rows and the totals row share cellsOf for their bucket order and differ only in the
 * function that writes a cell.
 */
#include "features/reports/providers/aging_report_state.h"

#include "core/utils/clock.h"
#include "features/reports/data/aging_report.h"
#include "features/reports/providers/report_text.h"

namespace {

// The tone a bucket may carry; the cell writers drop it when the amount is not above 0.
enum class Tone { None, Warn, Danger };

// A bucket as the table writes it: an amount above 0 with two decimals, else "-".
QVariantMap cellOf(Money amount, Tone tone)
{
    const bool owed = amount.isPositive();
    const QString toneName = !owed ? QString()
        : tone == Tone::Danger     ? QStringLiteral("danger")
        : tone == Tone::Warn       ? QStringLiteral("warn")
                                   : QString();
    return {{QStringLiteral("text"), owed ? reporttext::plainAmount(amount) : QStringLiteral("-")},
            {QStringLiteral("tone"), toneName}};
}

// The totals row writes every amount, 0 and negative ones too; only the oldest bucket is
// marked, when above 0.
QVariantMap totalCellOf(Money amount, Tone tone)
{
    return {
        {QStringLiteral("text"), reporttext::plainAmount(amount)},
        {QStringLiteral("tone"), tone == Tone::Danger && amount.isPositive() ? QStringLiteral("danger") : QString()}};
}

// The one place that fixes the column order and each bucket's tone, so contact rows and totals
// cannot drift apart.
template <typename Cell>
QVariantList cellsOf(Money current, Money days31to60, Money days61to90, Money days90Plus, Cell cell)
{
    return {cell(current, Tone::None), cell(days31to60, Tone::Warn), cell(days61to90, Tone::Warn),
            cell(days90Plus, Tone::Danger)};
}

} // namespace

AgingReport::AgingReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    ReportFrame(parent),
    m_database(database),
    m_clock(std::move(clock))
{
}

void AgingReport::setType(Type type)
{
    // Setting the same type again must not start another read.
    if (type == m_type)
        return;
    // Stored before the reload because read() takes the type from this member.
    m_type = type;
    Q_EMIT typeChanged();
    reload();
}

void AgingReport::read()
{
    // Copied because m_type may change while the query runs; the callback must label the figures
    // with the type they were asked for.
    const Type type = m_type;
    show(agingreport::get(m_database, type == Receivables ? AgingType::Receivables : AgingType::Payables,
                          m_clock->now()),
         [this, type](AgingReportData data) {
             m_shownType = type;
             // The callback can run once per read, so old rows are removed first or they would
             // pile up.
             m_rows.clear();
             for (const AgingEntry &entry : data.entries)
                 m_rows.append(QVariantMap{
                     {QStringLiteral("name"), entry.contactName},
                     {QStringLiteral("nameAr"), entry.contactNameAr.value_or(QString())},
                     {QStringLiteral("cells"),
                      cellsOf(entry.current, entry.days31to60, entry.days61to90, entry.days90Plus, &cellOf)},
                     {QStringLiteral("total"), reporttext::plainAmount(entry.total)},
                 });
             m_totalCells =
                 cellsOf(data.totalCurrent, data.total31to60, data.total61to90, data.total90Plus, &totalCellOf);
             m_grandTotal = reporttext::plainAmount(data.grandTotal);
         });
}
