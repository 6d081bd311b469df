#pragma once

#include "core/db/table_declaration.h"

// Accounting vouchers; a voucher with its lines is the only record of an accounting movement.
#define LEDROVA_VOUCHERS_COLUMNS(COLUMN)                              \
    COLUMN(id, "id", text, notNull, noDefault)                        \
    COLUMN(serverId, "server_id", text, nullable, noDefault)          \
    COLUMN(voucherNumber, "voucher_number", text, notNull, noDefault) \
    COLUMN(type, "type", text, notNull, noDefault)                    \
    COLUMN(status, "status", text, notNull, constant("draft"))        \
    COLUMN(contactId, "contact_id", text, nullable, noDefault)        \
    COLUMN(description, "description", text, nullable, noDefault)     \
    COLUMN(totalAmount, "total_amount", real, notNull, constant(0.0)) \
    COLUMN(voucherDate, "voucher_date", dateTime, notNull, noDefault) \
    COLUMN(version, "version", integer, notNull, constant(1))         \
    COLUMN(synced, "synced", boolean, notNull, constant(false))       \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(Voucher, Vouchers, "vouchers", LEDROVA_VOUCHERS_COLUMNS)

// One debit or credit line of a voucher; it travels to and from the server only inside its
// voucher, and copies the account name when written.
#define LEDROVA_VOUCHER_ITEMS_COLUMNS(COLUMN)                     \
    COLUMN(id, "id", text, notNull, noDefault)                    \
    COLUMN(voucherId, "voucher_id", text, notNull, noDefault)     \
    COLUMN(accountId, "account_id", text, notNull, noDefault)     \
    COLUMN(accountName, "account_name", text, notNull, noDefault) \
    COLUMN(debit, "debit", real, notNull, constant(0.0))          \
    COLUMN(credit, "credit", real, notNull, constant(0.0))        \
    COLUMN(description, "description", text, nullable, noDefault)

LEDROVA_DECLARE_TABLE(VoucherItem, VoucherItems, "voucher_items", LEDROVA_VOUCHER_ITEMS_COLUMNS)

// What the lines of the counted vouchers (countedvouchers) add up to, by day of their voucher
// (whole days of UTC: `day` is Unix seconds / 86,400) and account, in cents, each line rounded
// to the cent on its own. Kept by triggers on vouchers and voucher_items (ledgerdaysums), so
// a balance at a day's end reads these sums instead of every line before it. `id` is the day
// and the account ("day:account"), the one key an upsert of a trigger finds its row by.
#define LEDROVA_LEDGER_DAY_SUMS_COLUMNS(COLUMN)               \
    COLUMN(id, "id", text, notNull, noDefault)                \
    COLUMN(day, "day", integer, notNull, noDefault)           \
    COLUMN(accountId, "account_id", text, notNull, noDefault) \
    COLUMN(debit, "debit", integer, notNull, constant(0))     \
    COLUMN(credit, "credit", integer, notNull, constant(0))

LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM(LedgerDaySum, LedgerDaySums, "ledger_day_sums",
                                          LEDROVA_LEDGER_DAY_SUMS_COLUMNS)

// The same sums by block of 32 UTC days (`block` is `day` / 32, rounded down) and account, so a
// balance reads a block's sums in place of its days': a year of a thousand accounts is some
// 12,000 rows here beside 365,000 day sums. `id` is "block:account".
#define LEDROVA_LEDGER_BLOCK_SUMS_COLUMNS(COLUMN)             \
    COLUMN(id, "id", text, notNull, noDefault)                \
    COLUMN(block, "block", integer, notNull, noDefault)       \
    COLUMN(accountId, "account_id", text, notNull, noDefault) \
    COLUMN(debit, "debit", integer, notNull, constant(0))     \
    COLUMN(credit, "credit", integer, notNull, constant(0))

LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM(LedgerBlockSum, LedgerBlockSums, "ledger_block_sums",
                                          LEDROVA_LEDGER_BLOCK_SUMS_COLUMNS)
