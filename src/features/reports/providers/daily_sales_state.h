#pragma once

#include "features/reports/providers/ledger_report_states.h"

// The daily sales report as its screen shows it, kept for the run with its range (from the
// first day of the month to the day it was first read; with no days, 1 January of this year
// to today): the four summary figures, up to 14 bars of the most recent days (oldest first,
// heights in pixels against the largest day of the whole range) and a card per day, newest
// first. Amounts are plain texts with two decimals.
class DailySalesReport : public LedgerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QString totalSalesText READ totalSalesText NOTIFY figuresChanged)
    Q_PROPERTY(QString orderCountText READ orderCountText NOTIFY figuresChanged)
    Q_PROPERTY(QString averageOrderText READ averageOrderText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalTaxText READ totalTaxText NOTIFY figuresChanged)
    // Each: dayOfMonth, height (2 to 140), tip ("2026-12-13\n120.00").
    Q_PROPERTY(QVariantList bars READ bars NOTIFY figuresChanged)
    // Each: dateText ("Sun, Dec 13", in English whatever the language), orderCount, netSales,
    // tax, discount, average, payments (each: label, value "100.00 (1)").
    Q_PROPERTY(QVariantList days READ days NOTIFY figuresChanged)

public:
    static constexpr int chartDays = 14;
    static constexpr double barMaxHeight = 140;
    static constexpr double barMinHeight = 2;

    DailySalesReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    const QString &totalSalesText() const { return m_totalSales; }
    const QString &orderCountText() const { return m_orderCount; }
    const QString &averageOrderText() const { return m_averageOrder; }
    const QString &totalTaxText() const { return m_totalTax; }
    const QVariantList &bars() const { return m_bars; }
    const QVariantList &days() const { return m_days; }

protected:
    void read() override;

private:
    std::shared_ptr<Clock> m_clock;
    QString m_totalSales;
    QString m_orderCount;
    QString m_averageOrder;
    QString m_totalTax;
    QVariantList m_bars;
    QVariantList m_days;
};
