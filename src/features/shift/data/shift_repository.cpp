/*
 * Runs the till's shifts as booked steps: opening, cash movements and closing. A step checks its
 * input, then works in one transaction that finds the open shift, writes a voucher where money has
 * to move and stores its row; the booked voucher is handed out of the transaction and sent
 * afterwards. The static report() is the single source of the figures: the limit on cash out, the
 * closing difference, the watch and the finished report all read it. Until the closing it derives
 * the expected cash from the documents and movements, and from then on it gives the stored amount.
 */
#include "features/shift/data/shift_repository.h"

#include "core/db/tables/accounts_table.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "features/accounts/data/account_repository.h"
#include "features/orders/data/refund_repository.h"
#include "features/returns/data/return_kinds.h"
#include "features/shift/data/shift_errors.h"
#include "features/vouchers/data/voucher_kind.h"

using Reason = ShiftRefusedError::Reason;

// What a step gathers before its transaction starts. The one `now` dates both the voucher and the
// shift or movement row, so the two agree.
struct ShiftRepository::Booking
{
    const DocumentKind *kind;
    SyncQueueWriter queue;
    QDateTime now;
};

namespace {

const ShiftsTable &shiftsTable()
{
    return ShiftsTable::instance();
}

// The name a voucher line keeps: the Arabic one when the account has it, as the other
// bookings of the app store it.
QString lineName(const Account &account)
{
    // An Arabic name that is set but empty counts as missing, so a voucher line doesn't end up
    // with a blank name.
    return account.nameAr && !account.nameAr->isEmpty() ? *account.nameAr : account.name;
}

// Refuses the step when no account holds the main cash role, as there would be no cash side to
// book on.
Account mainCash(db::Connection &connection)
{
    const std::optional<Account> cash = AccountRepository::getDefaultAccount(connection, AccountRole::mainCash);
    if (!cash)
        throw ShiftRefusedError(Reason::CashAccountMissing);
    return *cash;
}

// A chosen account wins, and when it is unknown or inactive the step is refused instead of falling
// back to the name. With no choice made, the first active account named overShortName is taken,
// the lowest rowid if several share the name.
Account overShort(db::Connection &connection, const QString &chosenId)
{
    std::optional<Account> account;
    if (!chosenId.isEmpty()) {
        account = AccountRepository::getById(connection, chosenId);
    } else {
        const QList<db::QueryRow> rows = connection.rawSelect(
            QStringLiteral("SELECT id FROM accounts WHERE active = 1 AND name = ? ORDER BY rowid LIMIT 1"),
            db::sqlValues(ShiftRepository::overShortName));
        if (!rows.isEmpty())
            account = AccountRepository::getById(connection, rows.constFirst().read<QString>(QStringLiteral("id")));
    }
    // The name search already filters on active; the check here is for a chosen id, which getById
    // may find inactive.
    if (!account || !account->active)
        throw ShiftRefusedError(Reason::OverShortAccountMissing);
    return *account;
}

// A line of `amount` on the cash side: a debit when cash comes in.
QList<VoucherItemInput> cashLines(const Account &cash, const Account &other, Money amount, bool cashIn,
                                  const QString &description)
{
    // Both lines carry the same value on opposite sides, so the voucher balances: 50 coming in
    // debits cash 50 and credits the other account 50, and 50 going out does the reverse.
    const double value = amount.toDouble();
    VoucherItemInput cashLine{.accountId = cash.id, .accountName = lineName(cash), .description = description};
    VoucherItemInput otherLine{.accountId = other.id, .accountName = lineName(other), .description = description};
    (cashIn ? cashLine.debit : cashLine.credit) = value;
    (cashIn ? otherLine.credit : otherLine.debit) = value;
    return {cashLine, otherLine};
}

Shift shiftById(db::Connection &connection, const QString &id)
{
    return connection.select(shiftsTable()).where(shiftsTable().id.equals(id)).getSingle();
}

// Taken from refundLink with an empty id, so that the format stays defined in one place. report()
// compares this many leading characters of an order's customer_id with it to tell refunds from
// sales.
const QString &refundPrefix()
{
    static const QString prefix = RefundRepository::refundLink(QString());
    return prefix;
}

} // namespace

