#pragma once

#include "core/utils/local_days.h"
#include "features/reports/providers/report_frame.h"

#include <QDate>
#include <QVariantList>

#include <memory>

class AppDatabase;
class Clock;
struct ReportEntry;

// The days a report is restricted to, kept for the run: an optional first and last day.
// A last day before the first is refused (the range stays as it was).
class ReportDateRange : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a report")
    Q_PROPERTY(QDate from READ from NOTIFY changed)
    Q_PROPERTY(QDate to READ to NOTIFY changed)
    Q_PROPERTY(bool isSet READ isSet NOTIFY changed)
    // "From: 2026-03-01  To: 2026-03-31" ("..." for a missing day); "" while none is set.
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    // "As of: 2026-03-31", for a report of one day; "" while none is set.
    Q_PROPERTY(QString asOfText READ asOfText NOTIFY changed)
    // For a report of balances at the range's end (the trial balance): the range, then that
    // the opening balances and what was booked before the first day are brought forward.
    Q_PROPERTY(QString balancesRangeText READ balancesRangeText NOTIFY changed)
    // Why the last choice was refused; "" once a choice is taken.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
    Q_PROPERTY(QDate earliestDay READ earliestDay CONSTANT)
    Q_PROPERTY(QDate latestDay READ latestDay NOTIFY changed)
    // Where the pickers open: the range when both days are set, else 1 January of this year
    // to today; one day (as of) opens at the last day, else today.
    Q_PROPERTY(QDate pickerFrom READ pickerFrom NOTIFY changed)
    Q_PROPERTY(QDate pickerTo READ pickerTo NOTIFY changed)

public:
    explicit ReportDateRange(std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    // The picked days, a side without a day unbounded.
    LocalDayRange days() const { return LocalDayRange::of(m_from, m_to); }
    // The same, without a first day from the first of `today`'s year, without a last one to
    // `today`.
    LocalDayRange daysOfYearTo(const QDate &today) const
    {
        return {.from = m_from.isValid() ? m_from : QDate(today.year(), 1, 1), .to = m_to.isValid() ? m_to : today};
    }
    bool isSet() const { return m_from.isValid() || m_to.isValid(); }
    QString rangeText() const;
    QString asOfText() const;
    QString balancesRangeText() const;
    const QString &refusal() const { return m_refusal; }
    static QDate earliestDay() { return QDate(2020, 1, 1); }
    QDate latestDay() const;
    QDate pickerFrom() const;
    QDate pickerTo() const;

    // Either day may be invalid (no bound); gives false and says why when `to` is before `from`.
    Q_INVOKABLE bool setRange(QDate from, QDate to);
    Q_INVOKABLE void setAsOf(QDate day) { setRange(QDate(), day); }
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<Clock> m_clock;
    QDate m_from;
    QDate m_to;
    QString m_refusal;
};

// The figures of one report as the screen shows them: every amount a plain text with two
// decimals, every list a row per account (code, name, nameAr, amount texts).
class LedgerReport : public ReportFrame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's reports")
    Q_PROPERTY(ReportDateRange *range READ range CONSTANT)
    // The figures are the server's books: the sales and refunds of this device it has not
    // booked yet are left out, and this says how many ("" when none).
    Q_PROPERTY(QString unbookedText READ unbookedText NOTIFY unbookedChanged)

public:
    ReportDateRange *range() { return &m_range; }
    const QString &unbookedText() const { return m_unbooked; }

Q_SIGNALS:
    void unbookedChanged();

protected:
    LedgerReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent);

    AppDatabase &m_database;

private:
    QCoro::Task<> readUnbooked();

    ReportDateRange m_range;
    QString m_unbooked;
};

class TrialBalanceReport : public LedgerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY figuresChanged)
    Q_PROPERTY(QString totalDebitText READ totalDebitText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalCreditText READ totalCreditText NOTIFY figuresChanged)
    Q_PROPERTY(bool balanced READ balanced NOTIFY figuresChanged)
    Q_PROPERTY(QString differenceText READ differenceText NOTIFY figuresChanged)

public:
    TrialBalanceReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    const QVariantList &rows() const { return m_rows; }
    const QString &totalDebitText() const { return m_totalDebit; }
    const QString &totalCreditText() const { return m_totalCredit; }
    bool balanced() const { return m_balanced; }
    const QString &differenceText() const { return m_difference; }

protected:
    void read() override;

private:
    QVariantList m_rows;
    QString m_totalDebit;
    QString m_totalCredit;
    bool m_balanced = true;
    QString m_difference;
};

class ProfitLossReport : public LedgerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QVariantList revenueRows READ revenueRows NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList expenseRows READ expenseRows NOTIFY figuresChanged)
    Q_PROPERTY(QString totalRevenueText READ totalRevenueText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalExpensesText READ totalExpensesText NOTIFY figuresChanged)
    // A profit (0 counts as one) or a loss; the net figure is shown without its sign.
    Q_PROPERTY(bool profit READ profit NOTIFY figuresChanged)
    Q_PROPERTY(QString netText READ netText NOTIFY figuresChanged)

public:
    ProfitLossReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    const QVariantList &revenueRows() const { return m_revenue; }
    const QVariantList &expenseRows() const { return m_expenses; }
    const QString &totalRevenueText() const { return m_totalRevenue; }
    const QString &totalExpensesText() const { return m_totalExpenses; }
    bool profit() const { return m_profit; }
    const QString &netText() const { return m_net; }

protected:
    void read() override;

private:
    QVariantList m_revenue;
    QVariantList m_expenses;
    QString m_totalRevenue;
    QString m_totalExpenses;
    bool m_profit = true;
    QString m_net;
};

// The balance sheet as of the range's last day (its first day is not used).
class BalanceSheetReport : public LedgerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QVariantList assetRows READ assetRows NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList liabilityRows READ liabilityRows NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList equityRows READ equityRows NOTIFY figuresChanged)
    Q_PROPERTY(QString totalAssetsText READ totalAssetsText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalLiabilitiesText READ totalLiabilitiesText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalEquityText READ totalEquityText NOTIFY figuresChanged)
    Q_PROPERTY(QString netIncomeText READ netIncomeText NOTIFY figuresChanged)
    Q_PROPERTY(bool netIncomeNegative READ netIncomeNegative NOTIFY figuresChanged)
    Q_PROPERTY(bool balanced READ balanced NOTIFY figuresChanged)
    Q_PROPERTY(QString differenceText READ differenceText NOTIFY figuresChanged)

public:
    BalanceSheetReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    const QVariantList &assetRows() const { return m_assets; }
    const QVariantList &liabilityRows() const { return m_liabilities; }
    const QVariantList &equityRows() const { return m_equity; }
    const QString &totalAssetsText() const { return m_totalAssets; }
    const QString &totalLiabilitiesText() const { return m_totalLiabilities; }
    const QString &totalEquityText() const { return m_totalEquity; }
    const QString &netIncomeText() const { return m_netIncome; }
    bool netIncomeNegative() const { return m_netIncomeNegative; }
    bool balanced() const { return m_balanced; }
    const QString &differenceText() const { return m_difference; }

protected:
    void read() override;

private:
    QVariantList m_assets;
    QVariantList m_liabilities;
    QVariantList m_equity;
    QString m_totalAssets;
    QString m_totalLiabilities;
    QString m_totalEquity;
    QString m_netIncome;
    bool m_netIncomeNegative = false;
    bool m_balanced = true;
    QString m_difference;
};
