#pragma once

#include "core/utils/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class AppDatabase;
namespace db {
class Connection;
}

// What the shop owes one supplier: the credits (purchases) and debits (payments) of the
// counted lines on the accounts-payable account, per voucher contact, a reversal taken off
// the side of what it reverses. A positive balance is owed to the supplier, a negative one
// an overpayment.
struct SupplierDueSummary
{
    QString supplierId;
    QString supplierName; // the contact id when the contact is gone
    std::optional<QString> supplierNameAr;
    Money totalCredit;
    Money totalDebit;
    Money balance;
};

// The dues of every supplier added up.
struct SupplierDuesTotals
{
    Money totalCredit;
    Money totalDebit;
    Money balance;
    int suppliers = 0;
};

// One counted accounts-payable line of a supplier, with what was owed once it was booked; the
// oldest, without a voucher (no id, number, type or date), is what was owed before the
// supplier's lines here (partyopenings), when anything was.
struct SupplierTransaction
{
    QString voucherId;
    QString voucherNumber;
    QString type;
    QDateTime voucherDate;
    Money debit;
    Money credit;
    Money runningBalance;
};

// Supplier dues computed on the device from the ledger alone: the lines on the account whose
// role is accounts payable, of vouchers that name a contact and are approved or reversed (a
// reversed voucher counts with its approved reversal, so the two net to nothing), and what
// each supplier was owed before them (partyopenings: a purchase brought forward, or a
// payment when the supplier owed the shop), so the dues add up to the payable account. Amounts
// are summed in cents. Without an accounts-payable account every read is empty. Reads only.
class SupplierDuesRepository
{
public:
    explicit SupplierDuesRepository(AppDatabase &database);

    // Largest balance first; equal balances by name, then contact id.
    QCoro::Task<QList<SupplierDueSummary>> getSupplierDues();
    // Newest voucher date first (the same date: the one stored last first); each line's
    // running balance counts every line up to it from the oldest.
    QCoro::Task<QList<SupplierTransaction>> getSupplierTransactions(QString supplierId);
    static SupplierDuesTotals totalsOf(const QList<SupplierDueSummary> &dues);

    // The same over a caller's connection.
    static QList<SupplierDueSummary> supplierDues(db::Connection &connection);
    static QList<SupplierTransaction> supplierTransactions(db::Connection &connection, const QString &supplierId);
    // One supplier's balance: credits less debits, in cents.
    static Money supplierBalance(db::Connection &connection, const QString &supplierId);

private:
    AppDatabase &m_database;
};
