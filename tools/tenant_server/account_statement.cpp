/*
 * Builds the statement of one account from the stored vouchers, as the JSON body of a reply. It
 * gathers the account's lines from the vouchers that count, sorts them by date and walks them
 * once: lines before `from` go into the opening balance, lines after `to` are left out, the rest
 * become entries and totals. Balances are debits less credits, kept as Money until they are
 * written out.
 */
#include "tenant_server/account_statement.h"

#include "tenant_server/tenant_store.h"

#include "core/utils/money.h"

#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

// Missing and null give "", and a value that is not a string gives its JSON text: 12 becomes "12",
// so an account id matches whether it is stored as a number or as text.
std::string textOf(const Json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

double numberOf(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
}

// The stored name: a text, or the English of an {"en", "ar"} pair.
std::string nameOf(const Json &account)
{
    const Json name = account.value("name", Json());
    if (name.is_object())
        return textOf(name, "en");
    return textOf(account, "name");
}

// Any other status, or none, keeps the whole voucher out of the balances.
bool counted(const Json &voucher)
{
    const std::string status = textOf(voucher, "status");
    return status == "approved" || status == "posted" || status == "reversed";
}

// Borrows the voucher and its item by address, so both must stay in place until the statement is
// built.
struct Line
{
    std::string date;
    const Json *voucher;
    const Json *item;
};

} // namespace

std::optional<Json> accountStatement(const TenantStore &store, qint64 accountId, const QString &from, const QString &to)
{
    const Json *account = store.find(QStringLiteral("accounts"), accountId);
    if (!account)
        return std::nullopt;
    const std::string id = std::to_string(accountId);
    std::vector<Line> lines;
    for (const auto &[voucherId, voucher] : store.items(QStringLiteral("vouchers"))) {
        const Json items = voucher.value("items", Json::array());
        if (!counted(voucher) || !items.is_array())
            continue;
        // Walks the voucher's own array, not the copy in `items`: the lines keep the address of
        // each item, and the copy ends with this pass.
        for (const Json &item : voucher["items"]) {
            if (item.is_object() && textOf(item, "account_id") == id)
                lines.push_back({textOf(voucher, "voucher_date"), &voucher, &item});
        }
    }
    // Dates compare as text, which suits year-first dates. Lines with equal dates keep the order
    // they were gathered in.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.date < b.date; });

    const std::string first = from.toStdString();
    const std::string last = to.toStdString();
    // The account's own opening balance (kept on its nature's side) comes first, as debits
    // less credits; then the lines before "from". Summed in cents, each line to the cent.
    const Money stored = Money::fromDouble(numberOf(*account, "opening_balance"));
    // A stored 100 on an account whose nature is not "debit" enters as -100.
    Money opening = textOf(*account, "nature") == "debit" ? stored : -stored;
    Money debits;
    Money credits;
    Json entries = Json::array();
    for (const Line &line : lines) {
        // Only the day is compared with the bounds, so "2026-03-31 18:20" still falls within a
        // `to` of "2026-03-31". An empty bound is open.
        const std::string day = line.date.substr(0, 10);
        const Money debit = Money::fromDouble(numberOf(*line.item, "debit"));
        const Money credit = Money::fromDouble(numberOf(*line.item, "credit"));
        if (!first.empty() && day < first) {
            opening += debit - credit;
            continue;
        }
        if (!last.empty() && day > last)
            continue;
        // Added before the entry is written, so its balance includes its own line: from an opening
        // 50, a debit of 20 gives 70, then a credit of 5 gives 65.
        debits += debit;
        credits += credit;
        const std::string description = textOf(*line.item, "description");
        entries.push_back({{"date", line.date},
                           {"voucher_number", textOf(*line.voucher, "voucher_number")},
                           {"description", description.empty() ? textOf(*line.voucher, "description") : description},
                           {"debit", debit.toDouble()},
                           {"credit", credit.toDouble()},
                           {"balance", (opening + debits - credits).toDouble()},
                           {"voucher_type", textOf(*line.voucher, "type")}});
    }
    return Json{{"data",
                 {{"account",
                   {{"name", nameOf(*account)},
                    {"code", textOf(*account, "code")},
                    {"type", textOf(*account, "type")},
                    {"nature", textOf(*account, "nature")}}},
                  {"opening_balance", opening.toDouble()},
                  {"closing_balance", (opening + debits - credits).toDouble()},
                  {"total_debit", debits.toDouble()},
                  {"total_credit", credits.toDouble()},
                  {"entries", entries}}}};
}
