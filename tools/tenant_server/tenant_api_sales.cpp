// The sales of TenantApi: the point of sale's orders and their refunds, each moving the stock
// and booked into the ledger with the document as one voucher (cash, revenue, tax, and the
// cost of the goods out of or back into the inventory).

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include "core/utils/formatters.h"
#include "core/utils/number_check.h"
#include "core/utils/refund_amount.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;
using Use = TenantLedger::Use;

namespace {

const QString products = QStringLiteral("products");

double quantityOf(const Json &product)
{
    const Json stock = product.value("quantity", Json(0));
    return stock.is_number() ? stock.get<double>() : 0.0;
}

// A line's quantity: a number above 0 a form would take.
std::optional<double> countOf(const Json &value)
{
    if (!value.is_number())
        return std::nullopt;
    const double count = value.get<double>();
    return std::isfinite(count) && count > 0 && count <= NumberCheck::largest ? std::optional(count) : std::nullopt;
}

// What a document moves, in cents: the goods' amount before tax, the tax and their cost.
struct Totals
{
    Money net;
    Money tax;
    Money cost;
};

// A sale's lines (or, turned, a refund's): the cash comes in, the revenue and the tax are
// owed, the goods leave the inventory for the cost of sales.
TenantLedger::Lines saleLines(const TenantLedger &ledger, qint64 cash, const Totals &totals, bool refund)
{
    const auto line = [refund](std::optional<qint64> account, Money debit, Money credit) {
        return refund ? TenantLedger::Line{account.value_or(0), credit, debit, nullptr}
                      : TenantLedger::Line{account.value_or(0), debit, credit, nullptr};
    };
    return {line(cash, totals.net + totals.tax, Money()), line(ledger.account(Use::Sales), Money(), totals.net),
            line(ledger.account(Use::VatPayable), Money(), totals.tax),
            line(ledger.account(Use::CostOfSales), totals.cost, Money()),
            line(ledger.account(Use::Inventory), Money(), totals.cost)};
}

// The accounts the lines need; the refusal names the first missing role.
TenantLedger::Refusal lackingFor(const TenantLedger &ledger, const Totals &totals)
{
    std::vector<Use> needed{Use::Cash, Use::Sales};
    if (totals.tax.isPositive())
        needed.push_back(Use::VatPayable);
    if (totals.cost.isPositive())
        needed.insert(needed.end(), {Use::CostOfSales, Use::Inventory});
    for (const Use use : needed) {
        if (TenantLedger::Refusal refusal = ledger.lacking(use))
            return refusal;
    }
    return std::nullopt;
}

// When a sale or a refund was made, as its body says ("created_at", however late it arrives):
// an invalid time when it names none (now), none when it names no date and time.
std::optional<QDateTime> madeAtOf(const Json &body)
{
    const Json sent = body.value("created_at", Json());
    if (sent.is_null())
        return QDateTime();
    const QDateTime at = QDateTime::fromString(textOf(sent), Qt::ISODateWithMs);
    return at.isValid() ? std::optional(at) : std::nullopt;
}

const char *const madeAtRule = "created_at must be a date and time (2026-12-16T09:30:00.000Z)";

const char *const lineAmounts = "price, tax, discount and purchase_price must be numbers from 0 to 1,000,000,000,000";

// One line of a sale or a refund: a product of this shop, a quantity, a price of one unit of
// the line as sent (a gram's 0.01865: its amount is money::times of price and quantity) and a
// tax.
struct GoodsLine
{
    qint64 productId;
    const Json *product;
    double quantity;
    double price;
    Money tax;
};

std::variant<GoodsLine, QString> goodsLine(const TenantStore &store, const Json &line, const char *productKey)
{
    const std::optional<qint64> productId = line.is_object() ? idOf(line.value(productKey, Json())) : std::nullopt;
    const Json *product = productId ? store.find(products, *productId) : nullptr;
    if (!product)
        return QStringLiteral("A line names a product this shop does not have");
    const std::optional<double> quantity = countOf(line.value("quantity", Json()));
    if (!quantity)
        return QStringLiteral("quantity must be a number above 0");
    const std::optional<double> price = TenantLedger::numberOf(line.value("price", Json()));
    const std::optional<Money> tax = TenantLedger::amountOf(line.value("tax", Json(0)));
    if (!price || !tax)
        return QString::fromLatin1(lineAmounts);
    return GoodsLine{*productId, product, *quantity, *price, *tax};
}

// How a sale may be paid, and the account a sale of the method is booked into.
struct PaidBy
{
    const char *method;
    Use account;
};
constexpr PaidBy paymentMethods[] = {{"cash", Use::Cash}, {"card", Use::Bank}, {"bank_transfer", Use::Bank}};

} // namespace