// The database, queue and voucher writer are held by reference and have to outlive the repository;
// the clock is shared.
ShiftRepository::ShiftRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &voucherWriter,
                                 std::shared_ptr<Clock> clock, QString deviceId) :
    m_database(database),
    m_queue(queue),
    m_voucherWriter(voucherWriter),
    m_clock(std::move(clock)),
    m_deviceId(std::move(deviceId))
{
}

// The sign picks the direction and the voucher gets the absolute amount. Counting 480 against 500
// gives -20: cash is credited 20 and the over-and-short account debited 20. Callers skip a zero
// difference, so a missing over-and-short account stops a step just when there is something to
// book. The result still has to be sent once the transaction is committed.
voucherbooking::Booked ShiftRepository::bookDifference(db::Connection &connection, const Booking &booking,
                                                       Money difference, const QString &overShortAccountId,
                                                       const QString &description)
{
    const Account cash = mainCash(connection);
    const Account other = overShort(connection, overShortAccountId);
    return voucherbooking::bookIn(
        connection, *booking.kind, booking.queue,
        {.description = description,
         .items = cashLines(cash, other, difference.abs(), difference.isPositive(), description),
         .type = QStringLiteral("JV"),
         .voucherDate = booking.now},
        true, newId(), booking.now);
}

// A shift is open as long as its closedAt is null. open() refuses to add a second one, which is
// why taking the first row is enough.
std::optional<Shift> ShiftRepository::openShift(db::Connection &connection)
{
    const QList<Shift> open = connection.select(shiftsTable()).where(shiftsTable().closedAt.isNull()).get();
    return open.isEmpty() ? std::nullopt : std::optional(open.constFirst());
}

// A count of zero is allowed, a negative one is refused before the database is touched. The
// previous closing count decides whether a voucher is needed: after a closing at 500, opening at
// 500 books nothing and opening at 480 books a difference of -20.
QCoro::Task<QString> ShiftRepository::open(Money openingCash, QString userName, QString overShortAccountId)
{
    if (openingCash.isNegative())
        throw ShiftRefusedError(Reason::NegativeCount);
    // The work captures copies and no `this`, so it doesn't depend on the arguments or the
    // repository's members while it runs.
    auto opening = m_database.transaction([booking = Booking{&m_voucherWriter.kind(), m_queue.writer(), m_clock->now()},
                                           openingCash, userName = std::move(userName),
                                           overShortAccountId = std::move(overShortAccountId), id = newId(),
                                           deviceId = m_deviceId](db::Connection &connection) {
        // Asked in the same transaction as the insert below, so the answer still holds when the
        // new row is written.
        if (openShift(connection))
            throw ShiftRefusedError(Reason::AlreadyOpen);
        // The rowid settles the order of shifts stored with the same closing time.
        const QList<Shift> last = connection.select(shiftsTable())
                                      .where(shiftsTable().closedAt.isNotNull())
                                      .orderBy({shiftsTable().closedAt.desc(), shiftsTable().rowid().desc()})
                                      .limit(1)
                                      .get();
        // Stays empty for the very first shift: there is nothing to compare with, so no difference
        // is booked.
        std::optional<double> lastCount;
        if (!last.isEmpty())
            lastCount = last.constFirst().countedCash;
        std::optional<voucherbooking::Booked> booked;
        if (lastCount) {
            // Subtracted as Money and not as the stored doubles, so that a binary rounding
            // remainder isn't taken for a difference.
            const Money difference = openingCash - Money::fromDouble(*lastCount);
            if (!difference.isZero())
                booked = bookDifference(connection, booking, difference, overShortAccountId,
                                        QStringLiteral("Shift opening difference"));
        }
        // The shift's row last: a kill before the commit leaves no shift and no voucher.
        ShiftsCompanion row = ShiftsCompanion::insert(
            {.id = id, .deviceId = deviceId, .openedAt = booking.now, .openingCash = openingCash.toDouble()});
        // The count compared with is kept on the row, so the opening difference can be told later
        // without looking up the previous shift.
        row.userName = userName;
        row.lastClosingCash = lastCount;
        row.openingVoucherId = booked ? std::optional(booked->id) : std::nullopt;
        connection.into(shiftsTable()).insert(row);
        return std::make_pair(id, std::move(booked));
    });
    auto [id, booked] = co_await std::move(opening);
    // The shift is already committed here, so whatever happens to the sending doesn't undo the
    // opening.
    if (booked) {
        auto sending = voucherbooking::send(m_voucherWriter, std::move(*booked));
        co_await std::move(sending);
    }
    co_return id;
}

