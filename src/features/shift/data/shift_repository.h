#pragma once

#include "core/db/database.h"
#include "core/db/query_watch.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/shifts_table.h"
#include "core/utils/money.h"
#include "features/shift/data/shift_report.h"
#include "features/vouchers/data/voucher_booking.h"

#include <memory>
#include <optional>

class Clock;
class DocumentWriter;
class SyncQueueDao;

// A cash movement as the drawer's user gives it.
struct CashMoveInput
{
    bool cashIn = true;
    Money amount;
    QString reason;
    QString accountId; // the other side: bank or capital in, an expense or the bank out
};

// The till's shift of this device: opening, cash in and out, closing. Each step is one
// transaction with its vouchers and their queue rows (voucherbooking::bookIn), so a step is
// whole or absent after a kill; the vouchers are sent after the commit. Money moves between
// the main cash account (the sales' own) and, for a difference, the over-and-short account.
class ShiftRepository
{
public:
    // The over-and-short account's name in the demo shop's chart, found by it when none is chosen.
    static inline const QString overShortName = QStringLiteral("Cash Over and Short");

    ShiftRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &voucherWriter,
                    std::shared_ptr<Clock> clock, QString deviceId);

    // Opens a shift counted at `openingCash` for `userName`; an opening count that differs from
    // the last closing count is booked against `overShortAccountId` (empty: the account of
    // overShortName). Gives the shift's id.
    QCoro::Task<QString> open(Money openingCash, QString userName, QString overShortAccountId);
    // A cash in or out of the open shift; a cash out above the expected cash is refused.
    QCoro::Task<> moveCash(CashMoveInput input);
    // Closes the open shift at `counted`, booking a non-zero difference; gives its report.
    QCoro::Task<ShiftReport> close(Money counted, QString overShortAccountId);

    QCoro::Task<std::optional<Shift>> openShift();
    // The open shift's report (none while no shift is open), again after every write of a
    // table it reads: a sale, refund or return made meanwhile moves its expected cash.
    std::unique_ptr<db::Watch<std::optional<ShiftReport>>> watchOpen();
    QCoro::Task<ShiftReport> report(QString shiftId);
    // This device's shifts, the newest first.
    QCoro::Task<QList<Shift>> shifts();
    // The other sides a cash movement may take, by code: the bank and the owner's capital for
    // cash in, the expense accounts and the bank for cash out.
    QCoro::Task<QList<Account>> accountsFor(bool cashIn);

    // The same over a caller's connection.
    static std::optional<Shift> openShift(db::Connection &connection);
    static ShiftReport report(db::Connection &connection, const QString &shiftId);

private:
    struct Booking;
    static voucherbooking::Booked bookDifference(db::Connection &connection, const Booking &booking, Money difference,
                                                 const QString &overShortAccountId, const QString &description);

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    DocumentWriter &m_voucherWriter;
    std::shared_ptr<Clock> m_clock;
    QString m_deviceId;
};