// A sale of the point of sale: every line's product must be known and hold the line's
// quantity (in its unit's factor of the product's own unit), its amounts numbers a form
// takes; the order is kept with its lines, each product's stock lowered, and the sale booked.
// A cash sale goes into the cash account it names ("type", the main cash account when it
// names none), a card or transfer sale ("payment_method"; none: cash) into the bank (the main
// cash when the shop has no bank account). The sale keeps the time it was made
// ("created_at", however late it arrives; none: now) and is booked on that day.
FakeReply TenantApi::placeOrder(const Json &body)
{
    const auto placed = [](qint64 id) {
        return FakeReply::json(201, {{"success", true}, {"order_id", id}, {"data", {{"id", id}}}});
    };
    // A sale of the device already booked (its answer lost, or sent again under a new key) is
    // booked once, as every other creation.
    const QString localId = textOf(body.value("local_id", Json()));
    if (const auto existing = localId.isEmpty() ? std::nullopt : m_store.idOfLocal(QStringLiteral("orders"), localId))
        return placed(*existing);
    const Json cart = body.value("cart", Json());
    if (!cart.is_array() || cart.empty())
        return refused("cart must be a list of lines");
    const QString method = textOf(body.value("payment_method", Json("cash")));
    const auto paid = std::find_if(std::begin(paymentMethods), std::end(paymentMethods),
                                   [&method](const PaidBy &each) { return method == QLatin1StringView(each.method); });
    if (paid == std::end(paymentMethods))
        return refused("payment_method must be one of cash, card, bank_transfer");
    const std::optional<QDateTime> madeAt = madeAtOf(body);
    if (!madeAt)
        return refused(madeAtRule);
    std::map<qint64, double> taken; // by product id
    Totals totals;
    Money lineDiscounts;
    Json details = Json::array(); // the lines as the order list shows them
    for (const Json &line : cart) {
        const std::variant<GoodsLine, QString> read = goodsLine(m_store, line, "id");
        if (const QString *refusal = std::get_if<QString>(&read))
            return refused(*refusal);
        const auto &[productId, product, quantity, price, tax] = std::get<GoodsLine>(read);
        const std::optional<Money> discount = TenantLedger::amountOf(line.value("discount", Json(0)));
        const std::optional<double> cost =
            TenantLedger::numberOf(line.value("purchase_price", product->value("purchase_price", Json(0))));
        if (!discount || !cost)
            return refused(lineAmounts);
        const Money gross = money::times(price, quantity);
        if (*discount > gross)
            return refused("A line's discount cannot be more than its amount");
        totals.net += gross - *discount;
        lineDiscounts += *discount;
        totals.tax += tax;
        totals.cost += money::times(*cost, quantity);
        const double factor = unitFactor(line.value("unit_id", Json()), *product);
        taken[productId] += quantity * factor;
        details.push_back({{"product_id", productId},
                           {"unit_id", line.value("unit_id", Json())},
                           {"unit_quantity", quantity},
                           {"conversion_factor", factor},
                           {"name", product->value("name", Json(""))},
                           {"quantity", quantity},
                           {"price", price},
                           {"purchase_price", *cost},
                           {"total_tax", tax.toDouble()},
                           {"total_discount", discount->toDouble()}});
    }
    const std::optional<Money> coupon = TenantLedger::amountOf(body.value("coupon_discount", Json(0)));
    if (!coupon || *coupon > totals.net)
        return refused("coupon_discount must be a number from 0 to the sale's amount");
    totals.net -= *coupon;
    for (const auto &[productId, quantity] : taken) {
        if (quantityOf(*m_store.find(products, productId)) < quantity)
            return refused("Insufficient stock");
    }
    TenantLedger ledger(m_store);
    if (const TenantLedger::Refusal refusal = lackingFor(ledger, totals))
        return refused(*refusal);
    const std::optional<qint64> named = idOf(body.value("type", Json()));
    const qint64 cash = named && ledger.isCash(*named) ? *named : *ledger.account(Use::Cash);
    const qint64 into = paid->account == Use::Cash ? cash : ledger.account(paid->account).value_or(cash);

    for (const auto &[productId, quantity] : taken)
        m_store.update(products, productId, {{"quantity", quantityOf(*m_store.find(products, productId)) - quantity}});
    const QString time = madeAt->isValid() ? madeAt->toUTC().toString(Qt::ISODateWithMs) : m_store.stamp();
    Json order = body;
    order["payment_method"] = method.toStdString();
    order["order_status"] = "completed";
    order["created_at"] = time.toStdString();
    order["order_amount"] = (totals.net + totals.tax).toDouble();
    order["total_tax"] = totals.tax.toDouble();
    order["order_total"] = order["order_amount"];
    order["order_tax"] = order["total_tax"];
    // As the device keeps them: the lines' discounts, and the coupon's on its own.
    order["discount"] = lineDiscounts.toDouble();
    order["order_coupon_discount_amount"] = coupon->toDouble();
    order["order_details"] = std::move(details);
    const qint64 id = m_store.insert(QStringLiteral("orders"), std::move(order));
    if (const TenantLedger::Refusal refusal = ledger.book({.kind = "order",
                                                           .id = id,
                                                           .description = QStringLiteral("Sale %1").arg(id),
                                                           .lines = saleLines(ledger, into, totals, false),
                                                           .date = time.left(10)}))
        return refused(*refusal);
    return placed(id);
}

