// The reports of TenantApi, computed from what the store holds: the lines of its sales
// orders (sold goods, sales performance) and of its purchase invoices (purchased goods), and
// its products' stock (inventory); and the correction of one line of a pending order or a
// draft invoice.

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_store.h"

#include "core/utils/money.h"
#include "core/utils/number_check.h"

#include <QHash>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <functional>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;

namespace {

// Both names are defined ahead of `sales` and `purchases`, which hold references to them: the
// globals of one source file are built from top to bottom. correctLine also compares a collection
// with them to tell an order from an invoice.
const QString orders = QStringLiteral("orders");
const QString invoices = QStringLiteral("purchase_invoices");

} // namespace

// Where each kind of document keeps its lines and their price, and which status leaves
// them open to correction.
struct TenantApi::ReportDocuments
{
    // A reference, not a copy, so the string given here must outlive the struct; the two sets
    // below refer to constants of this file.
    const QString &collection;
    const char *lines;
    const char *priceKey;
    // This key and openStatus serve correctLine alone: a goods report lists documents of every
    // status.
    const char *statusKey;
    const char *openStatus;
};

namespace {

const TenantApi::ReportDocuments sales{orders, "cart", "price", "order_status", "pending"};
const TenantApi::ReportDocuments purchases{invoices, "items", "unit_price", "status", "draft"};

// An item that was not found gets an empty name, so a line whose product has left the store can
// still be listed.
QString englishName(const Json *item)
{
    return item ? tenantjson::englishOf(item->value("name", Json())) : QString();
}

// The day a document was made on: its "date", else the time it was stored.
QString dayOf(const Json &document)
{
    // "created_at" counts only when the document has no "date" key. Ten characters keep the day:
    // "2026-12-13T14:05:09" becomes "2026-12-13", the form inRange compares.
    const QString date = textOf(document.value("date", document.value("created_at", Json())));
    return date.left(10);
}

// "2026-12-13 14:05" of a stored time.
QString shownTime(const Json &document)
{
    return textOf(document.value("date", document.value("created_at", Json()))).left(16).replace(u'T', u' ');
}

// Compares the days as text, which is also their order in time as long as they are written year,
// month, day with leading zeros. Both ends are included and an empty bound leaves its side open.
// The bounds must be plain days: "2026-12-13" sorts before "2026-12-13T00:00" and would fall out
// of a range starting there. A document without a day passes only when `from` is empty.
bool inRange(const QString &day, const QString &from, const QString &to)
{
    return (from.isEmpty() || day >= from) && (to.isEmpty() || day <= to);
}

// Reads leniently: a missing key, a null or a number sent as text counts as 0, so one odd line
// does not stop a whole report. The line itself must be a JSON object, since value() throws on
// anything else.
double numberAt(const Json &line, const char *key)
{
    const Json value = line.value(key, Json(0));
    return value.is_number() ? value.get<double>() : 0.0;
}

// A line's amount before tax: its price times its quantity, less its discount.
Money amountOf(const Json &line, const char *priceKey)
{
    // The discount is for the whole line, not for each piece: 3 pieces at 2.50 with a discount of
    // 1.00 make 6.50. Tax is left out here; correctLine adds it itself.
    return Money::fromDouble(numberAt(line, priceKey) * numberAt(line, "quantity"))
        - Money::fromDouble(numberAt(line, "discount"));
}

// "12-2": the second line of document 12.
struct LineRef
{
    qint64 document;
    // Counted from 0, one less than the number written in the id.
    qsizetype index;
};

// Undoes lineId. For "12-2" the dash is at 2, "12" gives the document and "2" the number, which
// becomes index 1. Whether the document has that many lines is left to correctLine, which has them
// at hand.
std::optional<LineRef> lineRefOf(const QString &id)
{
    const qsizetype dash = id.lastIndexOf(u'-');
    // Covers both an id without a dash (-1) and one with nothing before its dash (0).
    if (dash <= 0)
        return std::nullopt;
    const std::optional<qint64> document = idOf(Json(id.left(dash).toStdString()));
    const std::optional<qint64> number = idOf(Json(id.mid(dash + 1).toStdString()));
    // Without the lower limit "12-0" could become index -1, which correctLine's check against the
    // number of lines would let through.
    if (!document || !number || *number < 1)
        return std::nullopt;
    return LineRef{*document, qsizetype(*number - 1)};
}

QString lineId(qint64 document, qsizetype index)
{
    return QStringLiteral("%1-%2").arg(document).arg(index + 1);
}

// A number a form would take for a line: above 0 for a quantity, 0 or more for a price.
std::optional<double> typedNumber(const Json &value, bool zeroAllowed)
{
    // Asked first because get<double>() throws on a value that is not a number, such as the null
    // that stands for a missing key.
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    // isfinite has to be asked by name: a NaN answers false to each of the comparisons after it
    // and would otherwise pass as a valid number.
    if (!std::isfinite(number) || number > NumberCheck::largest || number < 0 || (!zeroAllowed && number == 0))
        return std::nullopt;
    return number;
}

} // namespace

