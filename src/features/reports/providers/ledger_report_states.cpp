/*
 * Turns ledger data into the texts, rows and flags that three report screens bind to. Setting a
 * range emits changed(), which makes LedgerReport reload; the report's read() then asks
 * ledgerreports for the figures of those days and hands the task to show(), whose callback fills
 * the members before figuresChanged goes out. That signal in turn starts readUnbooked(), a
 * separate count with a signal of its own, so the note on waiting sales follows the figures. A
 * refused range emits changed() too, but starts no read.
 */
#include "features/reports/providers/ledger_report_states.h"

#include "core/db/database.h"
#include "core/utils/clock.h"
#include "features/orders/data/order_repository.h"
#include "features/reports/data/ledger_reports.h"
#include "features/reports/providers/report_text.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

using reporttext::dayText;
using reporttext::plainAmount;

QVariantMap rowOf(const QString &code, const QString &name, const std::optional<QString> &nameAr)
{
    // nameAr is put in even when the account has none, as an empty text, so the key is there for
    // each row.
    return {{QStringLiteral("code"), code},
            {QStringLiteral("name"), name},
            {QStringLiteral("nameAr"), nameAr.value_or(QString())}};
}

QVariantList rowsOf(const QList<ReportEntry> &entries)
{
    QVariantList rows;
    for (const ReportEntry &entry : entries) {
        QVariantMap row = rowOf(entry.accountCode, entry.accountName, entry.accountNameAr);
        row.insert(QStringLiteral("amount"), plainAmount(entry.amount));
        rows.append(row);
    }
    return rows;
}

// A trial balance cell: empty when 0.
QString cellText(Money amount)
{
    return amount.isPositive() ? plainAmount(amount) : QString();
}

} // namespace

