#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

class TenantStore;

// The statement the tenant answers for GET /accounts/{id}/statement: the account's lines of
// the stored vouchers (approved, posted or reversed; each voucher with its "items", each
// line with "account_id", "debit", "credit"), oldest first, within the "from" and "to" days
// when given, opening with the account's own opening balance and the lines before "from" (as
// debits less credits) and closing at its balance. None for an unknown account.
std::optional<nlohmann::ordered_json> accountStatement(const TenantStore &store, qint64 accountId, const QString &from,
                                                       const QString &to);