// Answers the paths under "/report/" and returns nothing for a path or method it does not know,
// which is different from a reply that refuses. GET reads one of four reports; PATCH corrects a
// line, so "/report/sold-goods/12-2/line" splits into "sold-goods", "12-2" and "line".
std::optional<FakeReply> TenantApi::report(const RecordedRequest &request, const QString &path)
{
    static const QString prefix = QStringLiteral("/report/");
    if (!path.startsWith(prefix))
        return std::nullopt;
    const QString rest = path.mid(prefix.size());
    if (request.method == "GET") {
        if (rest == u"sold-goods")
            return soldGoods(request);
        if (rest == u"purchased-goods")
            return purchasedGoods(request);
        if (rest == u"sales-performance")
            return salesPerformance(request);
        if (rest == u"inventory")
            return inventory(request);
        return std::nullopt;
    }
    const QStringList parts = rest.split(u'/');
    if (request.method != "PATCH" || parts.size() != 3 || parts.at(2) != u"line")
        return std::nullopt;
    // Decoded only after the split, so an encoded slash inside the id cannot add a part to the
    // path.
    const QString id = QUrl::fromPercentEncoding(parts.at(1).toUtf8());
    if (parts.at(0) == u"sold-goods")
        return correctLine(sales, id, request.json());
    if (parts.at(0) == u"purchased-goods")
        return correctLine(purchases, id, request.json());
    return std::nullopt;
}

namespace {

// What a goods report lists and sums: its rows, their quantity and their total.
struct GoodsRows
{
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    double quantity = 0;
    Money total;
};

// A goods report: the lines of the documents in the request's range, newest first, each
// written by `row` (given the document's id, the document, the line and its index, its
// product and the document's party), then those `more` adds, with the count, the quantity
// and the lines' total under `totalKey`.
template <typename Row>
FakeReply goodsReport(const TenantStore &store, const RecordedRequest &request,
                      const TenantApi::ReportDocuments &documents, const char *partyKey, const char *productKey,
                      const char *totalKey, Row row,
                      const std::function<void(const QString &, const QString &, GoodsRows &)> &more = {})
{
    const QString from = request.queryValue(QStringLiteral("from"));
    const QString to = request.queryValue(QStringLiteral("to"));
    Json data = Json::array();
    double quantity = 0;
    Money total;
    const TenantStore::Items &stored = store.items(documents.collection);
    // Newest first is the store's own order walked backwards, not a sort by date: a document given
    // an earlier date keeps its place.
    for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry) {
        const auto &[id, document] = *entry;
        if (!inRange(dayOf(document), from, to))
            continue;
        const std::optional<qint64> partyId = idOf(document.value(partyKey, Json()));
        // The party and the product may each be null, when the document names none or the store no
        // longer has it; `row` has to cope with both.
        const Json *party = partyId ? store.find(QStringLiteral("contacts"), *partyId) : nullptr;
        const Json lines = document.value(documents.lines, Json::array());
        for (qsizetype index = 0; index < qsizetype(lines.size()); ++index) {
            const Json &line = lines[size_t(index)];
            const std::optional<qint64> productId = idOf(line.value(productKey, Json()));
            const Json *product = productId ? store.find(QStringLiteral("products"), *productId) : nullptr;
            // Row and sums are taken from the same line in the same pass, so the summary covers
            // exactly the rows listed.
            data.push_back(row(id, document, line, index, product, party));
            quantity += numberAt(line, "quantity");
            total += amountOf(line, documents.priceKey);
        }
    }
    // The extra rows get the same range and are appended after all the documents' rows, not sorted
    // in among them. Their quantity and total are added with their sign, so negative ones lower
    // the sums.
    if (more) {
        GoodsRows added;
        more(from, to, added);
        for (Json &entry : added.data)
            data.push_back(std::move(entry));
        quantity += added.quantity;
        total += added.total;
    }
    // Counted before the reply is built, because `data` is moved into it ahead of the summary and
    // its size could no longer be relied on there.
    const qsizetype count = qsizetype(data.size());
    return FakeReply::json(200,
                           {{"success", true},
                            {"data", std::move(data)},
                            {"summary",
                             {{"total_items", count},
                              {"total_qty", Money::fromDouble(quantity).toDouble()},
                              {totalKey, total.toDouble()}}}});
}

