/*
 * Books balanced vouchers into the tenant's store and moves the balances of accounts and contacts
 * with them. book() leads the way: it drops empty lines, lets check() and guardCash() refuse, and
 * only then stores the voucher and calls move() and moveParty(), so a refused document leaves
 * nothing behind. All lasting state is in the TenantStore; the ledger holds just a reference to
 * it. Sums are made in Money, and doubles appear only where values enter or leave JSON.
 */
#include "tenant_server/tenant_ledger.h"

#include "core/utils/number_check.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_store.h"

#include <QRegularExpression>

#include <cmath>
#include <map>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;

namespace {

// The type of the vouchers book() makes; it is also the prefix of their numbers and part of the
// name of their counter.
const QString journal = QStringLiteral("JV");

struct RoleOf
{
    TenantLedger::Use use;
    const char *role;
};

// VAT payable, the cost of sales and salaries have roles only the server books by.
constexpr RoleOf roles[] = {
    {TenantLedger::Use::Cash, "main_cash"},
    {TenantLedger::Use::Bank, "bank"},
    {TenantLedger::Use::Receivable, "accounts_receivable"},
    {TenantLedger::Use::Inventory, "inventory"},
    {TenantLedger::Use::Payable, "accounts_payable"},
    {TenantLedger::Use::VatInput, "vat_input"},
    {TenantLedger::Use::VatPayable, "vat_payable"},
    {TenantLedger::Use::Capital, "capital"},
    {TenantLedger::Use::Sales, "sales_revenue"},
    {TenantLedger::Use::CostOfSales, "cost_of_sales"},
    {TenantLedger::Use::Salaries, "salaries_expense"},
};

// Every value of Use has an entry in the table; a new one needs its entry too, or account() can't
// find it by role.
const char *roleOf(TenantLedger::Use use)
{
    for (const RoleOf &entry : roles) {
        if (entry.use == use)
            return entry.role;
    }
    return "";
}

// Anything but the exact text "debit" counts as credit nature, a missing nature included.
bool isDebitNature(const Json &account)
{
    return textOf(account.value("nature", Json())) == u"debit";
}

// The change a line makes to its account's balance, on the side of the account's nature.
Money changeOf(const TenantLedger::Line &line, const Json &account, int sign)
{
    // A debit of 100 moves a debit-nature account by +100 and a credit-nature one by -100; a
    // negative sign turns both round, which undoes an earlier move.
    const Money onDebitSide = line.debit - line.credit;
    const Money change = isDebitNature(account) ? onDebitSide : -onDebitSide;
    return sign < 0 ? -change : change;
}

} // namespace

// The limit itself is NumberCheck::largest, applied in numberOf(); this text has to change with
// it.
const char *const TenantLedger::amountRule = "must be a number from 0 to 1,000,000,000,000";

std::optional<qint64> TenantLedger::account(Use use) const
{
    const std::string role = roleOf(use);
    // The accounts are searched anew on each call, so a changed role counts at once. If two
    // accounts claim a role, the first in the store's order is taken.
    for (const auto &[id, account] : m_store.items(accounts)) {
        if (account.value("default_for", Json()) == role)
            return id;
    }
    return std::nullopt;
}

TenantLedger::Refusal TenantLedger::lacking(Use use) const
{
    if (account(use))
        return std::nullopt;
    return QStringLiteral("The chart of accounts has no account with the role %1").arg(QLatin1String(roleOf(use)));
}

bool TenantLedger::isCash(qint64 id) const
{
    // An unknown id is not cash. The code may be stored as text or as a number, since textOf()
    // turns 1110 into "1110".
    const Json *account = m_store.find(accounts, id);
    return account && textOf(account->value("code", Json())).startsWith(u"111");
}

std::optional<Money> TenantLedger::amountOf(const Json &value)
{
    const std::optional<double> amount = numberOf(value);
    return amount ? std::optional(Money::fromDouble(*amount)) : std::nullopt;
}

