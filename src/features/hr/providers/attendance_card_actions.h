#pragma once

#include <QDate>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class AttendanceRepository;
class Clock;

// One employee's day as the attendance screen's card holds it.
struct AttendanceCard
{
    QString contactId;
    QDate day;
    std::optional<QString> status = std::nullopt; // none before the day's first record
    std::optional<QString> checkIn = std::nullopt;
    std::optional<QString> checkOut = std::nullopt;
};

// What the card's buttons record. Times are the device's time of day now ("HH:mm"), also
// for another day than today; each recording gives the row's local id.
class AttendanceCardActions
{
public:
    AttendanceCardActions(AttendanceRepository &repository, std::shared_ptr<Clock> clock);

    // The day's status; the first "present" of a day also checks the employee in now.
    // Hours go back to 0.
    QCoro::Task<QString> setStatus(AttendanceCard card, QString status);
    // Checks in now, keeping the status (present when there is none yet).
    QCoro::Task<QString> checkIn(AttendanceCard card);
    // Checks out now, with the hours since the check-in (0 overnight or without one).
    QCoro::Task<QString> checkOut(AttendanceCard card);

private:
    QString now() const;

    AttendanceRepository &m_repository;
    std::shared_ptr<Clock> m_clock;
};
