// The voucher endpoints of TenantApi: what the tenant does with the ledger's vouchers.

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_store.h"

#include <QRegularExpression>

#include <cmath>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::numberOf;
using tenantjson::textOf;

namespace {

const QString accounts = QStringLiteral("accounts");

FakeReply refused(const char *message)
{
    return FakeReply::json(422, {{"message", message}});
}

bool receiptLike(const QString &type)
{
    return type == u"RV" || type == u"DN" || type == u"EV";
}

Json line(const Json &account, double debit, double credit, const Json &description)
{
    return {{"account_id", account}, {"debit", debit}, {"credit", credit}, {"description", description}};
}

// The lines a voucher sent, or the two its amount and accounts make: a receipt debits its
// account and credits the contra account, any other type the other way round.
Json linesOf(const Json &body)
{
    const Json items = body.value("items", Json());
    if (items.is_array())
        return items;
    const Json account = body.value("account_id", Json());
    const Json contra = body.value("contra_account_id", Json());
    if (account.is_null() || contra.is_null())
        return Json::array();
    const double amount = numberOf(body.value("amount", Json()));
    const Json description = body.value("description", Json());
    const bool receipt = receiptLike(textOf(body.value("type", Json())));
    return Json::array({line(receipt ? account : contra, amount, 0.0, description),
                        line(receipt ? contra : account, 0.0, amount, description)});
}

Json exchanged(const Json &items)
{
    Json swapped = Json::array();
    for (const Json &item : items)
        swapped.push_back(line(item.value("account_id", Json()), numberOf(item.value("credit", Json())),
                               numberOf(item.value("debit", Json())), item.value("description", Json())));
    return swapped;
}

} // namespace

std::optional<TenantApi::VoucherStep> TenantApi::voucherStepOf(const QByteArray &method, const QString &path)
{
    if (method == "POST" && path == u"/vouchers")
        return VoucherStep{VoucherStep::Create, std::nullopt};
    static const QRegularExpression step(QStringLiteral("^/vouchers/([^/]+)(/approve|/reverse)?$"));
    const QRegularExpressionMatch match = step.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<qint64> id = idOf(Json(match.captured(1).toStdString()));
    const QString action = match.captured(2);
    if (method == "DELETE" && action.isEmpty())
        return VoucherStep{VoucherStep::Delete, id};
    if (method == "POST" && action == u"/approve")
        return VoucherStep{VoucherStep::Approve, id};
    if (method == "POST" && action == u"/reverse")
        return VoucherStep{VoucherStep::Reverse, id};
    return std::nullopt;
}

FakeReply TenantApi::voucherStep(const VoucherStep &step, const Json &body)
{
    if (step.kind == VoucherStep::Create)
        return createVoucher(body);
    const Json *voucher = step.id ? m_store.find(vouchers, *step.id) : nullptr;
    if (!voucher)
        return FakeReply::json(404, {{"message", "Not found"}});
    const QString status = textOf(voucher->value("status", Json()));
    const Json items = voucher->value("items", Json::array());
    switch (step.kind) {
    case VoucherStep::Create:
        break;
    case VoucherStep::Delete:
        if (status != u"draft")
            return refused("Only draft vouchers can be deleted");
        m_store.remove(vouchers, *step.id);
        return FakeReply::json(200, {{"success", true}, {"id", *step.id}});
    case VoucherStep::Approve: {
        if (status != u"draft")
            return refused("Only draft vouchers can be approved");
        moveBalances(items, 1);
        const std::optional<Json> approved = m_store.update(vouchers, *step.id, {{"status", "approved"}});
        return FakeReply::json(200, {{"success", true}, {"id", *step.id}, {"data", *approved}});
    }
    case VoucherStep::Reverse: {
        if (status != u"approved")
            return refused("Only approved vouchers can be reversed");
        moveBalances(items, -1);
        m_store.update(vouchers, *step.id, {{"status", "reversed"}});
        const QString type = textOf(voucher->value("type", Json()));
        const qint64 reversal = m_store.insert(
            vouchers,
            {{"voucher_number", (type + u'-' + QString::number(m_store.count(vouchers) + 1)).toStdString()},
             {"type", type.toStdString()},
             {"status", "approved"},
             {"contact_id", voucher->value("contact_id", Json())},
             {"description", "Reversal of " + textOf(voucher->value("voucher_number", Json())).toStdString()},
             {"total_amount", voucher->value("total_amount", Json())},
             {"voucher_date", m_store.stamp().left(10).toStdString()},
             {"items", exchanged(items)}});
        return FakeReply::json(200, {{"success", true}, {"data", *m_store.find(vouchers, reversal)}});
    }
    }
    return refused("Unknown voucher step");
}

FakeReply TenantApi::createVoucher(const Json &body)
{
    const Json items = linesOf(body);
    if (items.empty())
        return refused("A voucher needs its lines, or an amount with its two accounts");
    double debits = 0;
    for (const Json &item : items) {
        if (!item.is_object() || !idOf(item.value("account_id", Json()))
            || !m_store.find(accounts, *idOf(item.value("account_id", Json()))))
            return refused("Every line must name an account of this shop");
        debits += numberOf(item.value("debit", Json()));
    }
    const QString type = textOf(body.value("type", Json()));
    const qint64 id =
        m_store.insert(vouchers,
                       {{"voucher_number", (type + u'-' + QString::number(m_store.count(vouchers) + 1)).toStdString()},
                        {"type", type.toStdString()},
                        {"status", "draft"},
                        {"contact_id", body.value("contact_id", Json())},
                        {"description", body.value("description", Json())},
                        {"total_amount", debits},
                        {"voucher_date", body.value("voucher_date", Json())},
                        {"items", items}});
    return FakeReply::json(201, {{"success", true}, {"id", id}, {"data", *m_store.find(vouchers, id)}});
}

void TenantApi::moveBalances(const Json &items, double sign)
{
    for (const Json &item : items) {
        const std::optional<qint64> id = idOf(item.value("account_id", Json()));
        const Json *account = id ? m_store.find(accounts, *id) : nullptr;
        if (!account)
            continue;
        const double onDebitSide = numberOf(item.value("debit", Json())) - numberOf(item.value("credit", Json()));
        const double change = textOf(account->value("nature", Json())) == u"debit" ? onDebitSide : -onDebitSide;
        const double balance = numberOf(account->value("current_balance", Json())) + sign * change;
        m_store.update(accounts, *id, {{"current_balance", std::round(balance * 100.0) / 100.0}});
    }
}
