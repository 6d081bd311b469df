#pragma once

#include "core/db/database.h"
#include "core/db/tables/vouchers_table.h"

#include <QDateTime>
#include <QList>

#include <optional>

// A voucher written straight to the tables, as a pull would leave it: the screens' and the
// list's fixtures choose numbers, statuses and lines the engine would not make.
struct VoucherRow
{
    QString id;
    QString number;
    QString type = QStringLiteral("JV");
    QString status = QStringLiteral("draft");
    // Seconds after 2026-03-01 09:00 UTC: the order of creation.
    int createdAfter = 0;
    double total = 10;
    QString description = {};
    // Each line: the account's local id, its name, debit and credit.
    struct Line
    {
        QString accountId;
        QString accountName;
        double debit = 0;
        double credit = 0;
        QString description = {};
    };
    QList<Line> lines = {};
};

inline void insertVoucher(db::Connection &connection, const VoucherRow &voucher)
{
    const QDateTime created = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).addSecs(voucher.createdAfter);
    VouchersCompanion row = VouchersCompanion::insert(
        {.id = voucher.id, .voucherNumber = voucher.number, .type = voucher.type, .voucherDate = created});
    row.status = voucher.status;
    row.totalAmount = voucher.total;
    row.createdAt = created;
    if (!voucher.description.isEmpty())
        row.description = voucher.description;
    connection.into(VouchersTable::instance()).insert(row);
    int i = 0;
    for (const VoucherRow::Line &line : voucher.lines) {
        VoucherItemsCompanion item = VoucherItemsCompanion::insert({.id = voucher.id + QStringLiteral("-%1").arg(i++),
                                                                    .voucherId = voucher.id,
                                                                    .accountId = line.accountId,
                                                                    .accountName = line.accountName});
        item.debit = line.debit;
        item.credit = line.credit;
        if (!line.description.isEmpty())
            item.description = line.description;
        connection.into(VoucherItemsTable::instance()).insert(item);
    }
}

inline QCoro::Task<> insertVouchers(AppDatabase &database, QList<VoucherRow> vouchers)
{
    auto job = database.transaction([vouchers = std::move(vouchers)](db::Connection &connection) {
        for (const VoucherRow &voucher : vouchers)
            insertVoucher(connection, voucher);
    });
    co_await std::move(job);
}