// Books cash against another account and records the movement under the open shift. The voucher
// comes first because the movement's row stores its id.
QCoro::Task<> ShiftRepository::moveCash(CashMoveInput input)
{
    // Zero is refused too. The direction is carried by cashIn alone, so a negative amount would
    // turn a cash in into a cash out.
    if (!input.amount.isPositive())
        throw ShiftRefusedError(Reason::AmountNotPositive);
    // Trimmed before the check, so a reason of spaces is refused; the trimmed text becomes the
    // voucher's description and the movement's reason.
    input.reason = input.reason.trimmed();
    if (input.reason.isEmpty())
        throw ShiftRefusedError(Reason::ReasonMissing);
    auto moving = m_database.transaction([booking = Booking{&m_voucherWriter.kind(), m_queue.writer(), m_clock->now()},
                                          input, id = newId()](db::Connection &connection) {
        const std::optional<Shift> shift = openShift(connection);
        if (!shift)
            throw ShiftRefusedError(Reason::NoneOpen);
        // The drawer can be emptied but not overdrawn: with 300.00 expected, 300.00 may go out and
        // 300.01 is refused, the error carrying the 300.00. Cash in has no upper limit.
        if (!input.cashIn) {
            const Money expected = report(connection, shift->id).expected;
            if (input.amount > expected)
                throw ShiftRefusedError(Reason::AboveExpected, expected);
        }
        // An empty, unknown or inactive account is refused alike, before anything is written.
        const std::optional<Account> other = AccountRepository::getById(connection, input.accountId);
        if (input.accountId.isEmpty() || !other || !other->active)
            throw ShiftRefusedError(Reason::AccountMissing);
        const Account cash = mainCash(connection);
        voucherbooking::Booked booked =
            voucherbooking::bookIn(connection, *booking.kind, booking.queue,
                                   {.description = input.reason,
                                    .items = cashLines(cash, *other, input.amount, input.cashIn, input.reason),
                                    .type = input.cashIn ? QStringLiteral("RV") : QStringLiteral("PV"),
                                    .voucherDate = booking.now},
                                   true, newId(), booking.now);
        // The account's name is copied beside its id, so the movement keeps the name it was booked
        // under. report() adds these rows up into cashIn and cashOut.
        connection.into(ShiftCashMovesTable::instance())
            .insert(ShiftCashMovesCompanion::insert({.id = id,
                                                     .shiftId = shift->id,
                                                     .cashIn = input.cashIn,
                                                     .amount = input.amount.toDouble(),
                                                     .reason = input.reason,
                                                     .accountId = other->id,
                                                     .accountName = lineName(*other),
                                                     .voucherId = booked.id,
                                                     .createdAt = booking.now}));
        return booked;
    });
    // A movement has a voucher in every case, so unlike open() and close() there is no check
    // before sending.
    voucherbooking::Booked booked = co_await std::move(moving);
    auto sending = voucherbooking::send(m_voucherWriter, std::move(booked));
    co_await std::move(sending);
}