// A refund of sold goods of one sale ("original_order_id": the shop's order id, or the
// device's id of an order it sent in a batch): each item gives back a line of the sale, the
// product's line of the item's "conversion_factor" (1 when absent), else its first. Its
// quantity goes back into stock in that line's unit (a box as its pieces, as the sale lowered
// it), at most what is left of the product (leftOf), and the refund is booked out of the main
// cash, its goods back into the inventory at the line's cost, on the day it was made
// ("created_at", as a sale's); the sale turns "refunded" once nothing of it is left. Each item's price and tax of one
// unit are the sold line's (another is refused). A refund already taken (its device order id, "refund_order_id") is
// answered again; inside a batch too.
FakeReply TenantApi::refund(const Json &body)
{
    const QString refunds = QStringLiteral("refunds");
    const QString localId = textOf(body.value("refund_order_id", Json()));
    if (const auto existing = localId.isEmpty() ? std::nullopt : m_store.idOfLocal(refunds, localId))
        return FakeReply::json(201,
                               {{"success", true}, {"id", *existing}, {"data", *m_store.find(refunds, *existing)}});
    const Json items = body.value("items", Json());
    if (!items.is_array() || items.empty())
        return refused("At least one item is required for a refund");
    const std::optional<QDateTime> madeAt = madeAtOf(body);
    if (!madeAt)
        return refused(madeAtRule);
    const std::optional<qint64> saleId = saleOf(body.value("original_order_id", Json()));
    if (!saleId)
        return refused("original_order_id names no sale of this shop");
    const Json cart = m_store.find(QStringLiteral("orders"), *saleId)->value("cart", Json::array());
    std::map<qint64, double> left = leftOf(*saleId);
    // What the sale took, line by line, and what its refunds gave back before this one.
    QList<refundamount::SoldLine> soldLines;
    for (const Json &line : cart) {
        const std::optional<qint64> productId = line.is_object() ? idOf(line.value("id", Json())) : std::nullopt;
        const Json *product = productId ? m_store.find(products, *productId) : nullptr;
        if (!product)
            continue;
        const double quantity = quantityOf(line);
        const double price = TenantLedger::numberOf(line.value("price", Json())).value_or(0);
        soldLines.append({.productId = QString::number(*productId),
                          .factor = unitFactor(line.value("unit_id", Json()), *product),
                          .quantity = quantity,
                          .net = money::times(price, quantity)
                              - TenantLedger::amountOf(line.value("discount", Json(0))).value_or(Money()),
                          .tax = TenantLedger::amountOf(line.value("tax", Json(0))).value_or(Money())});
    }
    const auto givenLinesOf = [](const Json &lines) {
        QList<refundamount::GivenLine> given;
        for (const Json &line : lines.is_array() ? lines : Json::array()) {
            const std::optional<qint64> productId =
                line.is_object() ? idOf(line.value("product_id", Json())) : std::nullopt;
            const Json factor = line.is_object() ? line.value("conversion_factor", Json(1)) : Json(1);
            if (productId)
                given.append({.productId = QString::number(*productId),
                              .factor = factor.is_number() ? factor.get<double>() : 1.0,
                              .quantity = quantityOf(line)});
        }
        return given;
    };
    QList<refundamount::GivenLine> before;
    for (const Json *earlier : refundsOf(*saleId))
        before += givenLinesOf(earlier->value("items", Json::array()));
    std::map<qint64, double> returned; // by product id
    Totals totals;
    Json kept = body;
    kept["items"] = Json::array();
    for (const Json &item : items) {
        const std::variant<GoodsLine, QString> read = goodsLine(m_store, item, "product_id");
        if (const QString *refusal = std::get_if<QString>(&read))
            return refused(*refusal);
        const auto &[productId, product, quantity, price, tax] = std::get<GoodsLine>(read);
        const Json asked = item.value("conversion_factor", Json(1));
        const double wanted = asked.is_number() ? asked.get<double>() : 1.0;
        const Json *sold = nullptr;
        double factor = 1;
        for (const Json &line : cart) {
            if (!line.is_object() || idOf(line.value("id", Json())) != productId)
                continue;
            const double lineFactor = unitFactor(line.value("unit_id", Json()), *product);
            const bool named = std::abs(lineFactor - wanted) < 0.0005;
            if (!sold || named) {
                sold = &line;
                factor = lineFactor;
            }
            if (named)
                break;
        }
        if (!sold)
            return refused("A line names a product the sale does not hold");
        // What goes back is given back at what it was sold for: the sold line's price and its
        // tax of one unit, to the cent; a request naming others is refused.
        const double soldQuantity = quantityOf(*sold);
        const double soldUnitPrice = TenantLedger::numberOf(sold->value("price", Json())).value_or(0);
        const Money soldPrice = Money::fromDouble(soldUnitPrice);
        const Money soldTax = soldQuantity > 0
            ? Money::fromDouble(TenantLedger::amountOf(sold->value("tax", Json(0))).value_or(Money()).toDouble()
                                / soldQuantity)
            : Money();
        if (Money::fromDouble(price) != soldPrice || tax != soldTax)
            return refused(
                QStringLiteral("%1 is given back at its sold price %2 and tax %3 a unit")
                    .arg(tenantjson::englishOf(product->value("name", Json())), soldPrice.text(), soldTax.text()));
        const double pieces = quantity * factor;
        if (pieces > left[productId] + 0.0005)
            return refused(QStringLiteral("Only %1 of %2 is left to refund")
                               .arg(Formatters::count(std::max(left[productId], 0.0) / factor),
                                    tenantjson::englishOf(product->value("name", Json()))));
        left[productId] -= pieces;
        totals.cost += money::times(
            TenantLedger::numberOf(sold->value("purchase_price", product->value("purchase_price", Json(0))))
                .value_or(0),
            quantity);
        returned[productId] += pieces;
        // The sold line's unit and cost go with the line, so every device gives back as much.
        Json given = item;
        given["unit_id"] = sold->value("unit_id", Json());
        given["conversion_factor"] = factor;
        given["purchase_price"] = sold->value("purchase_price", product->value("purchase_price", Json(0)));
        kept["items"].push_back(std::move(given));
    }
    // Paid out by the one rule the device's refund follows, rounded once and never beyond
    // what the sale took for the goods.
    const refundamount::Amounts paid = refundamount::of(soldLines, before, givenLinesOf(kept["items"]));
    totals.net = paid.net;
    totals.tax = paid.tax;
    TenantLedger ledger(m_store);
    if (const TenantLedger::Refusal refusal = lackingFor(ledger, totals))
        return refused(*refusal);

    for (const auto &[productId, quantity] : returned)
        m_store.update(products, productId, {{"quantity", quantityOf(*m_store.find(products, productId)) + quantity}});
    // A sale with nothing left to give back is refunded, as the device that refunded it marks
    // it: the other devices pull that status rather than keep the one they had.
    if (std::all_of(left.begin(), left.end(), [](const auto &product) { return product.second <= 0.0005; }))
        m_store.update(QStringLiteral("orders"), *saleId, {{"order_status", "refunded"}});
    kept["local_id"] = localId.toStdString();
    kept["order_id"] = *saleId;
    kept["original_order_id"] = *saleId;
    kept["refund_amount"] = paid.total().toDouble();
    kept["refund_tax"] = paid.tax.toDouble();
    const QString time = madeAt->isValid() ? madeAt->toUTC().toString(Qt::ISODateWithMs) : m_store.stamp();
    kept["created_at"] = time.toStdString();
    const qint64 id = m_store.insert(refunds, std::move(kept));
    // Goods worth less than a cent so far (a sliver of a piece that cost nothing) pay
    // nothing: there is nothing to book.
    const bool movesMoney = !(totals.net.isZero() && totals.tax.isZero() && totals.cost.isZero());
    if (const TenantLedger::Refusal refusal = movesMoney
            ? ledger.book({.kind = "refund",
                           .id = id,
                           .description = QStringLiteral("Refund %1").arg(id),
                           .lines = saleLines(ledger, *ledger.account(Use::Cash), totals, true),
                           .date = time.left(10)})
            : std::nullopt)
        return refused(*refusal);
    return FakeReply::json(201, {{"success", true}, {"id", id}, {"data", *m_store.find(refunds, id)}});
}

