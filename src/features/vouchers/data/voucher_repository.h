#pragma once

#include "core/db/database.h"
#include "core/db/tables/vouchers_table.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/data/voucher_inputs.h"
#include "features/vouchers/data/voucher_kind.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

class DocumentWriter;
struct DocumentKind;

// The voucher engine: the one place where vouchers are created, approved, reversed and
// deleted on the device, through the document writer and the voucher kind. Approval and reversal move the accounts'
// current balances by their nature, approval under the cash guard (no account whose code begins "111" ends below zero).
// Each operation checks and writes in one transaction, together with its queue row; when the server can be named (it
// knows the voucher, or every reference of a new one), the same request then goes at once under the queue row's
// Idempotency-Key (ImmediatePush), whose answer settles the row as the push would. A change of a voucher the server
// does not know yet is queued naming its local id, which the push replaces once the creation has been answered.
// Refusals: VoucherValidationException, VoucherUnbalancedException and CashNegativeBalanceException (voucher_errors.h),
// nothing written.
class VoucherRepository
{
public:
    // The writer of the voucher kind (voucher_kind.h) runs every change.
    struct Services
    {
        AppDatabase &database;
        DocumentWriter &writer;
    };

    explicit VoucherRepository(Services services);

    // The voucher kind the writer runs: its statuses and the actions each allows.
    const DocumentKind &kind() const;
    // The writer of the kind: approval (voucherkind::approveAction) and removal are its own
    // steps. Approval moves every line's account (a missing account is skipped) under the cash
    // guard, all or nothing; removal takes a draft and its lines, telling the server once it
    // knows the voucher (an unsent creation is withdrawn instead).
    DocumentWriter &writer() const { return m_services.writer; }

    // A new draft with the lines in the given order; gives its local id. Refused when there
    // are no lines, when the debits and credits differ by more than a cent, or when the
    // debits are not above 0. Sent at once when online and every reference (the contact, the
    // accounts of the lines) has a server id that is an integer, else left to the queue.
    QCoro::Task<QString> create(std::optional<QString> description, QList<VoucherItemInput> items, QString type,
                                QDateTime voucherDate, std::optional<QString> contactId = std::nullopt);
    // Approved to reversed, with a new approved voucher holding each line's amounts
    // exchanged, every balance moved back; gives the reversal's local id.
    QCoro::Task<QString> reverseVoucher(QString id);

    QCoro::Task<std::optional<Voucher>> getById(QString id);
    // In stored order.
    QCoro::Task<QList<VoucherItem>> getVoucherItems(QString id);
    // None when the voucher does not exist.
    QCoro::Task<std::optional<VoucherWithItems>> getVoucherWithItems(QString id);

    using Select = db::SelectStatement<VouchersTable, AppDatabase>;
    // Vouchers of the status and type when given and not empty, whose number contains the
    // search (ASCII letters in either case) when given and not empty; newest created first.
    Select selectAll(const std::optional<QString> &status, const std::optional<QString> &type,
                     const std::optional<QString> &search = std::nullopt);

private:
    Services m_services;
};