// With an opening of 200, cash sales of 500, refunds of 50, cash in of 100 and cash out of 30, the
// expected cash is 720; a count of 700 books a difference of -20. A matching count closes the
// shift without a voucher.
QCoro::Task<ShiftReport> ShiftRepository::close(Money counted, QString overShortAccountId)
{
    if (counted.isNegative())
        throw ShiftRefusedError(Reason::NegativeCount);
    auto closing =
        m_database.transaction([booking = Booking{&m_voucherWriter.kind(), m_queue.writer(), m_clock->now()}, counted,
                                overShortAccountId = std::move(overShortAccountId)](db::Connection &connection) {
            const std::optional<Shift> shift = openShift(connection);
            if (!shift)
                throw ShiftRefusedError(Reason::NoneOpen);
            // Read while the shift is still open, so it is worked out from the documents, and in
            // the transaction that stores it, so both rest on the same data.
            const Money expected = report(connection, shift->id).expected;
            const Money difference = counted - expected;
            std::optional<voucherbooking::Booked> booked;
            if (!difference.isZero())
                booked = bookDifference(connection, booking, difference, overShortAccountId,
                                        QStringLiteral("Shift closing difference"));
            // Storing expectedCash freezes it: report() returns this amount from now on, even if
            // the documents behind it change later.
            ShiftsCompanion closed;
            closed.closedAt = booking.now;
            closed.expectedCash = expected.toDouble();
            closed.countedCash = counted.toDouble();
            closed.closingVoucherId = booked ? std::optional(booked->id) : std::nullopt;
            connection.updateRowById(shiftsTable(), shift->id, closed);
            // Read again after the update, so the returned report holds the closing time and the
            // count.
            return std::make_pair(report(connection, shift->id), std::move(booked));
        });
    auto [closedReport, booked] = co_await std::move(closing);
    if (booked) {
        auto sending = voucherbooking::send(m_voucherWriter, std::move(*booked));
        co_await std::move(sending);
    }
    co_return closedReport;
}

QCoro::Task<std::optional<Shift>> ShiftRepository::openShift()
{
    return m_database.run([](db::Connection &connection) { return openShift(connection); });
}

std::unique_ptr<db::Watch<std::optional<ShiftReport>>> ShiftRepository::watchOpen()
{
    // Has to name the tables report() reads, or the watcher would keep showing old figures. The
    // sync queue is among them because refused creations are left out of the sums.
    const QSet<QString> tables{shiftsTable().tableName(),
                               ShiftCashMovesTable::instance().tableName(),
                               ShiftDocumentsTable::instance().tableName(),
                               QStringLiteral("orders"),
                               QStringLiteral("sales_returns"),
                               QStringLiteral("sync_queue")};
    return m_database.watch(tables, [](db::Connection &connection) -> std::optional<ShiftReport> {
        const std::optional<Shift> open = openShift(connection);
        return open ? std::optional(report(connection, open->id)) : std::nullopt;
    });
}

QCoro::Task<ShiftReport> ShiftRepository::report(QString shiftId)
{
    return m_database.run([shiftId](db::Connection &connection) { return report(connection, shiftId); });
}

QCoro::Task<QList<Shift>> ShiftRepository::shifts()
{
    return m_database.run([](db::Connection &connection) {
        return connection.select(shiftsTable())
            .orderBy({shiftsTable().openedAt.desc(), shiftsTable().rowid().desc()})
            .get();
    });
}

QCoro::Task<QList<Account>> ShiftRepository::accountsFor(bool cashIn)
{
    return m_database.run([cashIn](db::Connection &connection) {
        const AccountsTable &accounts = AccountsTable::instance();
        // The default role picks the bank and the capital account. Expense accounts go by type,
        // without the parent accounts. Inactive ones are dropped below, as moveCash() would refuse
        // them.
        const db::Condition side = cashIn
            ? accounts.defaultFor.isIn({AccountRole::bank, AccountRole::capital})
            : (accounts.defaultFor.equals(AccountRole::bank)
               || (accounts.type.equals(QStringLiteral("expense")) && accounts.isParent.equals(false)));
        return connection.select(accounts)
            .where(accounts.active.equals(true) && side)
            .orderBy({accounts.code.asc(), accounts.rowid().asc()})
            .get();
    });
}