std::optional<qint64> TenantApi::saleOf(const Json &orderId) const
{
    const QString orders = QStringLiteral("orders");
    if (const std::optional<qint64> id = idOf(orderId); id && m_store.find(orders, *id))
        return id;
    const QString localId = textOf(orderId);
    return localId.isEmpty() ? std::nullopt : m_store.idOfLocal(orders, localId);
}

std::map<qint64, double> TenantApi::leftOf(qint64 saleId) const
{
    std::map<qint64, double> left;
    const Json *sale = m_store.find(QStringLiteral("orders"), saleId);
    for (const Json &line : sale ? sale->value("cart", Json::array()) : Json::array()) {
        const std::optional<qint64> productId = line.is_object() ? idOf(line.value("id", Json())) : std::nullopt;
        const Json *product = productId ? m_store.find(products, *productId) : nullptr;
        if (product)
            left[*productId] += quantityOf(line) * unitFactor(line.value("unit_id", Json()), *product);
    }
    const auto giveBack = [&left](const Json &items, bool inLineUnits) {
        for (const Json &item : items) {
            const std::optional<qint64> productId =
                item.is_object() ? idOf(item.value("product_id", Json())) : std::nullopt;
            const auto found = productId ? left.find(*productId) : left.end();
            if (found == left.end())
                continue;
            const Json factor = item.value("conversion_factor", Json(1));
            found->second -= quantityOf(item) * (inLineUnits && factor.is_number() ? factor.get<double>() : 1.0);
        }
    };
    for (const Json *refund : refundsOf(saleId))
        giveBack(refund->value("items", Json::array()), true);
    // A sales return's lines are in the product's own unit.
    for (const auto &[id, salesReturn] : m_store.items(QStringLiteral("sales_returns"))) {
        if (idOf(salesReturn.value("order_id", Json())) == saleId
            && textOf(salesReturn.value("status", Json())) != u"reversed")
            giveBack(salesReturn.value("items", Json::array()), false);
    }
    return left;
}

