/*
 * Connects the attendance screen to the shared selection, two live lists and the card actions. A
 * user's move goes through choose() into the selection, whose signals then restart the query for
 * the day or the month; the lists are never filled directly. Card actions read the shown row,
 * record it through AttendanceCardActions and let the watched tables bring the result back.
 * begin() has to run before anything else is used, as it sets the pointers the other methods rely
 * on.
 */
#include "features/hr/providers/attendance_controller.h"

#include "core/db/app_database.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "core/utils/error_message.h"
#include "core/utils/formatters.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/hr/data/attendance_day.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/attendance_selection.h"
#include "features/hr/providers/hr_period.h"
#include "features/hr/providers/hr_row_model.h"

#include <QPointer>

namespace {

// Seconds in a year of 365 days: the date picker's reach beyond today.
constexpr qint64 pickerReach = 31'536'000;

// Rows hold "" where a record has no value; this turns it back into none, so that a missing status
// or time is not recorded as an empty text.
std::optional<QString> noneWhenEmpty(const QVariant &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// The values must stand in the order of the role names given to m_days in begin(), as the model
// matches them by position. Only present and late offer the time buttons: late with check-in
// "08:10" and no check-out shows check-out alone, while absent or no record shows neither.
QVariantList dayRow(const Contact &employee, QDate day, const std::optional<Attendance> &record)
{
    const QString status = record ? record->status : QString();
    const QString in = record ? record->checkIn.value_or(QString()) : QString();
    const QString out = record ? record->checkOut.value_or(QString()) : QString();
    const bool timed = status == AttendanceRepository::present || status == AttendanceRepository::late;
    return {employee.id,
            employee.name,
            status,
            in,
            out,
            record.has_value(),
            timed && in.isEmpty(),
            timed && !in.isEmpty() && out.isEmpty(),
            employee.nameAr.value_or(QString()),
            day};
}

} // namespace

// Does not call begin(), so the selection and both models are still null after this constructor.
AttendanceController::AttendanceController(QObject *parent) : QmlScoped(parent) { }

AttendanceController::AttendanceController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

// The models are made and the signals connected before the first followDay() and followMonth(),
// which need the models and the selection.
void AttendanceController::begin()
{
    HrModule &hr = scope().module<HrModule>();
    m_selection = &hr.attendanceSelection();
    m_actions.emplace(hr.attendanceRepository(), scope().sharedClock());
    // "contactId" comes first because the row model takes column 0 as the row's id.
    m_days = new HrRowModel({"contactId", "name", "status", "checkIn", "checkOut", "hasTimes", "showCheckIn",
                             "showCheckOut", "nameAr", "day"},
                            scopeOf(), this);
    m_months = new HrRowModel({"contactId", "name", "present", "absent", "late", "halfDay", "leave", "nameAr"},
                              scopeOf(), this);
    connect(m_selection, &AttendanceSelection::viewModeChanged, this, &AttendanceController::viewChanged);
    // The label depends on both the view and the date, so either change has to announce it.
    connect(m_selection, &AttendanceSelection::viewModeChanged, this, &AttendanceController::dateLabelChanged);
    connect(m_selection, &AttendanceSelection::dateChanged, this, &AttendanceController::dateChanged);
    connect(m_selection, &AttendanceSelection::dateChanged, this, &AttendanceController::dateLabelChanged);
    connect(m_selection, &AttendanceSelection::dateChanged, this, &AttendanceController::followDay);
    connect(m_selection, &AttendanceSelection::monthChanged, this, &AttendanceController::followMonth);
    connect(m_selection, &AttendanceSelection::yearChanged, this, &AttendanceController::followMonth);
    followDay();
    followMonth();
}

AttendanceController::~AttendanceController() = default;

bool AttendanceController::monthly() const
{
    return m_selection->viewMode() == AttendanceSelection::ViewMode::Monthly;
}

QDate AttendanceController::date() const
{
    return m_selection->date();
}

// The monthly label is taken from the chosen day, not from the selection's month and year;
// choose() keeps the two in step.
QString AttendanceController::dateLabel() const
{
    return monthly() ? HrPeriod::monthOf(date()) : Formatters::date(attendanceday::startOf(date()));
}

// The reach is 365 days, not a calendar year: from 1 June 2023 it ends on 31 May 2024, because 29
// February lies between.
QDate AttendanceController::lastDate() const
{
    return scope().sharedClock()->now().addSecs(pickerReach).toLocalTime().date();
}

QAbstractItemModel *AttendanceController::days() const
{
    return m_days;
}

QAbstractItemModel *AttendanceController::months() const
{
    return m_months;
}

void AttendanceController::toggleView()
{
    m_selection->toggleViewMode();
    // Days chosen in the daily view leave the selection's month and year alone, so on entering the
    // monthly view they are brought to the chosen day's month. Going back to the daily view keeps
    // the date.
    if (monthly())
        choose(date());
}

void AttendanceController::previous()
{
    // Stepping from the first of the month avoids clipped days: 31 March goes to 1 February, where
    // a plain month step would give the last day of February.
    choose(monthly() ? QDate(date().year(), date().month(), 1).addMonths(-1) : date().addDays(-1));
}

void AttendanceController::next()
{
    choose(monthly() ? QDate(date().year(), date().month(), 1).addMonths(1) : date().addDays(1));
}

void AttendanceController::pick(const QDateTime &picked)
{
    // The day is taken in local time, since the same moment can fall on another date in UTC.
    const QDate day = picked.toLocalTime().date();
    choose(monthly() ? QDate(day.year(), day.month(), 1) : day);
}

void AttendanceController::refresh()
{
    // Starts new watches for the same day and month; the rows shown stay until the new ones
    // arrive.
    followDay();
    followMonth();
}

// The date is set in both views, the month and year only in the monthly one. Going from December
// 2024 to January 2025 changes both, so followMonth() runs twice and the second watch, with the
// right pair, replaces the first.
void AttendanceController::choose(QDate day)
{
    m_selection->setDate(day);
    if (monthly()) {
        m_selection->setMonth(day.month());
        m_selection->setYear(day.year());
    }
}

void AttendanceController::followDay()
{
    const db::TableSelect<ContactsTable> employees =
        scope().module<ContactsModule>().repository().selectEmployees().description();
    // The day is copied into the query, so each later run of this watch reads the same day even if
    // the selection has moved on; a new day gets a new watch.
    const QDate day = date();
    m_days->follow(scope().appDatabase().watch(
        {ContactsTable::instance().tableName(), AttendancesTable::instance().tableName()},
        [employees, day](db::Connection &connection) {
            // Where two records name one employee, the later one in the list stands.
            QHash<QString, Attendance> records;
            for (const AttendanceWithEmployee &record : AttendanceRepository::byDate(connection, day))
                records.insert(record.attendance.contactId, record.attendance);
            HrRowModel::Rows rows;
            // The list is driven by the employees, not the records, so one without a record still
            // gets a row, with an empty status and times.
            for (const Contact &employee : employees.run(connection)) {
                const auto found = records.constFind(employee.id);
                rows.append(dayRow(employee, day, found == records.cend() ? std::nullopt : std::optional(*found)));
            }
            return rows;
        }));
}

// Works like followDay(), with the month and year fixed in the query. A change to either one
// replaces the watch.
void AttendanceController::followMonth()
{
    const db::TableSelect<ContactsTable> employees =
        scope().module<ContactsModule>().repository().selectEmployees().description();
    const int month = m_selection->month();
    const int year = m_selection->year();
    m_months->follow(scope().appDatabase().watch(
        {ContactsTable::instance().tableName(), AttendancesTable::instance().tableName()},
        [employees, month, year](db::Connection &connection) {
            const QHash<QString, AttendanceMonthSummary> summaries =
                AttendanceRepository::monthSummaries(connection, month, year);
            HrRowModel::Rows rows;
            for (const Contact &employee : employees.run(connection)) {
                // An employee missing from the summaries gets a default-made one, so the row is
                // still listed.
                const AttendanceMonthSummary counts = summaries.value(employee.id);
                // Same order as the role names of m_months in begin().
                rows.append({employee.id, employee.name, counts.present, counts.absent, counts.late, counts.halfDay,
                             counts.leave, employee.nameAr.value_or(QString())});
            }
            return rows;
        }));
}

// An id without a row also gives none: its day reads as an invalid date, which never equals the
// chosen one because the selection refuses invalid dates.
std::optional<AttendanceCard> AttendanceController::cardOf(const QString &contactId) const
{
    // Until the chosen day's rows arrive the cards still show the day before: what they hold
    // is not the chosen day's, so an action on them records nothing.
    if (m_days->valueOf(contactId, "day").toDate() != date())
        return std::nullopt;
    return AttendanceCard{.contactId = contactId,
                          .day = date(),
                          .status = noneWhenEmpty(m_days->valueOf(contactId, "status")),
                          .checkIn = noneWhenEmpty(m_days->valueOf(contactId, "checkIn")),
                          .checkOut = noneWhenEmpty(m_days->valueOf(contactId, "checkOut"))};
}

void AttendanceController::setStatus(const QString &contactId, const QString &status)
{
    if (const std::optional<AttendanceCard> card = cardOf(contactId))
        report(m_actions->setStatus(*card, status));
}

void AttendanceController::checkIn(const QString &contactId)
{
    if (const std::optional<AttendanceCard> card = cardOf(contactId))
        report(m_actions->checkIn(*card));
}

void AttendanceController::checkOut(const QString &contactId)
{
    if (const std::optional<AttendanceCard> card = cardOf(contactId))
        report(m_actions->checkOut(*card));
}

// Runs the recording without waiting for it. The task and the pointer are parameters rather than
// captures, because the lambda object is gone after this statement while parameters live on in the
// coroutine. QPointer turns null if the controller is destroyed meanwhile, and a late failure is
// then dropped. The returned row id is not used.
void AttendanceController::report(QCoro::Task<QString> recording)
{
    [](QCoro::Task<QString> running, QPointer<AttendanceController> self) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const std::exception &error) {
            if (self)
                Q_EMIT self->failed(errorMessage(error, self->scope().locale().activeLanguage()));
        }
    }(std::move(recording), this);
}
