// The voucher endpoints of TenantApi: what the tenant does with the ledger's vouchers.

#include "tenant_server/list_query.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include <QDate>
#include <QRegularExpression>

#include <variant>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;

namespace {

// Bound by reference, not copied: a `QString` copy made at static initialization could run before
// the ledger's own static is built in another file.
const QString &vouchers = TenantLedger::vouchers;

// These types debit `account_id`; any other type, including one not known here, takes the opposite
// direction in `sentLines`.
bool receiptLike(const QString &type)
{
    return type == u"RV" || type == u"DN" || type == u"EV";
}

// Takes raw JSON, so a bad amount or account passes through untouched and is judged in
// `readLines`, like a line the client sent itself.
Json line(const Json &account, const Json &debit, const Json &credit, const Json &description)
{
    return {{"account_id", account}, {"debit", debit}, {"credit", credit}, {"description", description}};
}

// The lines a voucher sent, or the two its amount and accounts make: a receipt debits its
// account and credits the contra account, any other type the other way round.
Json sentLines(const Json &body)
{
    // `body` must be a JSON object, since `value()` throws on other kinds. An `items` that is not
    // an array is ignored, and the amount form is tried instead.
    const Json items = body.value("items", Json());
    if (items.is_array())
        return items;
    const Json account = body.value("account_id", Json());
    const Json contra = body.value("contra_account_id", Json());
    // The empty array stands for "no lines", which `createVoucher` refuses.
    if (account.is_null() || contra.is_null())
        return Json::array();
    const Json amount = body.value("amount", Json());
    const Json description = body.value("description", Json());
    const bool receipt = receiptLike(textOf(body.value("type", Json())));
    // With amount 50, account 1 and contra 2, an RV debits 1 and credits 2 by 50; a PV debits 2
    // and credits 1.
    return Json::array({line(receipt ? account : contra, amount, 0.0, description),
                        line(receipt ? contra : account, 0.0, amount, description)});
}

// The sent lines as the ledger reads them, or why they cannot be read.
std::variant<TenantLedger::Lines, QString> readLines(const Json &sent)
{
    TenantLedger::Lines lines;
    // Stops at the first line that cannot be read, so a refusal leaves no partial list behind.
    for (const Json &item : sent) {
        if (!item.is_object())
            return QStringLiteral("Every line must be an object with its account, debit and credit");
        const std::optional<qint64> account = idOf(item.value("account_id", Json()));
        // A side left out counts as 0, so a line may name just its debit or just its credit.
        const std::optional<Money> debit = TenantLedger::amountOf(item.value("debit", Json(0)));
        const std::optional<Money> credit = TenantLedger::amountOf(item.value("credit", Json(0)));
        if (!account)
            return QStringLiteral("Every line must name an account of this shop");
        if (!debit || !credit)
            return QStringLiteral("Amounts %1").arg(QLatin1String(TenantLedger::amountRule));
        lines.push_back({*account, *debit, *credit, item.value("description", Json())});
    }
    return lines;
}

// Swaps the sides and keeps the amounts positive: a debit of 50 on account 1 becomes a credit of
// 50 on account 1.
Json exchanged(const TenantLedger::Lines &lines)
{
    TenantLedger::Lines swapped;
    for (const TenantLedger::Line &line : lines)
        swapped.push_back({line.account, line.credit, line.debit, line.description});
    return TenantLedger::toJson(swapped);
}

} // namespace

// No value means the request is not a voucher step. A step whose id is empty did match a route,
// but its id could not be read; `voucherStep` answers that with 404. So `POST /vouchers/7/approve`
// gives Approve with 7, while `GET /vouchers/7` gives nothing.
std::optional<TenantApi::VoucherStep> TenantApi::voucherStepOf(const QByteArray &method, const QString &path)
{
    if (method == "POST" && path == u"/vouchers")
        return VoucherStep{VoucherStep::Create, std::nullopt};
    static const QRegularExpression step(QStringLiteral("^/vouchers/([^/]+)(/approve|/reverse)?$"));
    const QRegularExpressionMatch match = step.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<qint64> id = idOf(Json(match.captured(1).toStdString()));
    // Empty when the path ends at the id, the only form DELETE accepts.
    const QString action = match.captured(2);
    if (method == "DELETE" && action.isEmpty())
        return VoucherStep{VoucherStep::Delete, id};
    if (method == "POST" && action == u"/approve")
        return VoucherStep{VoucherStep::Approve, id};
    if (method == "POST" && action == u"/reverse")
        return VoucherStep{VoucherStep::Reverse, id};
    return std::nullopt;
}

