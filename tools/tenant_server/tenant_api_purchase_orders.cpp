// The purchase orders of TenantApi: drafts stored with their lines (PO-0001, ...), edited while
// drafts, approved, received (the goods arrive in each product's own unit and a goods
// received note lists them), cancelled, and deleted while drafts. An order's goods arrive
// once: by its receipt or by the purchase invoice made from it, whichever comes first.

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include "core/utils/number_check.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <variant>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;
using Step = TenantApi::PurchaseOrderStep;

namespace {

// Carries a purchase order from draft to received goods or to cancellation. purchaseOrderStepOf
// turns a request into a step, and purchaseOrderStep finds the order, checks its status and
// applies the change; storing goes through storePurchaseOrder, with purchaseOrderLine checking and
// pricing each line. The unit_quantity computed there is what goodsArrive later adds to stock. The
// goods_arrived mark on the order keeps its goods from arriving twice, so code that brings in an
// order's goods has to go through goodsArrive.
const QString products = QStringLiteral("products");
const QString draft = QStringLiteral("draft");
const QString approved = QStringLiteral("approved");

// A fixed route, matched on the exact method and path; the order's id is read from the body later.
struct Route
{
    const char *method;
    const char *path;
    Step::Kind kind;
};

// The writes naming their order in the body; DELETE "/purchase/order/{id}" names it in the path.
const Route routes[] = {
    {"POST", "/purchase/order/store", Step::Store},
    {"POST", "/purchase/order/approve", Step::Approve},
    {"POST", "/purchase/order/cancel", Step::Cancel},
};

FakeReply notFound()
{
    return FakeReply::json(404, {{"message", "Purchase order not found"}});
}

// Gives the number when it is finite, above 0 and at most NumberCheck::largest, else nothing. A
// number sent as text is refused too, because is_number is false for a JSON string.
std::optional<double> positive(const Json &value)
{
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    return std::isfinite(number) && number > 0 && number <= NumberCheck::largest ? std::optional(number) : std::nullopt;
}

// Anything but a JSON number counts as 0, so a product without a stock figure starts from 0 in
// goodsArrive.
double numberOf(const Json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

} // namespace

// Tries the fixed routes first, then DELETE with the id in the path. An id that cannot be read
// still gives a Delete step, which purchaseOrderStep answers with 404.
std::optional<Step> TenantApi::purchaseOrderStepOf(const QByteArray &method, const QString &path)
{
    for (const Route &route : routes) {
        if (method == route.method && path == QLatin1String(route.path))
            return Step{route.kind, std::nullopt};
    }
    static const QRegularExpression onePath(QStringLiteral("^/purchase/order/([^/]+)$"));
    const QRegularExpressionMatch match = onePath.match(path);
    if (method != "DELETE" || !match.hasMatch())
        return std::nullopt;
    return Step{Step::Delete, idOf(Json(match.captured(1).toStdString()))};
}

FakeReply TenantApi::purchaseOrderStep(const Step &step, const Json &body)
{
    if (step.kind == Step::Store)
        return storePurchaseOrder(body);
    const std::optional<qint64> id = step.kind == Step::Delete ? step.id : idOf(body.value("id", Json()));
    const Json *found = id ? m_store.find(purchaseOrders, *id) : nullptr;
    if (!found)
        return notFound();
    const QString status = textOf(found->value("status", Json()));
    switch (step.kind) {
    case Step::Approve:
        // Approve serves two moves: the first call takes a draft to approved, the second takes it
        // to received and brings in the goods. A third is refused, as is approving a cancelled
        // order.
        if (status == draft) {
            m_store.update(purchaseOrders, *id, {{"status", approved.toStdString()}});
            break;
        }
        if (status != approved)
            return refused(QStringLiteral("Only draft or approved purchase orders can be approved"));
        m_store.update(purchaseOrders, *id, {{"status", "received"}});
        receivePurchaseOrder(*id);
        break;
    case Step::Cancel:
        if (status != draft && status != approved)
            return refused(QStringLiteral("Only draft or approved purchase orders can be cancelled"));
        m_store.update(purchaseOrders, *id, {{"status", "cancelled"}});
        break;
    case Step::Delete:
        if (status != draft)
            return refused(QStringLiteral("Only draft purchase orders can be deleted"));
        m_store.remove(purchaseOrders, *id);
        // Delete answers here because the reply below reads the order from the store, where it no
        // longer is.
        return FakeReply::json(200, {{"success", true}, {"id", *id}});
    case Step::Store:
        break;
    }
    return FakeReply::json(200,
                           {{"success", true}, {"id", *id}, {"purchase_order", *m_store.find(purchaseOrders, *id)}});
}

// A new draft, or (naming an "id") a draft's new supplier, notes and lines. A device order
// already stored (its answer lost on the way back) is answered again.
FakeReply TenantApi::storePurchaseOrder(const Json &body)
{
    // An id that names no order ends in 404 instead of creating a new draft, so a mistaken edit
    // leaves no extra order behind.
    const std::optional<qint64> editing = body.contains("id") ? idOf(body["id"]) : std::nullopt;
    const Json *current = editing ? m_store.find(purchaseOrders, *editing) : nullptr;
    if (body.contains("id") && !current)
        return notFound();
    if (current && textOf(current->value("status", Json())) != draft)
        return refused(QStringLiteral("Only draft purchase orders can be updated"));
    const QString localId = textOf(body.value("local_id", Json()));
    // An edit skips this lookup; otherwise one that carries the order's local_id would get the
    // stored order back and its changes would be dropped.
    if (const auto existing =
            current || localId.isEmpty() ? std::nullopt : m_store.idOfLocal(purchaseOrders, localId)) {
        return FakeReply::json(
            201, {{"success", true}, {"id", *existing}, {"purchase_order", *m_store.find(purchaseOrders, *existing)}});
    }

    const Json items = body.value("items", Json());
    if (!items.is_array() || items.empty())
        return refused(QStringLiteral("Purchase order must have at least one item"));
    // An edit without supplier_id keeps the current supplier, which must still be a contact. A new
    // order has no such fallback and is refused.
    const Json supplier = body.value("supplier_id", current ? current->value("supplier_id", Json()) : Json());
    if (!idOf(supplier) || !m_store.find(QStringLiteral("contacts"), *idOf(supplier)))
        return refused(QStringLiteral("supplier_id names no contact of this shop"));
    // The lines are all checked before anything is written, so one bad line leaves an edited order
    // as it was.
    Json lines = Json::array();
    Money total;
    for (const Json &item : items) {
        std::variant<Json, QString> line = purchaseOrderLine(item);
        if (const QString *refusal = std::get_if<QString>(&line))
            return refused(*refusal);
        total += Money::fromDouble(std::get<Json>(line)["total"].get<double>());
        lines.push_back(std::move(std::get<Json>(line)));
    }
    // Both ways out use these keys: an edit writes only them, so the number, status and dates
    // stay, while a new order merges them into its first record. Notes left out of an edit are
    // kept, but the lines are replaced as a whole.
    Json changes{{"supplier_id", *idOf(supplier)}};
    if (body.contains("notes") || !current)
        changes["notes"] = body.value("notes", Json());
    changes["items"] = std::move(lines);
    changes["total_amount"] = total.toDouble();
    if (current) {
        m_store.update(purchaseOrders, *editing, changes);
        return FakeReply::json(
            200, {{"success", true}, {"id", *editing}, {"purchase_order", *m_store.find(purchaseOrders, *editing)}});
    }
    const QString now = m_store.stamp();
    // Takes a date when it is text, without checking its format, else the fallback: now for
    // "date", null for "expected_date".
    const auto dated = [&](const char *key, const Json &otherwise) {
        const Json value = body.value(key, Json());
        return value.is_string() ? value : otherwise;
    };
    Json stored{
        {"po_number", nextNumber(QStringLiteral("purchase_order"), purchaseOrders, "po_number", "PO-").toStdString()},
        {"status", draft.toStdString()},
        {"invoice_status", "no"},
        {"date", dated("date", Json(now.toStdString()))},
        {"expected_date", dated("expected_date", Json())}};
    stored.update(changes);
    if (!localId.isEmpty())
        stored["local_id"] = localId.toStdString();
    const qint64 id = m_store.insert(purchaseOrders, std::move(stored));
    return FakeReply::json(201, {{"success", true}, {"id", id}, {"purchase_order", *m_store.find(purchaseOrders, id)}});
}

// A line as this server keeps it: its amounts, its unit, how many of the product's own units
// it brings ("unit_quantity": the quantity times the line's conversion factor, else the
// factor of the shop's own conversion of that unit), or why it cannot be kept.
std::variant<Json, QString> TenantApi::purchaseOrderLine(const Json &item) const
{
    const std::optional<qint64> productId = item.is_object() ? idOf(item.value("product_id", Json())) : std::nullopt;
    const Json *product = productId ? m_store.find(products, *productId) : nullptr;
    if (!product)
        return QStringLiteral("A line names a product this shop does not have");
    const std::optional<double> quantity = positive(item.value("quantity", Json()));
    if (!quantity)
        return QStringLiteral("quantity must be a number above 0");
    const std::optional<Money> price = TenantLedger::amountOf(item.value("unit_price", Json()));
    const std::optional<Money> tax = TenantLedger::amountOf(item.value("tax", Json(0)));
    const std::optional<Money> discount = TenantLedger::amountOf(item.value("discount", Json(0)));
    if (!price || !tax || !discount)
        return QStringLiteral("unit_price, tax and discount %1").arg(QLatin1String(TenantLedger::amountRule));
    // 3 pieces at 12.50 with tax 1.00 and discount 2.50 make 37.50 + 1.00 - 2.50 = 36.00. A
    // discount that brings the line to exactly 0 is accepted.
    const Money total = Money::fromDouble(price->toDouble() * *quantity) + *tax - *discount;
    if (total.isNegative())
        return QStringLiteral("A line's discount cannot be more than its amount");
    const Json unit = item.value("unit_id", Json());
    // A conversion_factor in the request decides even when it is unusable: null or 0 is refused,
    // not replaced by the shop's own factor. With neither factor nor unit the line is in the
    // product's own unit, so the factor stays 1.
    std::optional<double> factor = 1.0;
    if (item.contains("conversion_factor"))
        factor = positive(item["conversion_factor"]);
    else if (!unit.is_null())
        factor = unitFactor(unit, *product);
    if (!factor)
        return QStringLiteral("conversion_factor must be a number above 0");
    Json line{{"product_id", *productId},  {"product_name", product->value("name", Json(""))},
              {"quantity", *quantity},     {"unit_price", price->toDouble()},
              {"tax", tax->toDouble()},    {"discount", discount->toDouble()},
              {"total", total.toDouble()}, {"received_quantity", 0}};
    if (!unit.is_null()) {
        line["unit_id"] = unit;
        line["conversion_factor"] = *factor;
    }
    // 2 boxes with a factor of 12 give 24. The result is stored with the line, so receiving the
    // order does not look up the conversion again.
    line["unit_quantity"] = *quantity * *factor;
    return line;
}

// Every line counts as received in full. Its goods arrive unless a purchase invoice of the
// order brought them already; a goods received note lists what came.
void TenantApi::receivePurchaseOrder(qint64 id)
{
    const Json order = *m_store.find(purchaseOrders, id);
    Json lines = order.value("items", Json::array());
    Json received = Json::array();
    for (Json &line : lines) {
        // received_quantity stays in the unit ordered, while quantity_received is in the product's
        // own unit: 2 boxes of 12 give 2 on the order and 24 in the note.
        line["received_quantity"] = line.value("quantity", Json(0));
        received.push_back({{"product_id", line.value("product_id", Json())},
                            {"quantity_received", line.value("unit_quantity", line.value("quantity", Json(0)))},
                            {"quantity_rejected", 0}});
    }
    m_store.update(purchaseOrders, id, {{"items", lines}});
    // False here means an invoice brought the goods earlier. The lines are already saved as
    // received, but no note is written.
    if (!goodsArrive(id))
        return;
    m_store.insert(
        goodsReceivedNotes,
        {{"grn_number",
          nextNumber(QStringLiteral("goods_received_note"), goodsReceivedNotes, "grn_number", "GRN-").toStdString()},
         {"purchase_order_id", id},
         {"supplier_id", order.value("supplier_id", Json())},
         {"received_date", m_store.stamp().toStdString()},
         {"status", "completed"},
         {"items", std::move(received)}});
}

// Adds the order's goods to stock once and tells whether this call did it. storePurchaseInvoice
// and receivePurchaseOrder both call it; whichever comes second finds goods_arrived set and
// changes nothing. A line whose product is not found is passed over.
bool TenantApi::goodsArrive(qint64 orderId)
{
    const Json *order = m_store.find(purchaseOrders, orderId);
    if (!order || order->value("goods_arrived", false))
        return false;
    for (const Json &line : order->value("items", Json::array())) {
        const std::optional<qint64> productId = idOf(line.value("product_id", Json()));
        // The product is looked up anew for each line, so two lines of one product add up: from a
        // stock of 10, lines of 24 and 6 give 34, then 40.
        const Json *product = productId ? m_store.find(products, *productId) : nullptr;
        if (product)
            m_store.update(products, *productId,
                           {{"quantity",
                             numberOf(product->value("quantity", Json(0)))
                                 + numberOf(line.value("unit_quantity", line.value("quantity", Json(0))))}});
    }
    m_store.update(purchaseOrders, orderId, {{"goods_arrived", true}});
    return true;
}

// The demo shop's purchase orders, two in each status, from its suppliers: pieces, kilograms
// and boxes of twelve pieces.
void TenantApi::addPastPurchaseOrders(const QDateTime &today)
{
    std::vector<qint64> suppliers;
    for (const auto &[id, contact] : m_store.items(QStringLiteral("contacts"))) {
        if (contact.value("is_supplier", false))
            suppliers.push_back(id);
    }
    std::optional<qint64> box;
    for (const auto &[id, unit] : m_store.items(QStringLiteral("units"))) {
        const Json name = unit.value("name", Json());
        if (name.is_object() && name.value("en", Json()) == "Box")
            box = id;
    }
    // A product sold by the box too (a drink), and others.
    std::optional<qint64> boxed;
    std::vector<qint64> others;
    // The first product with a box factor above 1 becomes the boxed one, and four more fill
    // others. The seeds index all of these, so without them or a supplier no demo order is made.
    for (const auto &[id, product] : m_store.items(products)) {
        if (!boxed && box && unitFactor(Json(*box), product) > 1)
            boxed = id;
        else if (others.size() < 4)
            others.push_back(id);
    }
    if (suppliers.empty() || !boxed || others.size() < 4)
        return;
    // A box is priced as twelve pieces: at 0.50 a piece, 2 boxes cost 6.00 each and 12.00
    // together. No conversion_factor is sent, so purchaseOrderLine takes the shop's own for the
    // box.
    const auto line = [this, &box](qint64 product, double quantity, bool boxes) {
        Json item{{"product_id", product},
                  {"quantity", quantity},
                  {"unit_price",
                   numberOf(m_store.find(products, product)->value("purchase_price", Json(1))) * (boxes ? 12 : 1)},
                  {"tax", 0.0},
                  {"discount", 0.0}};
        if (boxes)
            item["unit_id"] = *box;
        return item;
    };
    struct Seed
    {
        int daysAgo;
        Json items;
        std::vector<Step::Kind> steps;
    };
    // The steps decide the final status: two Approves give received, one gives approved, a closing
    // Cancel gives cancelled, and none leaves a draft.
    const Seed seeds[] = {
        {20, Json::array({line(others[0], 24, false), line(*boxed, 2, true)}), {Step::Approve, Step::Approve}},
        {15, Json::array({line(others[1], 10, false)}), {Step::Approve, Step::Approve}},
        {10, Json::array({line(others[2], 5, false), line(*boxed, 1, true)}), {Step::Approve}},
        {7, Json::array({line(others[3], 12, false)}), {Step::Approve}},
        {5, Json::array({line(others[0], 6, false)}), {Step::Cancel}},
        {4, Json::array({line(*boxed, 3, true)}), {Step::Approve, Step::Cancel}},
        {2, Json::array({line(others[1], 8, false)}), {}},
        {1, Json::array({line(*boxed, 2, true), line(others[2], 4, false)}), {}},
    };
    std::size_t next = 0;
    for (const Seed &seed : seeds) {
        // The demo orders take the same path as a client's, so their lines are checked and the
        // received ones raise stock. Suppliers take turns: with three of them, the fourth order
        // goes to the first again.
        const FakeReply reply =
            storePurchaseOrder({{"supplier_id", suppliers[next++ % suppliers.size()]},
                                {"items", seed.items},
                                {"date", today.addDays(-seed.daysAgo).toUTC().toString(Qt::ISODate).toStdString()}});
        const Json answer = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
        // The step's own id stays empty because only Delete uses it; Approve and Cancel read the
        // id from the body.
        for (const Step::Kind kind : seed.steps)
            purchaseOrderStep({kind, std::nullopt}, {{"id", answer.value("id", Json())}});
    }
}
