#include "features/accounts/data/statement_lines.h"

#include "core/db/cell_reader.h"
#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/vouchers_table.h"
#include "core/utils/money.h"
#include "features/accounts/data/local_date_times.h"

#include <algorithm>
#include <compare>
#include <limits>
#include <utility>

namespace {

enum Column { Date, Number, Type, LineDescription, VoucherDescription, Debit, Credit, ServerId, VoucherRow, LineRow };

// Where a line stands in a statement, the same on every device and on the server: by its
// voucher's date (none first); on one date the vouchers the server holds by the server's id,
// which it gave in the order it took them, then the device's own not sent yet in the order it
// wrote them; a voucher's lines in their stored order. Never the random local ids, so two
// devices that hold the same vouchers show the same running balances as the server's.
struct Place
{
    qint64 date = 0;
    bool unsent = false;
    qint64 serverId = 0;
    qint64 voucherRow = 0;
    qint64 lineRow = 0;
    auto operator<=>(const Place &) const = default;
};

Place placeOf(const db::cells::StatementCells &cells, qint64 noDate)
{
    const std::optional<QString> serverId = db::cells::readAt<QString>(cells, ServerId);
    bool numeric = false;
    const qint64 number = serverId ? serverId->toLongLong(&numeric) : 0;
    return {.date = db::cells::readAt<qint64>(cells, Date).value_or(noDate),
            .unsent = !serverId,
            .serverId = numeric ? number : 0,
            .voucherRow = db::cells::readAt<qint64>(cells, VoucherRow).value_or(0),
            .lineRow = db::cells::readAt<qint64>(cells, LineRow).value_or(0)};
}

// A text column whose value repeats from row to row (a voucher type) shares one string.
class RepeatedText
{
public:
    QString read(sqlite3_stmt *statement, int column)
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const QByteArrayView bytes(data, sqlite3_column_bytes(statement, column));
        if (bytes != m_bytes) {
            m_bytes = bytes.toByteArray();
            m_text = QString::fromUtf8(m_bytes);
        }
        return m_text;
    }

private:
    QByteArray m_bytes;
    QString m_text;
};

} // namespace

namespace statementlines {

void addColumns(db::JoinedSelectStatement<db::Connection> &select)
{
    const VouchersTable &vouchers = VouchersTable::instance();
    const VoucherItemsTable &items = VoucherItemsTable::instance();
    // In the order of Column.
    select.addColumns(vouchers.voucherDate, vouchers.voucherNumber, vouchers.type, items.description,
                      vouchers.description, items.debit, items.credit, vouchers.serverId, vouchers.rowid(),
                      items.rowid());
}

QList<StatementEntry> read(db::Connection &connection, const db::ResultSelect &select)
{
    db::SqlBuilder sql;
    select.write(sql);
    // Sorted here, not by SQL: SQLite's sorter would copy every row's columns once more.
    // Each line read goes to its Place.
    QList<StatementEntry> lines;
    // (place, place read): a line without a date sorts first under the smallest key, which no
    // stored date reaches.
    constexpr qint64 noDate = std::numeric_limits<qint64>::min();
    QList<std::pair<Place, qsizetype>> order;
    RepeatedText types;
    connection.query(sql.sql(), sql.arguments(), [&](sqlite3_stmt *statement) {
        const db::cells::StatementCells cells{statement};
        const int described = cells.type(LineDescription) == SQLITE_NULL ? VoucherDescription : LineDescription;
        order.emplaceBack(placeOf(cells, noDate), lines.size());
        lines.append(
            StatementEntry{.date = {}, // made once the lines are in date order
                           .voucherNumber = db::cells::readAt<QString>(cells, Number).value_or(QString()),
                           .description = db::cells::readAt<QString>(cells, described).value_or(QString()),
                           .debit = Money::fromDouble(db::cells::readAt<double>(cells, Debit).value_or(0)),
                           .credit = Money::fromDouble(db::cells::readAt<double>(cells, Credit).value_or(0)),
                           .voucherType = cells.type(Type) == SQLITE_NULL ? QString() : types.read(statement, Type)});
    });
    std::sort(order.begin(), order.end());
    // The lines are put in that order in place, one cycle of moves after another: a second
    // list as long would cost more in fresh memory than the moves.
    for (qsizetype start = 0; start < lines.size(); ++start) {
        if (order[start].second == start)
            continue;
        StatementEntry held = std::move(lines[start]);
        qsizetype to = start;
        while (order[to].second != start) {
            const qsizetype from = std::exchange(order[to].second, to);
            lines[to] = std::move(lines[from]);
            to = from;
        }
        lines[to] = std::move(held);
        order[to].second = to;
    }
    LocalDateTimes dates;
    Money running;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        StatementEntry &entry = lines[at];
        const qint64 seconds = order[at].first.date;
        entry.date = seconds == noDate ? QDateTime() : dates.at(seconds);
        running += entry.debit - entry.credit;
        entry.balance = running;
    }
    return lines;
}

} // namespace statementlines
