#pragma once

#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class VoucherRepository;

// A quick receipt or payment: one amount between a cash-side account (cash, petty cash or
// bank) and a counter account.
struct QuickVoucherInput
{
    QString type; // "RV" for a receipt, anything else ("PV") a payment
    double amount = 0;
    QString cashAccountId;
    QString cashAccountName; // as the user saw it; "" when none
    QString counterAccountId;
    QString counterAccountName;
    std::optional<QString> description = {}; // the voucher's and both lines'; empty: none
    QDateTime voucherDate;
    std::optional<QString> contactId = {};
    bool approveAtOnce = false;
};

// Books the two-line voucher through the engine: a receipt debits the cash side and credits
// the counter account, a payment the other way round; approved at once when asked. Gives
// the voucher's local id. Refuses an amount not above 0 with "Amount must be greater than
// 0". When the approval at once fails (a cash account would go below zero), the draft just
// made is deleted again before the failure passes on, so saving again books one voucher,
// not a second.
QCoro::Task<QString> createQuickVoucher(VoucherRepository &repository, QuickVoucherInput input);
