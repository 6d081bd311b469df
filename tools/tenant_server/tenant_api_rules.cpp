// What the tenant refuses of the entity writes, as a shop's server does: contacts without a
// name, salaries that are not positive amounts or name no employee, attendance on no day,
// accounts that would take the books out of balance, fixed assets the device's form would
// not save.

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include <QDate>
#include <QRegularExpression>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;

namespace {

const QString contacts = QStringLiteral("contacts");

using Refusal = std::optional<QString>;
using Rule = Refusal (*)(const TenantStore &store, const QString &operation, const Json &body, const Json *current);

bool hasText(const Json &body, const char *key)
{
    return !textOf(body.value(key, Json())).trimmed().isEmpty() && body.value(key, Json()).is_string();
}

// A contact names itself by "name" or by "name_en" and "name_ar"; a change may leave its name
// out, never empty.
Refusal contactRule(const TenantStore &, const QString &operation, const Json &body, const Json *)
{
    const char *const names[] = {"name", "name_en", "name_ar"};
    if (operation == u"create") {
        if (std::none_of(std::begin(names), std::end(names), [&body](const char *key) { return hasText(body, key); }))
            return QStringLiteral("A contact needs a name");
        return std::nullopt;
    }
    for (const char *key : {"name", "name_en"}) {
        if (operation == u"update" && body.contains(key) && !hasText(body, key))
            return QStringLiteral("A contact needs a name");
    }
    return std::nullopt;
}

// "admin_id" names an employee of this shop: required on a creation, checked on a change.
Refusal employeeRule(const TenantStore &store, const QString &operation, const Json &body)
{
    if (operation != u"create" && !body.contains("admin_id"))
        return std::nullopt;
    const std::optional<qint64> id = idOf(body.value("admin_id", Json()));
    const Json *contact = id ? store.find(contacts, *id) : nullptr;
    if (!contact || contact->value("is_employee", Json()) != true)
        return QStringLiteral("admin_id must name an employee of this shop");
    return std::nullopt;
}

Refusal salaryRule(const TenantStore &store, const QString &operation, const Json &body, const Json *)
{
    if (operation == u"delete")
        return std::nullopt;
    if (const Refusal refusal = employeeRule(store, operation, body))
        return refusal;
    if (operation == u"create" || body.contains("basic_salary")) {
        const std::optional<Money> base = TenantLedger::amountOf(body.value("basic_salary", Json()));
        if (!base || !base->isPositive())
            return QStringLiteral("basic_salary must be a number above 0");
    }
    for (const char *key : {"allowances", "deductions"}) {
        if (body.contains(key) && !body[key].is_null() && !TenantLedger::amountOf(body[key]))
            return QStringLiteral("%1 %2").arg(QLatin1String(key), QLatin1String(TenantLedger::amountRule));
    }
    return std::nullopt;
}

// A day as "YYYY-MM-DD", with a time after it or not.
bool isDay(const Json &value)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})([T ][0-9:.+Z-]*)?$"));
    const QRegularExpressionMatch match = form.match(value.is_string() ? textOf(value) : QString());
    return match.hasMatch() && QDate::fromString(match.captured(1), Qt::ISODate).isValid();
}

Refusal attendanceRule(const TenantStore &store, const QString &operation, const Json &body, const Json *)
{
    if (operation == u"delete")
        return std::nullopt;
    if (const Refusal refusal = employeeRule(store, operation, body))
        return refusal;
    if ((operation == u"create" || body.contains("date")) && !isDay(body.value("date", Json())))
        return QStringLiteral("date must be a day (YYYY-MM-DD)");
    return std::nullopt;
}