// Moves a voucher from draft to approved to reversed, or deletes it while it is a draft. Each case
// makes its refusals before its first write, so a refused step leaves balances and status as they
// were.
FakeReply TenantApi::voucherStep(const VoucherStep &step, const Json &body)
{
    if (step.kind == VoucherStep::Create)
        return createVoucher(body);
    const Json *voucher = step.id ? m_store.find(vouchers, *step.id) : nullptr;
    if (!voucher)
        return FakeReply::json(404, {{"message", "Voucher not found"}});
    const QString status = textOf(voucher->value("status", Json()));
    const TenantLedger::Lines lines = TenantLedger::linesOf(voucher->value("items", Json::array()));
    TenantLedger ledger(m_store);
    switch (step.kind) {
    case VoucherStep::Create:
        break;
    case VoucherStep::Delete:
        // Balances move on approval, not on creation, so a draft can go without anything to undo.
        if (status != u"draft")
            return refused(QStringLiteral("Only draft vouchers can be deleted"));
        m_store.remove(vouchers, *step.id);
        return FakeReply::json(200, {{"success", true}, {"id", *step.id}});
    case VoucherStep::Approve: {
        if (status != u"draft")
            return refused(QStringLiteral("Only draft vouchers can be approved"));
        // Checked again: an account may have become a heading, or gone, since the draft.
        if (const TenantLedger::Refusal refusal = ledger.check(lines))
            return refused(*refusal);
        // Must come before `move`: refusing afterwards would leave the balances changed while the
        // voucher still says "draft", open to a second approval.
        if (const TenantLedger::Refusal refusal = ledger.guardCash(lines, 1))
            return refused(*refusal);
        ledger.move(lines, 1);
        ledger.moveParty(voucher->value("contact_id", Json()), lines, 1);
        // Dereferencing the result below relies on the record still being there, as `find` showed
        // above.
        const std::optional<Json> approved = m_store.update(vouchers, *step.id, {{"status", "approved"}});
        return FakeReply::json(200, {{"success", true}, {"id", *step.id}, {"data", *approved}});
    }
    case VoucherStep::Reverse: {
        // A draft has moved nothing yet, and a reversed voucher has already been taken back once.
        if (status != u"approved")
            return refused(QStringLiteral("Only approved vouchers can be reversed"));
        // Reversing a reversal would book the original again while it still says "reversed".
        if (!voucher->value("reversal_of", Json()).is_null())
            return refused(QStringLiteral("A reversal voucher cannot be reversed"));
        // The original lines with sign -1 undo what approval did with sign 1. The reversal voucher
        // stored below gets no `move` of its own, because its effect is already booked here;
        // moving its swapped lines too would undo the original twice.
        ledger.move(lines, -1);
        ledger.moveParty(voucher->value("contact_id", Json()), lines, -1);
        m_store.update(vouchers, *step.id, {{"status", "reversed"}});
        const QString type = textOf(voucher->value("type", Json()));
        // Stored as "approved" at once, without passing through draft. Reversing voucher 7, which
        // debits account 1 and credits account 2 by 50, adds a voucher that credits 1 and debits 2
        // by 50 with `reversal_of` 7, while 7 stays in the store as "reversed".
        const qint64 reversal = m_store.insert(
            vouchers,
            {{"voucher_number", ledger.nextNumber(type).toStdString()},
             {"type", type.toStdString()},
             {"status", "approved"},
             {"contact_id", voucher->value("contact_id", Json())},
             {"description", "Reversal of " + textOf(voucher->value("voucher_number", Json())).toStdString()},
             {"total_amount", voucher->value("total_amount", Json())},
             {"voucher_date", m_store.stamp().left(10).toStdString()},
             {"reversal_of", *step.id},
             {"items", exchanged(lines)}});
        return FakeReply::json(200, {{"success", true}, {"data", *m_store.find(vouchers, reversal)}});
    }
    }
    // Create has returned before the switch, so this answers only a kind outside the enumeration.
    return refused(QStringLiteral("Unknown voucher step"));
}

