// The returns of TenantApi: sales returns (goods a customer brings back) and purchase
// returns (goods sent back to a supplier), stored as drafts with their lines, then approved
// (moving the stock and booking the return into the ledger) and reversed (taking both back).

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include "core/utils/number_check.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <variant>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;
using Use = TenantLedger::Use;

namespace {

const QString products = QStringLiteral("products");

// What tells the two kinds apart on this server.
struct ReturnKind
{
    // Also decides where createReturn looks for a return already stored and what it counts for the
    // next number.
    QString collection; // "sales_returns"
    // moveReturn passes it to the ledger too, as the first field of the booking, beside the
    // return's id.
    const char *member; // the created return's key in the answer, "sales_return"
    const char *prefix; // "SR"
    // Put into messages that add an "s" for the plural, so it must be a noun that takes one.
    QString noun;       // "sales return"
};

// Both kinds are built on the first call and live until the program ends, so callers may keep the
// reference.
const ReturnKind &kindOf(bool sales)
{
    static const ReturnKind salesKind{QStringLiteral("sales_returns"), "sales_return", "SR",
                                      QStringLiteral("sales return")};
    static const ReturnKind purchaseKind{QStringLiteral("purchase_returns"), "purchase_return", "PR",
                                         QStringLiteral("purchase return")};
    return sales ? salesKind : purchaseKind;
}

Money times(Money amount, double quantity)
{
    return Money::fromDouble(amount.toDouble() * quantity);
}

// For values already stored, where anything that is not a number counts as 0. What a request sends
// goes through storedLine, which refuses instead.
double numberOf(const Json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

// A stored line as this server keeps it, or why the sent one cannot be kept.
std::variant<Json, QString> storedLine(const TenantStore &store, const Json &line, bool sales)
{
    // Builds the line from checked values only; other keys of the sent line are dropped. The
    // QString alternative is the refusal's text, and nothing is written to the store here.
    const std::optional<qint64> productId = line.is_object() ? idOf(line.value("product_id", Json())) : std::nullopt;
    const Json *product = productId ? store.find(products, *productId) : nullptr;
    if (!product)
        return QStringLiteral("A line names a product this shop does not have");
    const Json quantity = line.value("quantity", Json());
    // is_number comes first because get<double>() throws on other types, and the conditions stop
    // at the first that holds.
    if (!quantity.is_number() || !std::isfinite(quantity.get<double>()) || quantity.get<double>() <= 0
        || quantity.get<double>() > NumberCheck::largest)
        return QStringLiteral("quantity must be a number above 0");
    const std::optional<Money> price = TenantLedger::amountOf(line.value("unit_price", Json()));
    const std::optional<Money> tax = TenantLedger::amountOf(line.value("tax", Json(0)));
    const std::optional<Money> discount = TenantLedger::amountOf(line.value("discount", Json(0)));
    // The cost may be sent, else it is the product's present purchase price. It is checked for
    // both kinds of return but kept only for a sales return.
    const std::optional<Money> cost =
        TenantLedger::amountOf(line.value("purchase_price", product->value("purchase_price", Json(0))));
    if (!price || !tax || !discount || !cost)
        return QStringLiteral("unit_price, tax, discount and purchase_price %1")
            .arg(QLatin1String(TenantLedger::amountRule));
    const double count = quantity.get<double>();
    // The name is the product's at this moment, taken from the store and not from the request, so
    // the return keeps it if the product is renamed later.
    Json stored{{"product_id", *productId},
                {"product_name", product->value("name", Json(""))},
                {"quantity", count},
                {"unit_price", price->toDouble()}};
    // Fixes the cost on the line, so that approval and reversal use the same one even if the
    // product's purchase price changes between them.
    if (sales)
        stored["purchase_price"] = cost->toDouble();
    stored["tax"] = tax->toDouble();
    stored["discount"] = discount->toDouble();
    // With tax, unlike Totals::net: 2 pieces at 10 with a tax of 3 and a discount of 1 make 22.
    stored["total"] = (times(*price, count) + *tax - *discount).toDouble();
    return stored;
}

// Goods sent back to a supplier must be in stock (a product's lines together): why `lines`
// cannot leave, or nothing.
std::optional<QString> shortOf(const TenantStore &store, const Json &lines)
{
    // Summed by product first, because each line alone could pass: with 5 in stock, lines of 3 and
    // 4 of one product ask for 7 and are refused.
    std::map<qint64, double> wanted;
    for (const Json &line : lines)
        wanted[idOf(line.value("product_id", Json())).value_or(0)] += numberOf(line.value("quantity", Json()));
    for (const auto &[productId, quantity] : wanted) {
        const Json *product = store.find(products, productId);
        const double stock = product ? numberOf(product->value("quantity", Json(0))) : 0.0;
        // The small margin absorbs the rounding of sums of doubles, where 0.1 + 0.2 comes out a
        // little above 0.3. A product no longer in the store is passed over, as moveReturn has no
        // stock to move for it.
        if (product && quantity > stock + 0.0005)
            return QStringLiteral("Insufficient stock for %1 (available: %2, requested: %3)")
                .arg(tenantjson::englishOf(product->value("name", Json())))
                .arg(stock)
                .arg(quantity);
    }
    return std::nullopt;
}

// What a return moves, in cents: its goods before tax, their tax and their cost.
struct Totals
{
    Money net;
    Money tax;
    Money cost;
};

// Works from the stored lines, so createReturn can use it for the draft's amounts and moveReturn
// for the booking. A line of 2 pieces at 10 with a discount of 1, a tax of 3 and a cost of 6 gives
// net 19, tax 3 and cost 12.
Totals totalsOf(const Json &stored, const TenantStore &store)
{
    Totals totals;
    for (const Json &line : stored.value("items", Json::array())) {
        const double quantity = numberOf(line.value("quantity", Json()));
        totals.net += times(Money::fromDouble(numberOf(line.value("unit_price", Json()))), quantity)
            - Money::fromDouble(numberOf(line.value("discount", Json())));
        totals.tax += Money::fromDouble(numberOf(line.value("tax", Json())));
        const Json *product = store.find(products, idOf(line.value("product_id", Json())).value_or(0));
        // Only a line without a cost of its own, as on a purchase return, falls back to the
        // product's present price. approvalLines books no cost for a purchase return, so there the
        // fallback does not reach the ledger.
        const Json cost = line.value("purchase_price", product ? product->value("purchase_price", Json(0)) : Json(0));
        totals.cost += times(Money::fromDouble(numberOf(cost)), quantity);
    }
    return totals;
}

// A missing or unknown method counts as cash.
Use refundAccount(const Json &stored)
{
    const QString method = textOf(stored.value("refund_method", Json()));
    return method == u"bank" ? Use::Bank : method == u"receivable" ? Use::Receivable : Use::Cash;
}

// The approval's booking. A sales return takes back the revenue and its tax out of the
// refund's account and puts the goods back into the inventory at cost; a purchase return
// lowers what the shop owes the supplier by the goods and their tax.
TenantLedger::Lines approvalLines(const TenantLedger &ledger, const Json &stored, const Totals &totals, bool sales)
{
    // An account the shop has not set becomes 0. lackingFor must therefore run first: it refuses
    // when such an account would carry tax or cost, and leaves unasked only those whose amount is
    // not positive.
    const auto line = [](std::optional<qint64> account, Money debit, Money credit) {
        return TenantLedger::Line{account.value_or(0), debit, credit, nullptr};
    };
    // Debits and credits balance. With net 19, tax 3 and cost 12, the debits are 19, 3 and 12 and
    // the credits 22 and 12, 34 on each side.
    if (sales)
        return {line(ledger.account(Use::Sales), totals.net, Money()),
                line(ledger.account(Use::VatPayable), totals.tax, Money()),
                line(ledger.account(refundAccount(stored)), Money(), totals.net + totals.tax),
                line(ledger.account(Use::Inventory), totals.cost, Money()),
                line(ledger.account(Use::CostOfSales), Money(), totals.cost)};
    // The goods leave the inventory at the price on the return, not at a separate cost: 22 debited
    // to the payables against 19 and 3 credited.
    return {line(ledger.account(Use::Payable), totals.net + totals.tax, Money()),
            line(ledger.account(Use::Inventory), Money(), totals.net),
            line(ledger.account(Use::VatInput), Money(), totals.tax)};
}

// Names the first account the booking needs and the shop lacks. Tax and cost accounts are asked
// for only when there is an amount for them, so a shop without VAT accounts can still approve
// returns free of tax. The list must match the accounts approvalLines uses.
TenantLedger::Refusal lackingFor(const TenantLedger &ledger, const Json &stored, const Totals &totals, bool sales)
{
    std::vector<Use> needed =
        sales ? std::vector<Use>{Use::Sales, refundAccount(stored)} : std::vector<Use>{Use::Payable, Use::Inventory};
    if (totals.tax.isPositive())
        needed.push_back(sales ? Use::VatPayable : Use::VatInput);
    if (sales && totals.cost.isPositive())
        needed.insert(needed.end(), {Use::Inventory, Use::CostOfSales});
    for (const Use use : needed) {
        if (TenantLedger::Refusal refusal = ledger.lacking(use))
            return refusal;
    }
    return std::nullopt;
}

// A reversal is the approval with debit and credit exchanged on each line, so the two together
// leave every account where it was.
TenantLedger::Lines turned(const TenantLedger::Lines &lines)
{
    TenantLedger::Lines swapped;
    for (const TenantLedger::Line &line : lines)
        swapped.push_back({line.account, line.credit, line.debit, line.description});
    return swapped;
}

} // namespace

std::optional<TenantApi::ReturnStep> TenantApi::returnStepOf(const QByteArray &method, const QString &path)
{
    // The id and the action form one optional group: "/sales-returns" matches and
    // "/sales-returns/7/approve" matches, but "/sales-returns/7" alone does not. Static, so the
    // pattern is compiled once.
    static const QRegularExpression pattern(
        QStringLiteral("^/(sales|purchase)-returns(?:/([^/]+)/(approve|reverse))?$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (method != "POST" || !match.hasMatch())
        return std::nullopt;
    const bool sales = match.captured(1) == u"sales";
    if (!match.hasCaptured(2))
        return ReturnStep{ReturnStep::Create, sales, std::nullopt};
    // The pattern lets only "approve" or "reverse" through, so whatever is not the first is the
    // second. An id that is no number still makes a step, without an id, which moveReturn answers
    // with 404.
    return ReturnStep{match.captured(3) == u"approve" ? ReturnStep::Approve : ReturnStep::Reverse, sales,
                      idOf(Json(match.captured(2).toStdString()))};
}

// The body matters to a new return only; approval and reversal work from what is stored.
FakeReply TenantApi::returnStep(const ReturnStep &step, const Json &body)
{
    return step.kind == ReturnStep::Create ? createReturn(step.sales, body) : moveReturn(step);
}

// A new draft: its party (optional, a contact of this shop), date, texts and lines. A
// device return already stored (its answer lost on the way back) is answered again.
FakeReply TenantApi::createReturn(bool sales, const Json &body)
{
    // Every check comes before the insert, so a refused return leaves nothing behind. The body
    // must be a JSON object, since value() throws on other types.
    const ReturnKind &kind = kindOf(sales);
    const QString localId = textOf(body.value("local_id", Json()));
    // Answered ahead of the other checks, so sending a return again succeeds even if the stock or
    // the sale has changed since. The stored return is given back as it is; the rest of the new
    // body is not compared with it.
    if (const auto existing = localId.isEmpty() ? std::nullopt : m_store.idOfLocal(kind.collection, localId)) {
        const Json &stored = *m_store.find(kind.collection, *existing);
        return FakeReply::json(201, {{"success", true}, {"id", *existing}, {kind.member, stored}});
    }
    const Json items = body.value("items", Json());
    if (!items.is_array() || items.empty())
        return refused(QStringLiteral("A %1 must have at least one item").arg(kind.noun));
    const Json contact = body.value("contact_id", Json());
    // A customer may be left out of a sales return, but a purchase return lowers a debt to
    // somebody and needs its supplier.
    if (!sales && contact.is_null())
        return refused("Please select a supplier");
    if (!contact.is_null() && !(idOf(contact) && m_store.find(QStringLiteral("contacts"), *idOf(contact))))
        return refused("contact_id names no contact of this shop");
    // A sales return of a sale gives back at most what is left of each of its products.
    const Json orderId = sales ? body.value("order_id", Json()) : Json();
    // Empty for a purchase return, whose "order_id" is ignored, and for a sales return without a
    // sale; the lines are then not limited by what was sold.
    const std::optional<qint64> saleId = orderId.is_null() ? std::nullopt : saleOf(orderId);
    if (!orderId.is_null() && !saleId)
        return refused("order_id names no sale of this shop");
    std::map<qint64, double> left = saleId ? leftOf(*saleId) : std::map<qint64, double>();
    Json lines = Json::array();
    for (const Json &line : items) {
        std::variant<Json, QString> stored = storedLine(m_store, line, sales);
        if (const QString *refusal = std::get_if<QString>(&stored))
            return refused(*refusal);
        const Json &kept = std::get<Json>(stored);
        if (saleId) {
            const qint64 productId = kept["product_id"].get<qint64>();
            // A reference into the map, so that lines of one product share what is left: with 5
            // left, a first line of 3 leaves 2 and a second line of 3 is refused. A product the
            // sale does not have starts at 0 and is refused too.
            double &pieces = left[productId];
            if (kept["quantity"].get<double>() > pieces + 0.0005)
                return refused(QStringLiteral("Only %1 of %2 is left to return")
                                   .arg(std::max(pieces, 0.0))
                                   .arg(tenantjson::englishOf(kept.value("product_name", Json()))));
            pieces -= kept["quantity"].get<double>();
        }
        // The last use of the line: `kept` refers to the same value, which is moved away here.
        lines.push_back(std::move(std::get<Json>(stored)));
    }
    if (!sales) {
        // Tells the user early; a draft reserves nothing, so moveReturn asks again at the
        // approval.
        if (const std::optional<QString> refusal = shortOf(m_store, lines))
            return refused(*refusal);
    }
    // Read once, so the number's year, the default date and the creation time agree. With two
    // sales returns stored, the next one made in 2026 is "SR-2026-00003"; the count runs on across
    // the years.
    const QString now = m_store.stamp();
    Json stored{{"return_number",
                 QStringLiteral("%1-%2-%3")
                     .arg(QLatin1String(kind.prefix), now.left(4))
                     .arg(m_store.count(kind.collection) + 1, 5, 10, QLatin1Char('0'))
                     .toStdString()},
                {"status", "draft"},
                {"contact_id", contact},
                {"return_date", body.value("return_date", Json(now.left(10).toStdString()))}};
    if (sales) {
        stored["refund_method"] = body.value("refund_method", Json("cash"));
        stored["order_id"] = saleId ? Json(*saleId) : Json();
    }
    stored["reason"] = body.value("reason", Json());
    stored["notes"] = body.value("notes", Json());
    stored["items"] = std::move(lines);
    // Must follow the line that stores the items, because totalsOf reads them from there.
    const Totals totals = totalsOf(stored, m_store);
    stored["total_amount"] = (totals.net + totals.tax).toDouble();
    stored["tax_amount"] = totals.tax.toDouble();
    stored["created_at"] = now.toStdString();
    if (!localId.isEmpty())
        stored["local_id"] = localId.toStdString();
    const qint64 id = m_store.insert(kind.collection, std::move(stored));
    return FakeReply::json(201, {{"success", true}, {"id", id}, {kind.member, *m_store.find(kind.collection, id)}});
}

// Approval (draft → approved) or reversal (approved → reversed): every line's product
// moves by its quantity, which may take the stock below 0, and the booking goes with it.
FakeReply TenantApi::moveReturn(const ReturnStep &step)
{
    const ReturnKind &kind = kindOf(step.sales);
    // The pointer is null both for an id that could not be read and for one the store does not
    // have.
    const Json *found = step.id ? m_store.find(kind.collection, *step.id) : nullptr;
    if (!found)
        return FakeReply::json(404,
                               {{"message", QStringLiteral("This shop has no such %1").arg(kind.noun).toStdString()}});
    // A copy, so that the ledger's and the store's changes below cannot alter what this step works
    // from.
    const Json stored = *found;
    const bool approving = step.kind == ReturnStep::Approve;
    const QString status = textOf(stored.value("status", Json()));
    // With the check after it, this lets a return go only from draft to approved to reversed.
    // Neither step can run twice, so stock and booking move once each way.
    if (approving && status != u"draft")
        return refused(QStringLiteral("Only draft %1s can be approved").arg(kind.noun));
    if (!approving && status != u"approved")
        return refused(QStringLiteral("Only approved %1s can be reversed").arg(kind.noun));

    if (approving && !step.sales) {
        if (const std::optional<QString> refusal = shortOf(m_store, stored.value("items", Json::array())))
            return refused(*refusal);
    }
    TenantLedger ledger(m_store);
    const Totals totals = totalsOf(stored, m_store);
    // Before approvalLines, which puts 0 for an account that is not set.
    if (const TenantLedger::Refusal refusal = lackingFor(ledger, stored, totals, step.sales))
        return refused(*refusal);
    // A reversal computes the approval again from the stored lines and turns it, instead of
    // looking up the earlier booking.
    const TenantLedger::Lines approval = approvalLines(ledger, stored, totals, step.sales);
    const TenantLedger::Lines lines = approving ? approval : turned(approval);
    const QString what =
        QStringLiteral("%1 %2").arg(approving ? QStringLiteral("Return") : QStringLiteral("Reversal of return"),
                                    textOf(stored.value("return_number", Json())));
    // The booking comes before the stock and the status, so if the ledger refuses, the products
    // and the return stay unchanged.
    if (const TenantLedger::Refusal refusal = ledger.book({kind.member, *step.id, what, lines}))
        return refused(*refusal);
    // The factor is 1 in both directions because the lines of a reversal are already turned.
    ledger.moveParty(stored.value("contact_id", Json()), lines, 1);
    // Goods come back on a sales return's approval and leave on a purchase return's.
    const int sign = (step.sales ? 1 : -1) * (approving ? 1 : -1);
    // The sign is +1 for an approved sales return or a reversed purchase return and -1 for the
    // other two. Approving a purchase return of 2 pieces takes a stock of 10 to 8, and reversing
    // it brings back 10.
    for (const Json &line : stored.value("items", Json::array())) {
        const std::optional<qint64> productId = idOf(line.value("product_id", Json()));
        // Looked up afresh for each line, so a second line of the same product starts from the
        // quantity the first one left.
        const Json *product = productId ? m_store.find(products, *productId) : nullptr;
        if (!product)
            continue;
        m_store.update(
            products, *productId,
            {{"quantity",
              numberOf(product->value("quantity", Json(0))) + sign * numberOf(line.value("quantity", Json()))}});
    }
    m_store.update(kind.collection, *step.id, {{"status", approving ? "approved" : "reversed"}});
    // Read from the store again, since `stored` still has the old status.
    return FakeReply::json(
        200, {{"success", true}, {"id", *step.id}, {kind.member, *m_store.find(kind.collection, *step.id)}});
}

// The demo shop's returns: a customer's approved sales return and a draft one, a supplier's
// approved purchase return, one reversed, and a draft.
void TenantApi::addPastReturns(const QDateTime &today)
{
    // Goods go back to the supplier the shop owes most (a purchase return lowers that debt;
    // sent to one it owes nothing, it would leave the payables on the debit side).
    std::optional<qint64> customer;
    std::optional<qint64> supplier;
    std::optional<Money> owed;
    for (const auto &[id, contact] : m_store.items(QStringLiteral("contacts"))) {
        if (!customer && contact.value("is_customer", false))
            customer = id;
        // A negative balance is what the shop owes, so the lowest one is the largest debt: of -300
        // and -120 the first is taken. Among equal balances the earlier contact stays.
        const Money balance = Money::fromDouble(numberOf(contact.value("balance", Json(0))));
        if (contact.value("is_supplier", false) && (!owed || balance < *owed)) {
            supplier = id;
            owed = balance;
        }
    }
    std::vector<qint64> ids;
    for (const auto &[id, product] : m_store.items(products)) {
        // Ten pieces are more than the returns below take of any product, so none of them is
        // refused for lack of stock.
        if (numberOf(product.value("quantity", Json(0))) >= 10 && ids.size() < 4)
            ids.push_back(id);
    }
    // The returns below use ids[0] and ids[1], so fewer than two products would read past the end.
    if (ids.size() < 2)
        return;
    // A sales return gives back the selling price, a purchase return the cost.
    const auto lineOf = [this](bool sales, qint64 id, double quantity) {
        const Json &product = *m_store.find(products, id);
        return Json{{"product_id", id},
                    {"quantity", quantity},
                    {"unit_price", product.value(sales ? "selling_price" : "purchase_price", Json(1))},
                    {"purchase_price", product.value("purchase_price", Json(0))},
                    {"tax", 0.0},
                    {"discount", 0.0}};
    };
    // Goes through createReturn like a request would, so the demo data obeys the same checks and
    // gets its numbers the same way. A refusal, for example when the shop has no supplier, yields
    // no id.
    const auto make = [&](bool sales, int daysAgo, Json lines, const char *reason) -> std::optional<qint64> {
        Json body{{"contact_id",
                   sales ? Json(customer ? Json(*customer) : Json()) : Json(supplier ? Json(*supplier) : Json())},
                  {"return_date", today.addDays(-daysAgo).date().toString(Qt::ISODate).toStdString()},
                  {"reason", reason},
                  {"items", std::move(lines)}};
        if (sales)
            body["refund_method"] = "cash";
        const FakeReply reply = createReturn(sales, body);
        const Json answer = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
        return reply.status < 300 ? idOf(answer.value("id", Json())) : std::nullopt;
    };
    // Does nothing without an id, so a return that was refused is simply missing from the demo and
    // the others still follow.
    const auto step = [this](bool sales, std::optional<qint64> id, ReturnStep::Kind kind) {
        if (id)
            moveReturn({kind, sales, id});
    };
    step(true, make(true, 6, Json::array({lineOf(true, ids[0], 1)}), "Damaged packaging"), ReturnStep::Approve);
    // The id is not used, which leaves this return a draft.
    make(true, 2, Json::array({lineOf(true, ids[1], 2)}), "Wrong size");
    const std::optional<qint64> sent =
        make(false, 5, Json::array({lineOf(false, ids[0], 2), lineOf(false, ids[1], 1)}), "Expired");
    step(false, sent, ReturnStep::Approve);
    const std::optional<qint64> undone = make(false, 4, Json::array({lineOf(false, ids[1], 1)}), "Sent by mistake");
    step(false, undone, ReturnStep::Approve);
    // Has to come after the approval, as only an approved return can be reversed; the product's
    // stock ends where it was before the two steps.
    step(false, undone, ReturnStep::Reverse);
    make(false, 1, Json::array({lineOf(false, ids.back(), 3)}), "Not ordered");
}