// An account keeps the books balanced: its balance is the ledger's, it leaves only with a
// balance of 0 and no voucher naming it, and keeps its side and its being a leaf while it
// holds a balance.
Refusal accountRule(const TenantStore &store, const QString &operation, const Json &body, const Json *current)
{
    if (operation == u"create") {
        const Json opening = body.value("opening_balance", Json());
        if (!opening.is_null() && !TenantLedger::amountOf(opening))
            return QStringLiteral("opening_balance %1").arg(QLatin1String(TenantLedger::amountRule));
        return std::nullopt;
    }
    const Json balance = current->value("current_balance", Json());
    const bool holds = balance.is_number() && !Money::fromDouble(balance.get<double>()).isZero();
    if (operation == u"update") {
        const bool turned = body.contains("nature") && body["nature"] != current->value("nature", Json());
        const bool heading = body.value("is_parent", Json()) == true && current->value("is_parent", Json()) != true;
        if (holds && (turned || heading))
            return QStringLiteral("An account holding a balance keeps its nature and stays a leaf");
        return std::nullopt;
    }
    if (holds)
        return QStringLiteral("An account holding a balance cannot be deleted");
    const Json id = current->value("id", Json());
    for (const auto &[voucherId, voucher] : store.items(TenantLedger::vouchers)) {
        for (const Json &line : voucher.value("items", Json::array())) {
            if (line.is_object() && idOf(line.value("account_id", Json())) == idOf(id))
                return QStringLiteral("An account that vouchers name cannot be deleted");
        }
    }
    return std::nullopt;
}

// An asset is named, bought for an amount above 0, written off over a whole number of months
// (1 or more) and never worth more as salvage than it cost; a change is held to the same, its
// salvage against the stored price.
Refusal fixedAssetRule(const TenantStore &, const QString &operation, const Json &body, const Json *current)
{
    if (operation != u"create" && operation != u"update")
        return std::nullopt;
    const bool creating = operation == u"create";
    if ((creating || body.contains("name")) && !hasText(body, "name"))
        return QStringLiteral("An asset needs a name");
    std::optional<Money> price =
        current ? TenantLedger::amountOf(current->value("purchase_price", Json())) : std::optional<Money>();
    if (creating || body.contains("purchase_price")) {
        price = TenantLedger::amountOf(body.value("purchase_price", Json()));
        if (!price || !price->isPositive())
            return QStringLiteral("purchase_price must be a number above 0");
    }
    if (creating || body.contains("useful_life_months")) {
        const Json months = body.value("useful_life_months", Json());
        if (!months.is_number_integer() || months.get<qint64>() < 1)
            return QStringLiteral("useful_life_months must be a whole number of 1 or more");
    }
    const Json salvage = body.value("salvage_value", Json());
    if (!salvage.is_null()) {
        const std::optional<Money> value = TenantLedger::amountOf(salvage);
        if (!value)
            return QStringLiteral("salvage_value %1").arg(QLatin1String(TenantLedger::amountRule));
        if (price && *price < *value)
            return QStringLiteral("Salvage value cannot be more than the purchase price");
    }
    return std::nullopt;
}

struct RuleOf
{
    const char *collection;
    Rule rule;
};

constexpr RuleOf rules[] = {
    {"contacts", &contactRule}, {"employee_salaries", &salaryRule}, {"attendances", &attendanceRule},
    {"accounts", &accountRule}, {"fixed_assets", &fixedAssetRule},
};

} // namespace

std::optional<QString> TenantApi::refusalOf(const QString &collection, const QString &operation, const Json &body,
                                            const Json *current) const
{
    for (const RuleOf &entry : rules) {
        if (collection == QLatin1String(entry.collection))
            return entry.rule(m_store, operation, body, current);
    }
    return std::nullopt;
}

std::optional<QString> TenantApi::opened(const QString &collection, qint64 id)
{
    if (collection != TenantLedger::accounts)
        return std::nullopt;
    const Json &account = *m_store.find(TenantLedger::accounts, id);
    const Money opening = TenantLedger::amountOf(account.value("opening_balance", Json(0))).value_or(Money());
    if (opening.isZero())
        return std::nullopt;
    TenantLedger ledger(m_store);
    if (const TenantLedger::Refusal refusal = ledger.lacking(TenantLedger::Use::Capital))
        return refusal;
    const bool debitSide = textOf(account.value("nature", Json())) == u"debit";
    const qint64 capital = *ledger.account(TenantLedger::Use::Capital);
    TenantLedger::Line own{id, debitSide ? opening : Money(), debitSide ? Money() : opening, nullptr};
    TenantLedger::Line contra{capital, own.credit, own.debit, nullptr};
    return ledger.book({"account",
                        id,
                        QStringLiteral("Opening balance of %1").arg(textOf(account.value("code", Json()))),
                        {own, contra}});
}