// Unlike a product's name, which becomes an empty string, a missing party is written as JSON null.
Json nameOrNull(const Json *party)
{
    return party ? Json(englishName(party).toStdString()) : Json();
}

} // namespace

FakeReply TenantApi::soldGoods(const RecordedRequest &request) const
{
    // An order's cart keeps the product's id under "id", while invoices and refunds use
    // "product_id"; hence the key passed here.
    return goodsReport(
        m_store, request, sales, "user_id", "id", "total_revenue",
        [](qint64 id, const Json &document, const Json &line, qsizetype index, const Json *product,
           const Json *customer) -> Json {
            // The row's id is what a PATCH sends back to correct this line. An order without a
            // number of its own shows its id instead.
            return {{"id", lineId(id, index).toStdString()},
                    {"product_id", line.value("id", Json())},
                    {"product_name", englishName(product).toStdString()},
                    {"customer_name", nameOrNull(customer)},
                    {"source", document.value("source", Json())},
                    {"quantity", numberAt(line, "quantity")},
                    {"price", numberAt(line, "price")},
                    {"date", shownTime(document).toStdString()},
                    {"order_number", textOf(document.value("order_number", Json(id))).toStdString()},
                    {"order_id", id},
                    {"order_status", document.value("order_status", Json("completed"))}};
        },
        // What was refunded comes off: each refund's lines as rows of a negative
        // quantity under the sale's number.
        [this](const QString &from, const QString &to, GoodsRows &given) {
            for (const auto &[id, refund] : m_store.items(QStringLiteral("refunds"))) {
                // The refund's own day decides, not the sale's: a January refund of a December
                // sale lowers January's figures and leaves December's as they were.
                if (!inRange(dayOf(refund), from, to))
                    continue;
                const std::optional<qint64> saleId = idOf(refund.value("order_id", Json()));
                // Null when the refund names no sale or the sale is gone. The row is still listed,
                // then with a null source and an empty order number.
                const Json *sale = saleId ? m_store.find(orders, *saleId) : nullptr;
                const Json lines = refund.value("items", Json::array());
                for (qsizetype index = 0; index < qsizetype(lines.size()); ++index) {
                    const Json &line = lines[size_t(index)];
                    const std::optional<qint64> productId = idOf(line.value("product_id", Json()));
                    const Json *product = productId ? m_store.find(QStringLiteral("products"), *productId) : nullptr;
                    const double quantity = numberAt(line, "quantity");
                    // The "refund-" prefix keeps the ids apart: the second line of refund 12 would
                    // otherwise have the same id, "12-2", as the second line of order 12.
                    given.data.push_back(
                        {{"id", (QStringLiteral("refund-") + lineId(id, index)).toStdString()},
                         {"product_id", line.value("product_id", Json())},
                         {"product_name", englishName(product).toStdString()},
                         {"customer_name", Json()},
                         {"source", sale ? sale->value("source", Json()) : Json()},
                         {"quantity", -quantity},
                         {"price", numberAt(line, "price")},
                         {"date", shownTime(refund).toStdString()},
                         {"order_number",
                          sale ? textOf(sale->value("order_number", Json(*saleId))).toStdString() : std::string()},
                         {"order_id", saleId ? Json(*saleId) : Json()},
                         {"order_status", "refunded"}});
                    // Subtracted here, since goodsReport only adds. If 3 pieces were sold at 5.00
                    // and 2 of them refunded, the summary shows a quantity of 1 and a total of
                    // 5.00, beside rows of 3 and -2.
                    given.quantity -= quantity;
                    given.total -= Money::fromDouble(numberAt(line, "price") * quantity);
                }
            }
        });
}

