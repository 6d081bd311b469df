#pragma once

#include "core/db/tables/hr_tables.h"
#include "core/providers/qml_scope.h"
#include "features/hr/providers/attendance_card_actions.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppScope;
class AttendanceSelection;
class HrModule;
class HrRowModel;
class QAbstractItemModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The attendance screen: the run-long selection (day, month, year, view), the employees with
// their record of the chosen day, the employees with their counts of the chosen month, and
// what the cards record. Both lists follow the contacts and attendance tables.
class AttendanceController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool monthly READ monthly NOTIFY viewChanged)
    Q_PROPERTY(QDate date READ date NOTIFY dateChanged)
    // The selector's label: the Arabic month and year in the monthly view, the day's date else.
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY dateLabelChanged)
    // The date picker's bounds: 1 January 2020 and a year from now.
    Q_PROPERTY(QDate firstDate READ firstDate CONSTANT)
    Q_PROPERTY(QDate lastDate READ lastDate CONSTANT)
    // Employees by name with their day: contactId, name, status ("" before any record),
    // checkIn, checkOut ("" for none), hasTimes (a record exists), showCheckIn, showCheckOut,
    // nameAr, day (the day the row was read for).
    Q_PROPERTY(QAbstractItemModel *days READ days CONSTANT)
    // Employees by name with their month: contactId, name, present, absent, late, halfDay, leave.
    Q_PROPERTY(QAbstractItemModel *months READ months CONSTANT)

public:
    explicit AttendanceController(QObject *parent = nullptr);
    AttendanceController(AppScope &scope, QObject *parent);
    ~AttendanceController() override;

    bool monthly() const;
    QDate date() const;
    QString dateLabel() const;
    static QDate firstDate() { return QDate(2020, 1, 1); }
    QDate lastDate() const;
    QAbstractItemModel *days() const;
    QAbstractItemModel *months() const;
    HrRowModel &dayRows() const { return *m_days; }
    HrRowModel &monthRows() const { return *m_months; }

    // Switches between the daily and the monthly view; the monthly view shows the month of
    // the chosen day.
    Q_INVOKABLE void toggleView();
    // A day earlier or later; in the monthly view the first of the month before or after.
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // A day from the date picker (the first of its month in the monthly view).
    Q_INVOKABLE void pick(const QDateTime &picked);
    // Reads both lists again (pull to refresh, Retry).
    Q_INVOKABLE void refresh();

    // The card's actions for the chosen day, ignored while its rows load; a failure is
    // reported by failed().
    Q_INVOKABLE void setStatus(const QString &contactId, const QString &status);
    Q_INVOKABLE void checkIn(const QString &contactId);
    Q_INVOKABLE void checkOut(const QString &contactId);

Q_SIGNALS:
    void viewChanged();
    void dateChanged();
    void dateLabelChanged();
    void failed(const QString &message);

private:
    void choose(QDate day);
    void followDay();
    void followMonth();
    // The card of the chosen day; none while the list still holds another day's rows.
    std::optional<AttendanceCard> cardOf(const QString &contactId) const;
    void report(QCoro::Task<QString> recording);

    void begin() override;

    AttendanceSelection *m_selection = nullptr;
    std::optional<AttendanceCardActions> m_actions;
    HrRowModel *m_days = nullptr;
    HrRowModel *m_months = nullptr;
};
