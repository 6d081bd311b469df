#pragma once

#include "core/utils/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class AppDatabase;
namespace db {
class Connection;
} // namespace db

// Whose dues the aging report lists: what customers owe the shop, or what it owes suppliers.
enum class AgingType { Receivables, Payables };

// One contact's outstanding amount over four age buckets, signed so that money owed in the
// report's direction is positive; a bucket can be negative (a payment younger than the debt
// it settles). The total is the buckets' sum and always above one cent.
struct AgingEntry
{
    QString contactName;
    std::optional<QString> contactNameAr;
    Money current;
    Money days31to60;
    Money days61to90;
    Money days90Plus;
    Money total;
};

struct AgingReportData
{
    AgingType type = AgingType::Receivables;
    // Largest outstanding first.
    QList<AgingEntry> entries;
    Money totalCurrent;
    Money total31to60;
    Money total61to90;
    Money total90Plus;
    Money grandTotal;
};

// The aging of customers' or suppliers' dues, one select over the local contacts and
// vouchers (so it works offline); read only. A contact is netted as the server keeps its
// balance: its counted lines (approved and reversed vouchers) on the receivable and the
// payable account together; a customer owing on balance is a receivable, a supplier owed on
// balance a payable, one that is both by its sign. Buckets go by the voucher date against
// today's local midnight less 30, 60 and 90 whole days. A contact's balance brought forward
// (what its stored balance holds beyond those lines) ages by the dates of its history on the
// server (contacthistory) and of its approved returns booked on no voucher naming it; what
// they do not explain is in the oldest bucket, so the report adds up to the contacts'
// balances. Largest outstanding first, equal ones by name.
namespace agingreport {

AgingReportData select(db::Connection &connection, AgingType type, const QDateTime &now);
QCoro::Task<AgingReportData> get(AppDatabase &database, AgingType type, QDateTime now);

} // namespace agingreport