std::optional<double> TenantLedger::numberOf(const Json &value)
{
    // The text "12.5" gives 12.5 and "twelve" gives none; null, booleans, arrays and objects are
    // refused as well.
    double amount = 0;
    if (value.is_number()) {
        amount = value.get<double>();
    } else if (value.is_string()) {
        bool ok = false;
        amount = textOf(value).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(amount) || amount < 0 || amount > NumberCheck::largest)
        return std::nullopt;
    return amount;
}

Money TenantLedger::partyShare(const Lines &lines) const
{
    // A role without an account leaves its optional empty, which equals no line's account, so that
    // side adds nothing. A credit sale of 115 debits the receivable and gives +115; a purchase of
    // 200 on credit gives -200 through the payable.
    const std::optional<qint64> receivable = account(Use::Receivable);
    const std::optional<qint64> payable = account(Use::Payable);
    Money share;
    for (const Line &line : lines) {
        if (line.account == receivable || line.account == payable)
            share += line.debit - line.credit;
    }
    return share;
}

void TenantLedger::moveParty(const Json &contactId, const Lines &lines, int sign)
{
    const QString contacts = QStringLiteral("contacts");
    const std::optional<qint64> id = tenantjson::idOf(contactId);
    // An id that can't be read or names no contact ends the move quietly, as the voucher is
    // already stored when book() comes here.
    const Json *contact = id ? m_store.find(contacts, *id) : nullptr;
    if (!contact)
        return;
    const Json stored = contact->value("balance", Json());
    // A missing balance or one that is not a number starts from 0. With 50 stored and a share of
    // 115 the new balance is 165, or -65 when the sign is negative.
    const Money balance = stored.is_number() ? Money::fromDouble(stored.get<double>()) : Money();
    const Money share = partyShare(lines);
    m_store.update(contacts, *id, {{"balance", (balance + (sign < 0 ? -share : share)).toDouble()}});
}

Money TenantLedger::balanceOf(const Json &account) const
{
    const Json balance = account.value("current_balance", Json());
    return balance.is_number() ? Money::fromDouble(balance.get<double>()) : Money();
}

TenantLedger::Refusal TenantLedger::check(const Lines &lines) const
{
    // book() has dropped the zero lines by now, so a voucher of one real line and one empty line
    // is refused here.
    if (lines.size() < 2)
        return QStringLiteral("Voucher must have at least 2 valid line items");
    Money debits;
    Money credits;
    for (const Line &line : lines) {
        const Json *account = m_store.find(accounts, line.account);
        if (!account)
            return QStringLiteral("Every line must name an account of this shop");
        // Only a stored true marks a heading; an account without the member takes lines.
        if (account->value("is_parent", Json()) == true)
            return QStringLiteral("A heading account takes no lines: choose one of its sub-accounts");
        // Must come before the next test, which a debit of -5 with a credit of 5 would pass.
        if (line.debit.isNegative() || line.credit.isNegative())
            return QStringLiteral("Amounts %1").arg(QLatin1String(amountRule));
        // One comparison refuses both wrong cases: two amounts above 0 (true and true) and none
        // (false and false).
        if (line.debit.isPositive() == line.credit.isPositive())
            return QStringLiteral("Each line takes either a debit or a credit above 0");
        debits += line.debit;
        credits += line.credit;
    }
    // The books balance to the cent: a server has no tolerance to carry a difference.
    if (debits != credits)
        return QStringLiteral("Debits (%1) and credits (%2) must be equal").arg(debits.text(), credits.text());
    return std::nullopt;
}

TenantLedger::Refusal TenantLedger::guardCash(const Lines &lines, int sign) const
{
    std::map<qint64, Money> balances;
    for (const Line &line : lines) {
        if (!isCash(line.account))
            continue;
        // isCash() has just found this account, so the pointer is not null.
        const Json &account = *m_store.find(accounts, line.account);
        // Only an account's first line loads the stored balance; later lines go on from the
        // running one. With 100 in a debit-nature account, credits of 80 and 30 leave 20, then
        // -10, and are refused. The order counts: a credit of 150 before a debit of 100 is refused
        // although the sum would be 50.
        const auto found = balances.try_emplace(line.account, balanceOf(account)).first;
        found->second += changeOf(line, account, sign);
        if (found->second.isNegative())
            return QStringLiteral("Cash account balance cannot go negative: %1 (%2) holds %3")
                .arg(textOf(account.value("name_en", account.value("code", Json()))),
                     textOf(account.value("code", Json())), balanceOf(account).text());
    }
    return std::nullopt;
}