// Fills the report on the caller's connection, so within a transaction it sees the rows that step
// has already written.
ShiftReport ShiftRepository::report(db::Connection &connection, const QString &shiftId)
{
    ShiftReport report;
    report.shift = shiftById(connection, shiftId);
    // SQL for the ids of documents whose creation was refused; both queries below leave these out
    // of counts and sums. It must yield no null id, since NOT IN is never true against a list
    // holding a null and the report would come out empty.
    const QString refused = SyncQueueDao::refusedCreationsSql();
    // The sales by method and the refunds (cash, every one), of the documents this shift took.
    const QList<db::QueryRow> orders = connection.rawSelect(
        QStringLiteral("SELECT substr(o.customer_id, 1, %3) = ? AS refund, o.payment_method AS method, "
                       "COUNT(*) AS count, COALESCE(SUM(%1), 0) AS cents "
                       "FROM shift_documents d "
                       "JOIN orders o ON o.id = d.id WHERE d.shift_id = ? AND d.kind = ? AND o.id NOT IN (%2) "
                       "GROUP BY 1, 2 ORDER BY 1, 2")
            .arg(money::sqlCents(QStringLiteral("o.order_amount")), refused)
            .arg(refundPrefix().size()),
        db::sqlValues(refundPrefix(), shiftId, shiftdocuments::order));
    for (const db::QueryRow &row : orders) {
        const Money amount = Money::fromCents(row.read<qint64>(QStringLiteral("cents")));
        const int count = int(row.read<qint64>(QStringLiteral("count")));
        // An order without a customer_id makes the comparison null, which is read as a sale.
        if (row.readNullable<qint64>(QStringLiteral("refund")).value_or(0) != 0) {
            // A refund's amount, as a sale's, holds its tax: the cash paid back.
            report.refundCount += count;
            // Refunds come grouped by payment method too, so the groups are added together. The
            // absolute value keeps the total positive for expectedOf() to subtract: a group of
            // -30.00 adds 30.00.
            report.refunds += amount.abs();
        } else {
            report.sales.append({row.read<QString>(QStringLiteral("method")), count, amount});
        }
    }
    const QList<db::QueryRow> returns = connection.rawSelect(
        QStringLiteral("SELECT r.refund_method = 'cash' AS cash, COUNT(*) AS count, COALESCE(SUM(%1), 0) AS cents "
                       "FROM shift_documents d JOIN sales_returns r ON r.id = d.id "
                       "WHERE d.shift_id = ? AND d.kind = ? AND r.status = ? AND r.id NOT IN (%2) GROUP BY 1")
            .arg(money::sqlCents(QStringLiteral("r.total_amount")), refused),
        db::sqlValues(shiftId, shiftdocuments::salesReturn, returnkinds::approved));
    for (const db::QueryRow &row : returns) {
        const Money amount = Money::fromCents(row.read<qint64>(QStringLiteral("cents")));
        const int count = int(row.read<qint64>(QStringLiteral("count")));
        // The query groups by this flag, so cash and the other methods each arrive as one summed
        // row and are assigned, not added.
        if (row.read<qint64>(QStringLiteral("cash")) != 0) {
            report.cashReturnCount = count;
            report.cashReturns = amount;
        } else {
            report.otherReturnCount = count;
            report.otherReturns = amount;
        }
    }
    const ShiftCashMovesTable &moves = ShiftCashMovesTable::instance();
    report.moves = connection.select(moves)
                       .where(moves.shiftId.equals(shiftId))
                       .orderBy({moves.createdAt.asc(), moves.rowid().asc()})
                       .get();
    // Amounts are stored positive in both directions, so the flag alone decides which total grows.
    for (const ShiftCashMove &move : report.moves)
        (move.cashIn ? report.cashIn : report.cashOut) += Money::fromDouble(move.amount);
    // Has to stay last: expectedOf() works from the totals filled in above.
    report.expected =
        report.shift.expectedCash ? Money::fromDouble(*report.shift.expectedCash) : shiftreport::expectedOf(report);
    return report;
}
