#pragma once

#include "features/reports/providers/report_frame.h"

#include <QVariantList>

#include <memory>

class AppDatabase;
class Clock;

// The aging report as its screen shows it, kept for the run with its type: a row per
// contact (name, the four bucket cells, total), the bucket totals and the grand total, each
// a plain text with two decimals. A cell is "-" at 0 or below, and carries a tone: "danger"
// (over 90 days, above 0), "warn" (31 to 90 days, above 0) or "". Another type reads again
// from Loading; the buckets run from the day of each read.
class AgingReport : public ReportFrame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    // The type of the figures shown (the type may already be another while it reads).
    Q_PROPERTY(Type shownType READ shownType NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY figuresChanged)
    // The last table row: the four bucket totals (written also at 0 or below) and the grand total.
    Q_PROPERTY(QVariantList totalCells READ totalCells NOTIFY figuresChanged)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY figuresChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY figuresChanged)

public:
    enum Type { Receivables, Payables };
    Q_ENUM(Type)

    AgingReport(AppDatabase &database, std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    Type type() const { return m_type; }
    void setType(Type type);
    Type shownType() const { return m_shownType; }
    const QVariantList &rows() const { return m_rows; }
    const QVariantList &totalCells() const { return m_totalCells; }
    const QString &grandTotalText() const { return m_grandTotal; }
    int entryCount() const { return int(m_rows.size()); }

Q_SIGNALS:
    void typeChanged();

protected:
    void read() override;

private:
    AppDatabase &m_database;
    std::shared_ptr<Clock> m_clock;
    Type m_type = Receivables;
    Type m_shownType = Receivables;
    QVariantList m_rows;
    QVariantList m_totalCells;
    QString m_grandTotal;
};
