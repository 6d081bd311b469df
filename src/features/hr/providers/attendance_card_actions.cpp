/*
 * Turns a press on an attendance card into one full record for the repository. Each action starts
 * from the card's values, replaces what the button changes and passes the rest on, so a card that
 * is out of date would write old values back.
 */
#include "features/hr/providers/attendance_card_actions.h"

#include "core/utils/clock.h"
#include "features/hr/data/attendance_day.h"
#include "features/hr/data/attendance_repository.h"

AttendanceCardActions::AttendanceCardActions(AttendanceRepository &repository, std::shared_ptr<Clock> clock) :
    m_repository(repository),
    m_clock(std::move(clock))
{
}

QString AttendanceCardActions::now() const
{
    return attendanceday::clockText(m_clock->now().toLocalTime().time());
}

QCoro::Task<QString> AttendanceCardActions::setStatus(AttendanceCard card, QString status)
{
    // Only a card without a status gets a check-in time here: "present" pressed at 08:05 records
    // 08:05, while going from late to present keeps the card's own check-in.
    const bool firstPresent = !card.status && status == AttendanceRepository::present;
    return m_repository.recordAttendance({.contactId = card.contactId,
                                          .day = card.day,
                                          .status = status,
                                          .checkIn = firstPresent ? std::optional(now()) : card.checkIn,
                                          .checkOut = card.checkOut});
}

// No hours are passed, so a new check-in does not carry over hours counted from the earlier one.
QCoro::Task<QString> AttendanceCardActions::checkIn(AttendanceCard card)
{
    return m_repository.recordAttendance({.contactId = card.contactId,
                                          .day = card.day,
                                          .status = card.status.value_or(AttendanceRepository::present),
                                          .checkIn = now(),
                                          .checkOut = card.checkOut});
}

QCoro::Task<QString> AttendanceCardActions::checkOut(AttendanceCard card)
{
    // Read once, so that the recorded check-out and the hours worked come from the same minute.
    const QString out = now();
    return m_repository.recordAttendance({.contactId = card.contactId,
                                          .day = card.day,
                                          .status = card.status.value_or(AttendanceRepository::present),
                                          .checkIn = card.checkIn,
                                          .checkOut = out,
                                          .hoursWorked = attendanceday::hoursWorked(card.checkIn, out)});
}