void TenantLedger::move(const Lines &lines, int sign)
{
    // Lines are summed per account first, so a debit of 100 and a credit of 30 on one debit-nature
    // account become a single update by +70. Lines on unknown accounts are passed over.
    std::map<qint64, Money> changes;
    for (const Line &line : lines) {
        if (const Json *account = m_store.find(accounts, line.account))
            changes[line.account] += changeOf(line, *account, sign);
    }
    for (const auto &[id, change] : changes) {
        const Money balance = balanceOf(*m_store.find(accounts, id)) + change;
        m_store.update(accounts, id, {{"current_balance", balance.toDouble()}});
    }
}

QString TenantLedger::nextNumber(const QString &type)
{
    const QString counter = QStringLiteral("voucher:") + type;
    // A shop kept before numbers were counted goes on after the highest number it holds.
    qint64 highest = 0;
    if (!m_store.hasCounter(counter)) {
        // Anchored at both ends: for the type "JV", "JV-12" gives 12 while "JV-12a" is ignored.
        // The type is escaped so that its characters are taken literally.
        const QRegularExpression numbered(QStringLiteral("^%1-(\\d+)$").arg(QRegularExpression::escape(type)));
        for (const auto &[id, voucher] : m_store.items(vouchers)) {
            const QRegularExpressionMatch match = numbered.match(textOf(voucher.value("voucher_number", Json())));
            if (match.hasMatch())
                highest = std::max(highest, match.captured(1).toLongLong());
        }
    }
    // With JV-7 and JV-12 in the store, the first call passes 12 as the start; once the counter
    // exists, the vouchers are not searched and 0 is passed.
    return type + u'-' + QString::number(m_store.next(counter, highest));
}

TenantLedger::Refusal TenantLedger::book(Document document)
{
    // The document is taken by value, so the caller's lines stay as they were.
    std::erase_if(document.lines, [](const Line &line) { return line.debit.isZero() && line.credit.isZero(); });
    if (const Refusal refusal = check(document.lines))
        return refusal;
    if (const Refusal refusal = guardCash(document.lines, 1))
        return refusal;
    // Debits alone are enough: check() has made sure that the credits come to the same sum.
    Money total;
    for (const Line &line : document.lines)
        total += line.debit;
    const QString day = document.date.isEmpty() ? m_store.stamp().left(10) : document.date;
    // The number is drawn only here, after both refusals, so a refused document uses none up.
    m_store.insert(vouchers,
                   {{"voucher_number", nextNumber(journal).toStdString()},
                    {"type", journal.toStdString()},
                    {"status", "approved"},
                    {"contact_id", document.contactId},
                    {"description", document.description.toStdString()},
                    {"total_amount", total.toDouble()},
                    {"voucher_date", day.toStdString()},
                    {"reference_type", document.kind},
                    {"reference_id", document.id},
                    {"items", toJson(document.lines)}});
    move(document.lines, 1);
    moveParty(document.contactId, document.lines, 1);
    return std::nullopt;
}

Json TenantLedger::toJson(const Lines &lines)
{
    // Stays an array even without lines, where a default Json would be null.
    Json items = Json::array();
    for (const Line &line : lines)
        items.push_back({{"account_id", line.account},
                         {"debit", line.debit.toDouble()},
                         {"credit", line.credit.toDouble()},
                         {"description", line.description}});
    return items;
}

TenantLedger::Lines TenantLedger::linesOf(const Json &items)
{
    Lines lines;
    for (const Json &item : items) {
        if (!item.is_object())
            continue;
        // Nothing is refused while reading: an unreadable account becomes 0 and an unreadable
        // amount zero, so lines from an unsure source still need check().
        lines.push_back({idOf(item.value("account_id", Json())).value_or(0),
                         amountOf(item.value("debit", Json())).value_or(Money()),
                         amountOf(item.value("credit", Json())).value_or(Money()), item.value("description", Json())});
    }
    return lines;
}
