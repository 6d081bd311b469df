#pragma once

#include "core/db/tables/vouchers_table.h"

#include <QList>
#include <QString>

#include <optional>

// One line of a voucher as a caller gives it: the account's local id, its name as the user
// saw it (stored with the line), the amounts and the line's own description.
struct VoucherItemInput
{
    QString accountId;
    QString accountName;
    double debit = 0;
    double credit = 0;
    std::optional<QString> description = {};
};

// A voucher with its lines in stored order.
struct VoucherWithItems
{
    Voucher voucher;
    QList<VoucherItem> items;
};
