#pragma once

#include "core/providers/future_state.h"
#include "features/hr/data/attendance_month_summary.h"

#include <QtQml/qqmlregistration.h>

// One employee's payslip of one payroll, read once when both ids are set: the payroll, the
// employee's line in it, the contact and the month's attendance counts. Every figure but
// the counts comes from the stored line, so the payslip says what was generated even after
// the month's attendance changed.
class PayslipState : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payrollId READ payrollId WRITE setPayrollId NOTIFY idsChanged)
    Q_PROPERTY(QString contactId READ contactId WRITE setContactId NOTIFY idsChanged)
    // False while loading, after a failure, and when the payroll, line or contact is missing.
    Q_PROPERTY(bool found READ found NOTIFY payslipChanged)
    // The payroll's month and year, "MMMM yyyy" in Arabic.
    Q_PROPERTY(QString period READ period NOTIFY payslipChanged)
    Q_PROPERTY(QString reference READ reference NOTIFY payslipChanged)
    Q_PROPERTY(QString name READ name NOTIFY payslipChanged)
    // "" when the contact has none.
    Q_PROPERTY(QString phone READ phone NOTIFY payslipChanged)
    Q_PROPERTY(double baseSalary READ baseSalary NOTIFY payslipChanged)
    Q_PROPERTY(double allowances READ allowances NOTIFY payslipChanged)
    Q_PROPERTY(double deductions READ deductions NOTIFY payslipChanged)
    // The base salary over the 30 days of a pay month, and the days absent at that rate.
    Q_PROPERTY(double dailyRate READ dailyRate NOTIFY payslipChanged)
    Q_PROPERTY(double absentDeduction READ absentDeduction NOTIFY payslipChanged)
    // Base plus allowances; deductions plus the absent deduction.
    Q_PROPERTY(double earningsTotal READ earningsTotal NOTIFY payslipChanged)
    Q_PROPERTY(double deductionsTotal READ deductionsTotal NOTIFY payslipChanged)
    Q_PROPERTY(double netSalary READ netSalary NOTIFY payslipChanged)
    Q_PROPERTY(int daysWorked READ daysWorked NOTIFY payslipChanged)
    Q_PROPERTY(int daysAbsent READ daysAbsent NOTIFY payslipChanged)
    // The month's attendance now: present, absent, late and leave days.
    Q_PROPERTY(int presentDays READ presentDays NOTIFY payslipChanged)
    Q_PROPERTY(int absentDays READ absentDays NOTIFY payslipChanged)
    Q_PROPERTY(int lateDays READ lateDays NOTIFY payslipChanged)
    Q_PROPERTY(int leaveDays READ leaveDays NOTIFY payslipChanged)

public:
    // What one payslip shows, as read.
    struct Data
    {
        int month = 0;
        int year = 0;
        QString reference;
        QString name;
        QString phone;
        double baseSalary = 0.0;
        double allowances = 0.0;
        double deductions = 0.0;
        double netSalary = 0.0;
        int daysWorked = 0;
        int daysAbsent = 0;
        AttendanceMonthSummary attendance;
    };

    explicit PayslipState(QObject *parent = nullptr);

    const QString &payrollId() const { return m_payrollId; }
    void setPayrollId(const QString &id);
    const QString &contactId() const { return m_contactId; }
    void setContactId(const QString &id);

    bool found() const { return m_data.has_value(); }
    QString period() const;
    QString reference() const { return value().reference; }
    QString name() const { return value().name; }
    QString phone() const { return value().phone; }
    double baseSalary() const { return value().baseSalary; }
    double allowances() const { return value().allowances; }
    double deductions() const { return value().deductions; }
    double dailyRate() const;
    double absentDeduction() const;
    double earningsTotal() const;
    double deductionsTotal() const;
    double netSalary() const { return value().netSalary; }
    int daysWorked() const { return value().daysWorked; }
    int daysAbsent() const { return value().daysAbsent; }
    int presentDays() const { return value().attendance.present; }
    int absentDays() const { return value().attendance.absent; }
    int lateDays() const { return value().attendance.late; }
    int leaveDays() const { return value().attendance.leave; }

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void idsChanged();
    void payslipChanged();

private:
    const Data &value() const;

    QString m_payrollId;
    QString m_contactId;
    std::optional<Data> m_data;
};
