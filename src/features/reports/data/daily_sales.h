#pragma once

#include "core/utils/local_days.h"
#include "core/utils/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class AppDatabase;
namespace db {
class Connection;
} // namespace db

// The orders of one day paid by one method (as stored in the order), and their amounts.
struct PaymentMethodBreakdown
{
    QString method;
    qint64 count = 0;
    Money total;
};

// One local day with counted orders: its sales less the approved returns dated that day.
struct DailySalesEntry
{
    QDate date;
    qint64 orderCount = 0;
    Money netSales;
    Money netTax;
    Money discount;
    // The split of the orders themselves, not lowered by the day's returns.
    QList<PaymentMethodBreakdown> payments;

    Money averageOrder() const;
};

struct DailySalesData
{
    // Newest day first.
    QList<DailySalesEntry> days;
    Money totalSales;
    Money totalTax;
    qint64 totalOrders = 0;

    Money averageOrder() const;
};

// The shop's sales day by day from the local orders and sales returns (so it works offline);
// read only. Days are whole local days (a side of the range without a day has no bound).
// Cancelled orders count nowhere; every other status does, negative amounts as they are.
// Approved returns lower the day they are dated on, and only a day that has counted orders:
// a return on a day without orders is left out of the days and the totals.
namespace dailysales {

DailySalesData select(db::Connection &connection, const LocalDayRange &range);
QCoro::Task<DailySalesData> get(AppDatabase &database, LocalDayRange range);

} // namespace dailysales