std::vector<const Json *> TenantApi::refundsOf(qint64 saleId) const
{
    std::vector<const Json *> found;
    for (const auto &[id, refund] : m_store.items(QStringLiteral("refunds"))) {
        // A refund kept before it was stored with its sale's id names the sale as it was sent.
        const Json named = refund.value("order_id", Json());
        if ((named.is_null() ? saleOf(refund.value("original_order_id", Json())) : idOf(named)) == saleId)
            found.push_back(&refund);
    }
    return found;
}

// A conversion's `to` unit holds `conversion_factor` of its `from` unit, whichever of the
// two is the product's own.
double TenantApi::unitFactor(const Json &unitId, const Json &product) const
{
    const std::optional<qint64> sold = unitId.is_null() ? std::nullopt : idOf(unitId);
    const Json unit = product.value("unit", Json());
    const std::optional<qint64> own = unit.is_object() ? idOf(unit.value("id", Json())) : std::nullopt;
    if (!sold || !own || *sold == *own)
        return 1;
    for (const auto &[id, conversion] : m_store.items(QStringLiteral("unit_conversions"))) {
        const Json factor = conversion.value("conversion_factor", Json());
        if (!factor.is_number() || factor.get<double>() <= 0)
            continue;
        const std::optional<qint64> from = idOf(conversion.value("from_unit_id", Json()));
        const std::optional<qint64> to = idOf(conversion.value("to_unit_id", Json()));
        if (from == own && to == sold)
            return factor.get<double>();
        if (from == sold && to == own)
            return 1 / factor.get<double>();
    }
    return 1;
}