FakeReply TenantApi::purchasedGoods(const RecordedRequest &request) const
{
    // Nothing is passed for `more`, so goods sent back to a supplier are not taken off here.
    // "total_value" is before tax, as amountOf counts it.
    return goodsReport(m_store, request, purchases, "supplier_id", "product_id", "total_value",
                       [](qint64 id, const Json &document, const Json &line, qsizetype index, const Json *product,
                          const Json *supplier) -> Json {
                           return {{"id", lineId(id, index).toStdString()},
                                   {"product_id", line.value("product_id", Json())},
                                   {"product_name", englishName(product).toStdString()},
                                   {"supplier_name", nameOrNull(supplier)},
                                   {"quantity", numberAt(line, "quantity")},
                                   {"unit_price", numberAt(line, "unit_price")},
                                   {"date", shownTime(document).toStdString()},
                                   {"invoice_number", document.value("invoice_number", Json(""))},
                                   {"invoice_id", id},
                                   {"invoice_status", document.value("status", Json("approved"))}};
                       });
}

// The products of the completed orders in the range, by revenue.
FakeReply TenantApi::salesPerformance(const RecordedRequest &request) const
{
    // An empty sort is accepted and means the same as "desc", the best seller first.
    const QString sort = request.queryValue(QStringLiteral("sort"));
    if (!sort.isEmpty() && sort != u"asc" && sort != u"desc")
        return refused("sort must be asc or desc");
    const QString from = request.queryValue(QStringLiteral("from"));
    const QString to = request.queryValue(QStringLiteral("to"));
    struct Ranked
    {
        qint64 productId = 0;
        double quantity = 0;
        // A set, so that an order with the same product on two lines counts as one transaction of
        // that product.
        QSet<qint64> orders;
        Money revenue;
    };
    QHash<qint64, Ranked> byProduct;
    // The orders across all products, kept apart because the products' own counts overlap: one
    // order with products 1 and 2 counts once for each of them but once in the grand count.
    QSet<qint64> counted;
    double units = 0;
    Money revenue;
    for (const auto &[id, document] : m_store.items(orders)) {
        // An order without a status counts as completed, the same default soldGoods shows. Refunds
        // are not read here, so revenue stays as it was sold.
        if (textOf(document.value("order_status", Json("completed"))) != u"completed"
            || !inRange(dayOf(document), from, to))
            continue;
        for (const Json &line : document.value("cart", Json::array())) {
            const std::optional<qint64> productId = idOf(line.value("id", Json()));
            // A line without a usable product id is left out of the products and of the grand sums
            // alike, so the two agree.
            if (!productId)
                continue;
            Ranked &ranked = byProduct[*productId];
            ranked.productId = *productId;
            ranked.quantity += numberAt(line, "quantity");
            ranked.orders.insert(id);
            ranked.revenue += amountOf(line, "price");
            units += numberAt(line, "quantity");
            revenue += amountOf(line, "price");
            counted.insert(id);
        }
    }
    QList<Ranked> ranked = byProduct.values();
    const bool ascending = sort == u"asc";
    // QHash gives its values in no fixed order, so equal revenues need a second key. The lower
    // product id comes first in both directions, which makes the same request list the same order
    // each time.
    std::sort(ranked.begin(), ranked.end(), [ascending](const Ranked &a, const Ranked &b) {
        if (a.revenue != b.revenue)
            return ascending ? a.revenue < b.revenue : b.revenue < a.revenue;
        return a.productId < b.productId;
    });
    Json data = Json::array();
    for (const Ranked &product : ranked)
        data.push_back(
            {{"product_id", product.productId},
             {"name", englishName(m_store.find(QStringLiteral("products"), product.productId)).toStdString()},
             {"total_qty", product.quantity},
             {"transaction_count", product.orders.size()},
             {"total_revenue", product.revenue.toDouble()}});
    return FakeReply::json(200,
                           {{"success", true},
                            {"data", std::move(data)},
                            {"summary",
                             {{"grand_total_revenue", revenue.toDouble()},
                              {"grand_total_qty", units},
                              {"grand_transaction_count", counted.size()}}}});
}