ReportDateRange::ReportDateRange(std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_clock(std::move(clock))
{
}

QString ReportDateRange::rangeText() const
{
    if (!isSet())
        return QString();
    // With a first day of 2026-03-01 and no last day this gives "From: 2026-03-01  To: ...".
    return QCoreApplication::translate("ReportDateRange", "From: %1  To: %2").arg(dayText(m_from), dayText(m_to));
}

QString ReportDateRange::balancesRangeText() const
{
    if (!isSet())
        return QString();
    // Without a first day no entry can lie before the range, so just the opening balances are
    // named.
    const QString forward = m_from.isValid()
        ? QCoreApplication::translate("ReportDateRange", "Opening balances and entries before %1 are brought forward")
              .arg(dayText(m_from))
        : QCoreApplication::translate("ReportDateRange", "Opening balances are brought forward");
    return rangeText() + u'\n' + forward;
}

QString ReportDateRange::asOfText() const
{
    if (!m_to.isValid())
        return QString();
    return QCoreApplication::translate("ReportDateRange", "As of: %1").arg(dayText(m_to));
}

QDate ReportDateRange::latestDay() const
{
    return m_clock->now().toLocalTime().date();
}

QDate ReportDateRange::pickerFrom() const
{
    // Needs both days: a range with only a last day, as setAsOf() leaves it, opens at 1 January of
    // the clock's year.
    return m_from.isValid() && m_to.isValid() ? m_from : QDate(latestDay().year(), 1, 1);
}

QDate ReportDateRange::pickerTo() const
{
    return m_to.isValid() ? m_to : latestDay();
}

bool ReportDateRange::setRange(QDate from, QDate to)
{
    // Only two valid days are compared, and the same day twice is a range of one day. A refusal
    // goes out through changed() as well, because the refusal property notifies by that signal, so
    // a listener must look at refusal() before it takes the signal for a new range.
    if (from.isValid() && to.isValid() && to < from) {
        m_refusal = QCoreApplication::translate("ReportDateRange", "The end date cannot be before the start date.");
        Q_EMIT changed();
        return false;
    }
    m_from = from;
    m_to = to;
    // Must be empty before changed() goes out, or LedgerReport would take the new range for a
    // refused one and not reload.
    m_refusal.clear();
    Q_EMIT changed();
    return true;
}

void ReportDateRange::clear()
{
    // Two invalid days skip the order check, so this cannot be refused, and it drops an earlier
    // refusal too.
    setRange(QDate(), QDate());
}

LedgerReport::LedgerReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    ReportFrame(parent),
    m_database(database),
    m_range(std::move(clock))
{
    connect(&m_range, &ReportDateRange::changed, this, [this] {
        if (m_range.refusal().isEmpty())
            reload();
    });
    connect(this, &ReportFrame::figuresChanged, this, [this] { readUnbooked(); });
}

QCoro::Task<> LedgerReport::readUnbooked()
{
    // The report can be destroyed while the count is awaited, so after the wait its members are
    // reached through this guarded pointer only.
    const QPointer<LedgerReport> self(this);
    auto counting = m_database.run(&OrderRepository::waitingForServer);
    const qint64 waiting = co_await std::move(counting);
    if (!self)
        co_return;
    const QString text =
        waiting > 0 ? tr("Sales waiting to be booked by the server, not in these figures: %1").arg(waiting) : QString();
    if (text != self->m_unbooked) {
        self->m_unbooked = text;
        Q_EMIT self->unbookedChanged();
    }
}

TrialBalanceReport::TrialBalanceReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    LedgerReport(database, std::move(clock), parent)
{
}

void TrialBalanceReport::read()
{
    show(ledgerreports::trialBalance(m_database, range()->days()), [this](TrialBalanceData data) {
        // Rows are appended below, so those of the previous read have to go first.
        m_rows.clear();
        for (const TrialBalanceEntry &entry : data.entries) {
            QVariantMap row = rowOf(entry.accountCode, entry.accountName, entry.accountNameAr);
            row.insert(QStringLiteral("debit"), cellText(entry.debit));
            row.insert(QStringLiteral("credit"), cellText(entry.credit));
            m_rows.append(row);
        }
        m_totalDebit = plainAmount(data.totalDebit);
        m_totalCredit = plainAmount(data.totalCredit);
        m_balanced = data.isBalanced();
        m_difference = plainAmount(data.difference());
    });
}

ProfitLossReport::ProfitLossReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    LedgerReport(database, std::move(clock), parent)
{
}

void ProfitLossReport::read()
{
    show(ledgerreports::profitLoss(m_database, range()->days()), [this](ProfitLossData data) {
        m_revenue = rowsOf(data.revenue);
        m_expenses = rowsOf(data.expenses);
        m_totalRevenue = plainAmount(data.totalRevenue);
        m_totalExpenses = plainAmount(data.totalExpenses);
        // A net of -12.50 gives false here and the text "12.50" below; the flag alone carries the
        // sign.
        m_profit = !data.netProfit().isNegative();
        m_net = plainAmount(data.netProfit().abs());
    });
}

BalanceSheetReport::BalanceSheetReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent) :
    LedgerReport(database, std::move(clock), parent)
{
}

void BalanceSheetReport::read()
{
    show(ledgerreports::balanceSheet(m_database, range()->days()), [this](BalanceSheetData data) {
        m_assets = rowsOf(data.assets);
        m_liabilities = rowsOf(data.liabilities);
        m_equity = rowsOf(data.equity);
        m_totalAssets = plainAmount(data.totalAssets);
        m_totalLiabilities = plainAmount(data.totalLiabilities);
        m_totalEquity = plainAmount(data.totalEquity());
        // Unlike the net figure of the profit and loss report, this text keeps its minus beside
        // the flag.
        m_netIncome = plainAmount(data.netIncome);
        m_netIncomeNegative = data.netIncome.isNegative();
        m_balanced = data.isBalanced();
        m_difference = plainAmount(data.difference());
    });
}