// A voucher is kept as a draft once it keeps the ledger's rules; its lines are stored as
// the ledger read them (amounts in cents, accounts by id).
FakeReply TenantApi::createVoucher(const Json &body)
{
    // Checks the form alone: "RV" and an unknown "ABC" pass, "rv" does not.
    static const QRegularExpression typeForm(QStringLiteral("^[A-Z]{2,8}$"));
    const QString type = textOf(body.value("type", Json()));
    if (!typeForm.match(type).hasMatch())
        return refused(QStringLiteral("type must be a voucher type such as JV, RV or PV"));
    const Json sent = sentLines(body);
    if (!sent.is_array() || sent.empty())
        return refused(QStringLiteral("A voucher needs its lines, or an amount with its two accounts"));
    std::variant<TenantLedger::Lines, QString> read = readLines(sent);
    // Past this return `read` must hold the lines, so `std::get` cannot throw. `lines` refers into
    // `read` and needs it alive.
    if (const QString *refusal = std::get_if<QString>(&read))
        return refused(*refusal);
    const TenantLedger::Lines &lines = std::get<TenantLedger::Lines>(read);
    TenantLedger ledger(m_store);
    if (const TenantLedger::Refusal refusal = ledger.check(lines))
        return refused(*refusal);
    // The date is optional and stays null when missing. Just the first ten characters are checked,
    // so `2024-03-05T10:00` passes and is stored in full as sent.
    const Json date = body.value("voucher_date", Json());
    if (!date.is_null() && !QDate::fromString(textOf(date).left(10), Qt::ISODate).isValid())
        return refused(QStringLiteral("voucher_date must be a date (YYYY-MM-DD)"));
    // Sums the debit side alone: a debit of 50 against a credit of 50 totals 50, not 100.
    Money total;
    for (const TenantLedger::Line &line : lines)
        total += line.debit;
    const qint64 id = m_store.insert(vouchers,
                                     {{"voucher_number", ledger.nextNumber(type).toStdString()},
                                      {"type", type.toStdString()},
                                      {"status", "draft"},
                                      {"contact_id", body.value("contact_id", Json())},
                                      {"description", body.value("description", Json())},
                                      {"total_amount", total.toDouble()},
                                      {"voucher_date", date},
                                      {"items", TenantLedger::toJson(lines)}});
    return FakeReply::json(201, {{"success", true}, {"id", id}, {"data", *m_store.find(vouchers, id)}});
}

FakeReply TenantApi::voucherList(const RecordedRequest &request) const
{
    const ListQuery query(request);
    if (!query.valid())
        return refused(QStringLiteral("limit and offset must be whole numbers"));
    ListQuery::Page page = query.page(m_store.items(vouchers), true);
    // Starts as an array so that an empty page is sent as `[]`, not null.
    Json list = Json::array();
    // Taken by value: the fields added below belong to the reply and do not reach the stored
    // vouchers.
    for (Json voucher : page.items) {
        voucher["total"] = voucher.value("total_amount", Json(0.0));
        Json lines = Json::array();
        for (Json line : voucher.value("items", Json::array())) {
            // `value()` would throw on a line that is not an object, so such a line is left out of
            // the reply.
            if (!line.is_object())
                continue;
            const std::optional<qint64> account = idOf(line.value("account_id", Json()));
            // Names are looked up at listing time, so a renamed account shows its present name;
            // one no longer in the store keeps its id and gets a null name.
            const Json *stored = account ? m_store.find(QStringLiteral("accounts"), *account) : nullptr;
            line["account"] = {{"id", line.value("account_id", Json())},
                               {"name", stored ? stored->value("name", Json()) : Json()}};
            lines.push_back(std::move(line));
        }
        voucher["items"] = std::move(lines);
        list.push_back(std::move(voucher));
    }
    // The total comes from the query's `matching`, not from the length of the list sent.
    return FakeReply::json(200,
                           {{"data", {{"vouchers", std::move(list)}, {"pagination", {{"total", page.matching}}}}}});
}