// Every active product with its stock against its reorder level; the counts are the shop's.
FakeReply TenantApi::inventory(const RecordedRequest &request) const
{
    const QString status = request.queryValue(QStringLiteral("status"));
    if (!status.isEmpty() && status != u"ok" && status != u"low" && status != u"out")
        return refused("status must be ok, low or out");
    Json data = Json::array();
    qint64 inStock = 0;
    qint64 low = 0;
    qint64 out = 0;
    for (const auto &[id, product] : m_store.items(QStringLiteral("products"))) {
        const double quantity = numberAt(product, "quantity");
        // Asked for as Json first, because a level stored as null is not a missing key: both that
        // and a missing one end up as 10.
        const Json level = product.value("reorder_level", Json(10));
        const double threshold = level.is_number() ? level.get<double>() : 10.0;
        // "out" is tested before "low", so a stock of 0 or less is out whatever the level. With a
        // level of 10, a stock of 10 is still low and 10.5 is ok.
        const QString kind = quantity <= 0 ? QStringLiteral("out")
            : quantity <= threshold        ? QStringLiteral("low")
                                           : QStringLiteral("ok");
        (kind == u"out" ? out : kind == u"low" ? low : inStock) += 1;
        // Comes after the counting, so the summary covers the whole shop even when only one status
        // is listed.
        if (!status.isEmpty() && status != kind)
            continue;
        // The product holds its unit as an object with an id; the short name is looked up in
        // "units" and is null when that finds nothing.
        const Json unitRef = product.value("unit", Json());
        const std::optional<qint64> unitId = unitRef.is_object() ? idOf(unitRef.value("id", Json())) : std::nullopt;
        const Json *unit = unitId ? m_store.find(QStringLiteral("units"), *unitId) : nullptr;
        data.push_back({{"id", id},
                        {"name", englishName(&product).toStdString()},
                        {"code", product.value("product_code", Json())},
                        {"unit", unit ? unit->value("short_name", Json()) : Json()},
                        {"quantity", quantity},
                        {"effective_threshold", threshold}});
    }
    return FakeReply::json(200,
                           {{"success", true},
                            {"data", std::move(data)},
                            {"summary",
                             {{"total_products", inStock + low + out},
                              {"in_stock", inStock},
                              {"low_stock", low},
                              {"out_of_stock", out}}}});
}

// A line of a document still open takes a new quantity (and, on an invoice, a new unit
// price); the document's amount follows.
FakeReply TenantApi::correctLine(const ReportDocuments &documents, const QString &id, const Json &body)
{
    // Checks everything before it writes: the body, the line, the status and then the numbers. The
    // store changes in a single update at the end, so a refused correction leaves the document as
    // it was.
    if (!body.is_object())
        return refused("The body must be a JSON object");
    const std::optional<LineRef> ref = lineRefOf(id);
    const Json *document = ref ? m_store.find(documents.collection, ref->document) : nullptr;
    // A copy of the lines, which is why the quantity may be set below before the price has been
    // checked.
    Json lines = document ? document->value(documents.lines, Json()) : Json();
    // A malformed id, an unknown document and a line number past the end get the same 404. The
    // order of the conditions matters: `ref` is read only once it is known to exist.
    if (!ref || !lines.is_array() || ref->index >= qsizetype(lines.size()))
        return FakeReply::json(404, {{"message", "Not found"}});
    if (textOf(document->value(documents.statusKey, Json())) != QLatin1String(documents.openStatus))
        return refused(documents.collection == orders ? QStringLiteral("Only a pending order's lines can be changed")
                                                      : QStringLiteral("Only a draft invoice's lines can be changed"));
    const std::optional<double> quantity = typedNumber(body.value("quantity", Json()), false);
    if (!quantity)
        return refused("quantity must be a number above 0");
    Json &line = lines[size_t(ref->index)];
    line["quantity"] = *quantity;
    // On an invoice the price must be sent with each correction, even if unchanged; on an order a
    // "unit_price" in the body is ignored.
    if (documents.collection == invoices) {
        const std::optional<double> price = typedNumber(body.value("unit_price", Json()), true);
        if (!price)
            return refused("unit_price must be a number of 0 or more");
        line["unit_price"] = *price;
    }
    // Summed anew over all lines rather than adjusted by the difference. A line's tax is an amount
    // of its own and is added as stored: 3 pieces at 10 with a discount of 5 and a tax of 4 add
    // 29.
    Money total;
    for (const Json &each : lines)
        total += amountOf(each, documents.priceKey) + Money::fromDouble(numberAt(each, "tax"));
    const char *totalKey = documents.collection == orders ? "order_amount" : "total_amount";
    m_store.update(documents.collection, ref->document, {{documents.lines, lines}, {totalKey, total.toDouble()}});
    return FakeReply::json(200, {{"success", true}, {"id", id.toStdString()}});
}