std::optional<qint64> TenantApi::orderOfStatusPath(const QByteArray &method, const QString &path)
{
    static const QRegularExpression statusPath(QStringLiteral("^/order/details/([0-9]+)$"));
    const QRegularExpressionMatch match = statusPath.match(path);
    if (method != "PUT" || !match.hasMatch())
        return std::nullopt;
    return idOf(Json(match.captured(1).toStdString()));
}

// A status the shop's staff gives an order (a refund's own status comes with the refund).
FakeReply TenantApi::orderStatus(qint64 id, const Json &body)
{
    static const QStringList statuses{QStringLiteral("pending"),    QStringLiteral("confirmed"),
                                      QStringLiteral("processing"), QStringLiteral("delivered"),
                                      QStringLiteral("completed"),  QStringLiteral("cancelled")};
    const QString orders = QStringLiteral("orders");
    if (!m_store.find(orders, id))
        return refused(QStringLiteral("This shop has no order %1").arg(id));
    const QString status = textOf(body.value("order_status", Json()));
    if (!statuses.contains(status))
        return refused("order_status must be one of " + statuses.join(QStringLiteral(", ")));
    m_store.update(orders, id, {{"order_status", status.toStdString()}});
    return FakeReply::json(200, {{"success", true}, {"id", id}, {"data", *m_store.find(orders, id)}});
}

