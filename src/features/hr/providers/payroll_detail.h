#pragma once

#include "features/hr/data/payroll_repository.h"
#include "shared/documents/document_detail.h"

class HrRowModel;
class QAbstractItemModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The payroll detail: the document base over the payroll kind, with its period, its lines
// followed as they change (each with its employee's names, whether paid and whether it can be
// paid now) and their figures. Paying all is offered while a line waits; a line is paid on its
// own with the same question and answer.
class PayrollDetail : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT
    // The lines whose employee exists: id, contactId, name (first role after id), daysWorked,
    // daysAbsent, baseSalary, allowances, deductions, netSalary, paid, payable (the payroll
    // approved and the line pending) and nameAr.
    Q_PROPERTY(QAbstractItemModel *lineRows READ lineRows CONSTANT)
    // The listed lines: their net salaries' sum, the paid ones and the others.
    Q_PROPERTY(double linesTotal READ linesTotal NOTIFY documentChanged)
    Q_PROPERTY(int paidCount READ paidCount NOTIFY documentChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY documentChanged)

public:
    explicit PayrollDetail(QObject *parent = nullptr);
    ~PayrollDetail() override;

    QAbstractItemModel *lineRows() const;
    double linesTotal() const;
    int paidCount() const;
    int pendingCount() const { return int(m_items.size()) - paidCount(); }

    Q_INVOKABLE void payLine(QQuickItem *context, const QString &lineId);

protected:
    // Adds period ("November 2026").
    QVariantMap headerView(const QVariantMap &header) const override;
    bool offers(const DocumentTransition &step) const override;

private:
    void follow();
    void showLines();

    std::unique_ptr<db::Watch<QList<PayrollItemWithEmployee>>> m_itemsWatch;
    QList<PayrollItemWithEmployee> m_items;
    HrRowModel *m_lines;
};
