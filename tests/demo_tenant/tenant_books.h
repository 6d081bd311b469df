#pragma once

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/providers/app_scope.h"
#include "core/utils/money.h"
#include "features/reports/data/ledger_reports.h"
#include "features/vouchers/data/quick_voucher.h"
#include "features/vouchers/vouchers_module.h"
#include "support/wait_for_task.h"
#include "tenant_server/tenant_store.h"

#include <map>

// A two-line voucher of `amount` between the cash account and the counter account, booked
// and approved at once as the quick voucher screens book it.
inline QString bookQuickly(AppScope &scope, const QString &type, double amount, const Account &cash,
                           const Account &counter, const QDateTime &at, std::optional<QString> contact = std::nullopt)
{
    return waitForTask(createQuickVoucher(scope.module<VouchersModule>().repository(),
                                          {.type = type,
                                           .amount = amount,
                                           .cashAccountId = cash.id,
                                           .cashAccountName = cash.name,
                                           .counterAccountId = counter.id,
                                           .counterAccountName = counter.name,
                                           .voucherDate = at,
                                           .contactId = std::move(contact),
                                           .approveAtOnce = true}));
}

// Where the device's books differ from the tenant's: "" when its trial balance and balance
// sheet balance and each account's trial balance line (debits less credits) is the tenant's
// balance of that account; else what differs.
inline QString booksApart(AppDatabase &db, const TenantStore &store)
{
    QStringList apart;
    const TrialBalanceData trial = waitForTask(ledgerreports::trialBalance(db, {}));
    if (!trial.isBalanced())
        apart << QStringLiteral("trial balance unbalanced by %1").arg(trial.difference().text());
    const BalanceSheetData sheet = waitForTask(ledgerreports::balanceSheet(db, {}));
    if (!sheet.isBalanced())
        apart << QStringLiteral("balance sheet unbalanced by %1").arg(sheet.difference().text());
    std::map<QString, Money> shown;
    for (const TrialBalanceEntry &entry : trial.entries) {
        if (!(entry.debit - entry.credit).isZero())
            shown[entry.accountCode] = entry.debit - entry.credit;
    }
    std::map<QString, Money> held;
    for (const auto &[id, item] : store.items(QStringLiteral("accounts"))) {
        const Money balance = Money::fromDouble(item.value("current_balance", 0.0));
        if (!item.value("is_parent", false) && !balance.isZero())
            held[QString::fromStdString(item.value("code", ""))] =
                item.value("nature", "") == "debit" ? balance : -balance;
    }
    for (const auto &[code, amount] : held) {
        if (shown.count(code) == 0 || shown[code] != amount)
            apart << QStringLiteral("%1: %2 on the device, %3 on the tenant")
                         .arg(code, shown.count(code) ? shown[code].text() : QStringLiteral("none"), amount.text());
    }
    for (const auto &[code, amount] : shown) {
        if (held.count(code) == 0)
            apart << QStringLiteral("%1: %2 on the device, none on the tenant").arg(code, amount.text());
    }
    return apart.join(QStringLiteral("; "));
}

// Each account whose balance on the device (`current_balance`, by its server id) is not the
// tenant's, named; "" when all are.
inline QString accountBalancesApart(AppDatabase &db, const TenantStore &store)
{
    QStringList apart;
    const auto &accounts = db.accounts();
    for (const auto &[id, item] : store.items(QStringLiteral("accounts"))) {
        const std::optional<Account> here =
            waitForTask(db.select(accounts).where(accounts.serverId.equals(QString::number(id))).getSingleOrNull());
        const Money held = Money::fromDouble(item.value("current_balance", 0.0));
        if (!here || Money::fromDouble(here->currentBalance) != held)
            apart << QStringLiteral("account %1: %2 on the device, %3 on the tenant")
                         .arg(QString::fromStdString(item.value("code", "")),
                              here ? Money::fromDouble(here->currentBalance).text() : QStringLiteral("none"),
                              held.text());
    }
    return apart.join(QStringLiteral("; "));
}
