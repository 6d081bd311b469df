/*
 * Builds the day-by-day sales figures from three grouped selects: payments by method, approved
 * returns, and order sums. The first two are read into hashes keyed by local day; the order sums
 * then drive the result, each of their rows picking up its day's payments and returns. Days match
 * across the selects because they all derive the day with the same SQL expression and parse it the
 * same way. The range totals are added up from the finished days, and the averages are worked out
 * from those figures on request.
 */
#include "features/reports/data/daily_sales.h"

#include "core/db/database.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/local_days.h"
#include "features/orders/data/refund_repository.h"

#include <QHash>

#include <limits>

namespace {

const QString cancelled = QStringLiteral("cancelled");
const QString approved = QStringLiteral("approved");

// A stored date-time's local calendar day, as "yyyy-MM-dd" (SQLite's local time follows the
// same time zone as the device clock's).
QString localDayOf(const char *column)
{
    // The column name becomes part of the SQL text and is not bound, so pass only fixed names such
    // as the literals used below.
    return QStringLiteral("date(%1, 'unixepoch', 'localtime')").arg(QLatin1StringView(column));
}

// What the server refused to create counts nowhere.
QString counted()
{
    // The id is unqualified, so the same condition serves both orders and sales_returns.
    return QStringLiteral("id NOT IN (%1)").arg(SyncQueueDao::refusedCreationsSql());
}

// A refund lowers the day's amounts and counts as no order.
QString salesCount()
{
    // NOT yields 1 for a sale and 0 for a refund: three sales and one refund give 1 + 1 + 1 + 0 =
    // 3.
    return QStringLiteral("SUM(NOT (%1))").arg(RefundRepository::isRefundSql());
}

QString daySumsQuery()
{
    // The placeholders are positional: start, end, then the excluded status. ISO day text sorts by
    // date, so descending order puts the newest day first.
    return QStringLiteral("SELECT %1 AS sale_date, %2 AS order_count, TOTAL(order_amount) AS total_amount, "
                          "TOTAL(total_tax) AS total_tax, TOTAL(total_discount + coupon_discount) AS total_discount "
                          "FROM orders WHERE created_at >= ? AND created_at <= ? AND order_status <> ? AND %3 "
                          "GROUP BY sale_date ORDER BY sale_date DESC")
        .arg(localDayOf("created_at"), salesCount(), counted());
}

// Within a day the methods come largest total first.
QString paymentText()
{
    return QStringLiteral("SELECT %1 AS sale_date, payment_method, %2 AS method_count, "
                          "TOTAL(order_amount) AS method_total "
                          "FROM orders WHERE created_at >= ? AND created_at <= ? AND order_status <> ? AND %3 "
                          "GROUP BY sale_date, payment_method ORDER BY sale_date DESC, method_total DESC")
        .arg(localDayOf("created_at"), salesCount(), counted());
}

QString returnText()
{
    // Here the status placeholder comes before the two bounds, unlike in the order selects, so the
    // argument list must differ too.
    return QStringLiteral(
               "SELECT %1 AS ret_date, TOTAL(total_amount) AS return_amount, TOTAL(tax_amount) AS return_tax "
               "FROM sales_returns WHERE status = ? AND return_date >= ? AND return_date <= ? AND %2 "
               "GROUP BY ret_date")
        .arg(localDayOf("return_date"), counted());
}

struct ReturnAmounts
{
    Money amount;
    Money tax;
};

// A missing number counts as 0, so a partial row never fails the report.
double numberOf(const db::QueryRow &row, const QString &label)
{
    return row.readNullable<double>(label).value_or(0);
}

qint64 countOf(const db::QueryRow &row, const QString &label)
{
    return row.readNullable<qint64>(label).value_or(0);
}

QDate dayOf(const db::QueryRow &row, const QString &label)
{
    return QDate::fromString(row.read<QString>(label), Qt::ISODate);
}

Money averageOf(Money amount, qint64 count)
{
    // A day holding only refunds has an order count of 0, which would otherwise be the divisor.
    return count < 1 ? Money() : Money::fromDouble(amount.toDouble() / double(count));
}

} // namespace

Money DailySalesEntry::averageOrder() const
{
    // Returns lower the amount but not the count: 5 orders of 500 in all with 100 returned average
    // 80.
    return averageOf(netSales, orderCount);
}

Money DailySalesData::averageOrder() const
{
    // Weighted by orders, not a mean of the daily averages: days of 100 from 1 order and 100 from
    // 4 give 200 / 5 = 40, not 62.5.
    return averageOf(totalSales, totalOrders);
}

namespace dailysales {

DailySalesData select(db::Connection &connection, const LocalDayRange &range)
{
    // An open side takes the integer limit, so the selects keep the same text and number of
    // arguments.
    const qint64 start = range.firstSecond().value_or(std::numeric_limits<qint64>::min());
    // The selects take both bounds in: the last second of the range.
    const std::optional<qint64> after = range.endSecond();
    // An exclusive end of 86400 becomes 86399, keeping out an order stamped exactly at the
    // following midnight.
    const qint64 end = after ? *after - 1 : std::numeric_limits<qint64>::max();

    QHash<QDate, QList<PaymentMethodBreakdown>> payments;
    for (const db::QueryRow &row : connection.rawSelect(paymentText(), {start, end, cancelled})) {
        // Appending keeps the select's order, largest total first within the day.
        payments[dayOf(row, QStringLiteral("sale_date"))].append(PaymentMethodBreakdown{
            .method = row.readNullable<QString>(QStringLiteral("payment_method")).value_or(QStringLiteral("cash")),
            .count = countOf(row, QStringLiteral("method_count")),
            .total = Money::fromDouble(numberOf(row, QStringLiteral("method_total"))),
        });
    }
    QHash<QDate, ReturnAmounts> returns;
    for (const db::QueryRow &row : connection.rawSelect(returnText(), {approved, start, end}))
        returns.insert(dayOf(row, QStringLiteral("ret_date")),
                       ReturnAmounts{Money::fromDouble(numberOf(row, QStringLiteral("return_amount"))),
                                     Money::fromDouble(numberOf(row, QStringLiteral("return_tax")))});

    DailySalesData data;
    for (const db::QueryRow &row : connection.rawSelect(daySumsQuery(), {start, end, cancelled})) {
        const QDate day = dayOf(row, QStringLiteral("sale_date"));
        const ReturnAmounts returned = returns.value(day);
        DailySalesEntry entry{
            .date = day,
            .orderCount = countOf(row, QStringLiteral("order_count")),
            .netSales = Money::fromDouble(numberOf(row, QStringLiteral("total_amount"))) - returned.amount,
            .netTax = Money::fromDouble(numberOf(row, QStringLiteral("total_tax"))) - returned.tax,
            .discount = Money::fromDouble(numberOf(row, QStringLiteral("total_discount"))),
            .payments = payments.value(day),
        };
        data.totalOrders += entry.orderCount;
        data.totalSales += entry.netSales;
        data.totalTax += entry.netTax;
        // The entry is moved from here, so the totals above must be taken first.
        data.days.append(std::move(entry));
    }
    return data;
}

QCoro::Task<DailySalesData> get(AppDatabase &database, LocalDayRange range)
{
    // All three selects run in one database job, with the range copied into it.
    return database.run([range](db::Connection &connection) { return select(connection, range); });
}

} // namespace dailysales