std::optional<qint64> TenantApi::placePastSale(Json cart, const QDateTime &at, const char *source, const char *status)
{
    const std::string time = at.toUTC().toString(Qt::ISODate).toStdString();
    const FakeReply placed = placeOrder({{"user_id", 0},
                                         {"type", 0},
                                         {"source", source},
                                         {"payment_method", "cash"},
                                         {"created_at", time},
                                         {"order_date", time},
                                         {"cart", std::move(cart)}});
    const std::optional<qint64> id =
        idOf(Json::parse(placed.body.begin(), placed.body.end(), nullptr, false).value("order_id", Json()));
    if (id && status)
        m_store.update(QStringLiteral("orders"), *id, {{"order_status", status}});
    return id;
}

namespace {
// The products a past sale may take, those holding at least `least` in stock.
std::vector<qint64> stockedProducts(const TenantStore &store, double least)
{
    std::vector<qint64> ids;
    for (const auto &[id, product] : store.items(products)) {
        if (quantityOf(product) >= least)
            ids.push_back(id);
    }
    return ids;
}

// A line of a past sale: `quantity` of the product at its prices, without tax or discount.
Json pastLine(qint64 id, const Json &product, int quantity)
{
    return {{"id", id},
            {"quantity", quantity},
            {"price", product.value("selling_price", Json(1))},
            {"purchase_price", product.value("purchase_price", Json(0))},
            {"tax", 0},
            {"discount", 0}};
}
} // namespace

// Past sales of the demo shop: a few a day for `days` days, each booked as a sale of that day.
// Most were made at the counter; every fourth came in online and stands confirmed or
// delivered (those a cashier may give back), or pending in the last two days.
void TenantApi::addPastSales(int days, const QDateTime &today)
{
    const std::vector<qint64> ids = stockedProducts(m_store, 10);
    if (ids.empty())
        return;
    std::size_t next = 0;
    for (int day = days; day >= 1; --day) {
        for (int sale = 0; sale < 1 + day % 3; ++sale) {
            Json cart = Json::array();
            for (int line = 0; line < 1 + (day + sale) % 3; ++line) {
                const qint64 id = ids[next++ % ids.size()];
                cart.push_back(pastLine(id, *m_store.find(products, id), 1 + (day + line) % 2));
            }
            const QDateTime at = today.addDays(-day).addSecs(9 * 3600 + sale * 2 * 3600);
            const bool online = (day + sale) % 4 == 0;
            const char *status = !online ? nullptr : day <= 2 ? "pending" : day % 2 == 0 ? "confirmed" : "delivered";
            placePastSale(std::move(cart), at, online ? "online" : "pos", status);
        }
    }
}

int TenantApi::addBusyMonth(int count, const QDateTime &today)
{
    constexpr qint64 monthSeconds = 28 * 24 * 3600;
    const QDateTime first = today.addSecs(-monthSeconds);
    const std::vector<qint64> ids = stockedProducts(m_store, 1);
    std::size_t next = 0;
    int placed = 0;
    for (int sale = 0; sale < count && !ids.empty(); ++sale) {
        // A piece of each of one to three products that still hold one.
        std::vector<qint64> taken;
        Json cart = Json::array();
        for (int line = 0; line < 1 + sale % 3; ++line) {
            for (std::size_t tried = 0; tried < ids.size(); ++tried) {
                const qint64 id = ids[next++ % ids.size()];
                const Json &product = *m_store.find(products, id);
                if (quantityOf(product) >= 1 && std::ranges::find(taken, id) == taken.end()) {
                    taken.push_back(id);
                    cart.push_back(pastLine(id, product, 1));
                    break;
                }
            }
        }
        if (cart.empty())
            break;
        const QDateTime at = first.addSecs(qint64(sale) * monthSeconds / count);
        if (!placePastSale(std::move(cart), at, "pos", nullptr))
            break;
        ++placed;
    }
    return placed;
}

void TenantApi::addPastDocuments(const QDateTime &today)
{
    addPastSales(21, today);
    addPastReturns(today);
    addPastPurchaseOrders(today);
}
