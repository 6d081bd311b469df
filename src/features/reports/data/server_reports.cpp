/*
 * Fetches the four reports over HTTP, turns each JSON body into typed data, and sends the two line
 * corrections. A repository coroutine takes a client, awaits the answer and hands its body to the
 * matching fromBody, which reads the list through itemsOf and the totals through summaryOf. The
 * field readers differ in strictness: the strict ones throw on a wrong kind, the tolerant ones
 * fall back, and the performance ones accept numbers and text and count the rest as 0. Each
 * fromBody calls itemsOf first, because that is where a body that is not an object is refused,
 * before summaryOf looks up a member in it.
 */
#include "features/reports/data/server_reports.h"

#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/utils/json_readers.h"

#include <cmath>
#include <string_view>

namespace {
using Json = nlohmann::ordered_json;
using Query = QList<QPair<QString, QString>>;

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString keyName(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// Returns a reference into `object`, so the result must not be kept longer than the JSON it came
// from. The readers below test it with is_null() to treat an absent key and a null value alike.
const Json &memberOf(const Json &object, std::string_view key)
{
    return JsonReaders::member(object, key);
}

// The answer's "summary" object; an empty one when it is absent or null.
const Json &summaryOf(const Json &body)
{
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller reads it. With this empty object every total takes its fallback.
    static const Json none = Json::object();
    const Json &summary = memberOf(body, "summary");
    if (summary.is_null())
        return none;
    if (!summary.is_object())
        throw ReportAnswerError(QStringLiteral("summary is not an object"));
    return summary;
}

// Each object of the answer's "data" list read by `read`, in the answer's order; none when
// the list is absent or null.
template <typename Item, typename Read> QList<Item> itemsOf(const Json &body, Read read)
{
    if (!body.is_object())
        throw ReportAnswerError(QStringLiteral("the answer is not an object"));
    const Json &data = memberOf(body, "data");
    QList<Item> items;
    if (data.is_null())
        return items;
    if (!data.is_array())
        throw ReportAnswerError(QStringLiteral("data is not a list"));
    items.reserve(qsizetype(data.size()));
    for (const Json &element : data) {
        if (!element.is_object())
            throw ReportAnswerError(QStringLiteral("an item of data is not an object"));
        // A throw from `read` leaves the loop and drops the items gathered so far, so one
        // unreadable item refuses the whole list.
        items.append(read(element));
    }
    return items;
}

// The text form of any value (15 gives "15"); `fallback` when absent or null.
QString text(const Json &object, std::string_view key, const QString &fallback = {})
{
    const Json &value = memberOf(object, key);
    return value.is_null() ? fallback : JsonReaders::textForm(value);
}

std::optional<QString> optionalText(const Json &object, std::string_view key)
{
    const Json &value = memberOf(object, key);
    // Keeps "not given" (nullopt) apart from a text that was given but is empty.
    return value.is_null() ? std::nullopt : std::optional(JsonReaders::textForm(value));
}

// A JSON number; anything else present (a number written as text included) refuses the answer.
std::optional<double> strictNumber(const Json &object, std::string_view key)
{
    const Json &value = memberOf(object, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number())
        throw ReportAnswerError(QStringLiteral("%1 is not a number").arg(keyName(key)));
    return value.get<double>();
}

// The whole part of a number, cut toward zero; none when it cannot be held.
std::optional<qint64> wholePart(double number)
{
    // The limit lies just under 2^63 (about 9.223e18), the end of qint64's range. Converting a
    // double beyond that range is undefined in C++, so such numbers, infinities and NaN must be
    // turned away before the cast.
    if (!std::isfinite(number) || std::abs(number) >= 9.2e18)
        return std::nullopt;
    return qint64(std::trunc(number));
}

// A decimal is cut, not refused: 12.9 gives 12. The text "12" throws, and an absent or null member
// gives `fallback`.
qint64 strictWhole(const Json &object, std::string_view key, qint64 fallback)
{
    const Json &value = memberOf(object, key);
    // Integers skip the route through double, which holds whole numbers exactly only up to 2^53.
    if (value.is_number_integer())
        return value.get<qint64>();
    const std::optional<double> number = strictNumber(object, key);
    if (!number)
        return fallback;
    // Only a number written with a fraction or an exponent gets here; 1e30, for example, is
    // refused instead of being replaced by the fallback.
    const std::optional<qint64> whole = wholePart(*number);
    if (!whole)
        throw ReportAnswerError(QStringLiteral("%1 is out of range").arg(keyName(key)));
    return *whole;
}

std::optional<double> decimalText(const Json &value)
{
    bool ok = false;
    const double parsed = JsonReaders::textForm(value).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? std::optional(parsed) : std::nullopt;
}

// A number as itself, anything else read from its text: 0 when absent, null or unreadable.
double tolerantDecimal(const Json &object, std::string_view key)
{
    const Json &value = memberOf(object, key);
    if (value.is_null())
        return 0;
    // A real number is taken directly, so it does not depend on how its text form would be
    // written.
    if (value.is_number())
        return value.get<double>();
    return decimalText(value).value_or(0);
}

// A number's whole part; any other value's text read as a whole number ("12.0" is none);
// `fallback` otherwise.
qint64 tolerantWhole(const Json &object, std::string_view key, qint64 fallback)
{
    const Json &value = memberOf(object, key);
    if (value.is_null())
        return fallback;
    if (value.is_number_integer())
        return value.get<qint64>();
    // Here a decimal number counts by its whole part (12.7 gives 12), unlike a decimal written as
    // text, which falls through to integerText below. A number too large for qint64 gives
    // `fallback` instead of an error.
    if (value.is_number())
        return wholePart(value.get<double>()).value_or(fallback);
    return JsonReaders::integerText(object, key).value_or(fallback);
}

// The sales performance's whole numbers: a text may also hold a decimal, whose whole part
// counts; a value of any other kind is 0.
qint64 performanceWhole(const Json &object, std::string_view key)
{
    const Json &value = memberOf(object, key);
    if (value.is_string()) {
        // The whole-number reading is tried first so that long integers keep every digit; only
        // then is the text read as a decimal. "12.7" fails the first and gives 12 by the second,
        // and unreadable text ends as 0.
        if (const std::optional<qint64> whole = JsonReaders::integerText(object, key))
            return *whole;
        return wholePart(decimalText(value).value_or(0)).value_or(0);
    }
    if (!value.is_number())
        return 0;
    // The value is known to be a number by now, so the text branch of tolerantWhole is not
    // reached; its fallback of 0 applies to a number too large to hold.
    return tolerantWhole(object, key, 0);
}

// Lets only numbers and texts through to tolerantDecimal, which would otherwise also try the text
// form of a boolean, list or object.
double performanceDecimal(const Json &object, std::string_view key)
{
    const Json &value = memberOf(object, key);
    return value.is_number() || value.is_string() ? tolerantDecimal(object, key) : 0;
}

} // namespace

// The same English detail is appended to both the English and the Arabic message.
ReportAnswerError::ReportAnswerError(const QString &detail) :
    AppError(QStringLiteral("The report could not be read: ") + detail,
             QStringLiteral("تعذّرت قراءة التقرير: ") + detail)
{
}

SoldGoodsData SoldGoodsData::fromBody(const Json &body)
{
    SoldGoodsData data;
    // An absent quantity or price counts as 0, but one of the wrong kind refuses the answer. An
    // absent status becomes "completed", so isPending() is false and the line is not offered as
    // correctable.
    data.items = itemsOf<SoldGoodsItem>(body, [](const Json &item) {
        return SoldGoodsItem{.id = text(item, "id"),
                             .productId = text(item, "product_id"),
                             .productName = text(item, "product_name"),
                             .customerName = optionalText(item, "customer_name"),
                             .source = optionalText(item, "source"),
                             .quantity = strictNumber(item, "quantity").value_or(0),
                             .price = Money::fromDouble(strictNumber(item, "price").value_or(0)),
                             .date = text(item, "date"),
                             .orderNumber = text(item, "order_number"),
                             .orderId = text(item, "order_id"),
                             .orderStatus = text(item, "order_status", QStringLiteral("completed"))};
    });
    const Json &summary = summaryOf(body);
    // The length of the list stands in only when the server gives no count; a count that is given
    // wins even if it differs from the list.
    data.totalItems = strictWhole(summary, "total_items", data.items.size());
    data.totalQty = strictNumber(summary, "total_qty").value_or(0);
    data.totalRevenue = Money::fromDouble(strictNumber(summary, "total_revenue").value_or(0));
    return data;
}

PurchasedGoodsData PurchasedGoodsData::fromBody(const Json &body)
{
    PurchasedGoodsData data;
    // The unit price stays a double instead of becoming Money, so it is not rounded to the cent
    // here; editPurchasedLine takes a double too. An absent status reads as "approved", which
    // makes isDraft() false.
    data.items = itemsOf<PurchasedGoodsItem>(body, [](const Json &item) {
        return PurchasedGoodsItem{.id = text(item, "id"),
                                  .productId = text(item, "product_id"),
                                  .productName = text(item, "product_name"),
                                  .supplierName = optionalText(item, "supplier_name"),
                                  .quantity = tolerantDecimal(item, "quantity"),
                                  .unitPrice = tolerantDecimal(item, "unit_price"),
                                  .date = text(item, "date"),
                                  .invoiceNumber = text(item, "invoice_number"),
                                  .invoiceId = text(item, "invoice_id"),
                                  .invoiceStatus = text(item, "invoice_status", QStringLiteral("approved"))};
    });
    const Json &summary = summaryOf(body);
    data.totalItems = tolerantWhole(summary, "total_items", data.items.size());
    data.totalQty = tolerantDecimal(summary, "total_qty");
    data.totalValue = Money::fromDouble(tolerantDecimal(summary, "total_value"));
    return data;
}

SalesPerformanceData SalesPerformanceData::fromBody(const Json &body)
{
    SalesPerformanceData data;
    data.items = itemsOf<SalesPerformanceItem>(body, [](const Json &item) {
        return SalesPerformanceItem{.name = text(item, "name"),
                                    .totalQty = performanceWhole(item, "total_qty"),
                                    .transactionCount = performanceWhole(item, "transaction_count"),
                                    .totalRevenue = Money::fromDouble(performanceDecimal(item, "total_revenue"))};
    });
    // Unlike the item counts of the other reports, these totals have no fallback to the list:
    // without a summary they are 0 even when items were read.
    const Json &summary = summaryOf(body);
    data.grandTotalRevenue = Money::fromDouble(performanceDecimal(summary, "grand_total_revenue"));
    data.grandTotalQty = performanceWhole(summary, "grand_total_qty");
    data.grandTransactionCount = performanceWhole(summary, "grand_transaction_count");
    return data;
}

InventoryStatus InventoryItem::status() const
{
    // Must come before the threshold test, since a quantity of 0 would also pass `quantity <=
    // effectiveThreshold`. With a threshold of 10, 0 is out, 10 is low and 11 is in stock; with a
    // threshold of 0 nothing is ever low.
    if (quantity <= 0)
        return InventoryStatus::OutOfStock;
    return quantity <= effectiveThreshold ? InventoryStatus::LowStock : InventoryStatus::InStock;
}

InventoryReportData InventoryReportData::fromBody(const Json &body)
{
    InventoryReportData data;
    // A product without its own threshold gets 10, the same default as the field in InventoryItem.
    data.items = itemsOf<InventoryItem>(body, [](const Json &item) {
        return InventoryItem{.name = text(item, "name"),
                             .code = text(item, "code"),
                             .unit = optionalText(item, "unit"),
                             .quantity = strictWhole(item, "quantity", 0),
                             .effectiveThreshold = strictWhole(item, "effective_threshold", 10)};
    });
    const Json &summary = summaryOf(body);
    // If the summary is absent and five items are listed, this gives 5 while the three counts
    // below stay 0, so the counts need not add up to the total.
    data.totalProducts = strictWhole(summary, "total_products", data.items.size());
    data.inStockCount = strictWhole(summary, "in_stock", 0);
    data.lowStockCount = strictWhole(summary, "low_stock", 0);
    data.outOfStockCount = strictWhole(summary, "out_of_stock", 0);
    return data;
}

// The source must hold a callable: each request invokes it, and calling an empty std::function
// throws.
ServerReportRepository::ServerReportRepository(ClientSource client) : m_client(std::move(client)) { }

QCoro::Task<SoldGoodsData> ServerReportRepository::getSoldGoods(LocalDayRange range)
{
    // The coroutine's own shared_ptr keeps this client alive while the request is under way, even
    // if the source has since moved on to another one. The range is a by-value parameter for the
    // same reason: a reference could dangle once the coroutine is suspended.
    const std::shared_ptr<HttpClient> client = m_client();
    const HttpResponse answer = co_await client->get(Endpoints::soldGoodsReport, range.query());
    co_return SoldGoodsData::fromBody(answer.body);
}

QCoro::Task<PurchasedGoodsData> ServerReportRepository::getPurchasedGoods(LocalDayRange range)
{
    const std::shared_ptr<HttpClient> client = m_client();
    const HttpResponse answer = co_await client->get(Endpoints::purchasedGoodsReport, range.query());
    co_return PurchasedGoodsData::fromBody(answer.body);
}

QCoro::Task<SalesPerformanceData> ServerReportRepository::getSalesPerformance(LocalDayRange range, QString sort)
{
    const std::shared_ptr<HttpClient> client = m_client();
    // The sort is added to whatever the range gives, so it is sent even when the range has neither
    // bound.
    Query query = range.query();
    query.append({QStringLiteral("sort"), sort});
    const HttpResponse answer = co_await client->get(Endpoints::salesPerformanceReport, std::move(query));
    co_return SalesPerformanceData::fromBody(answer.body);
}

QCoro::Task<InventoryReportData> ServerReportRepository::getInventoryReport(QString status)
{
    const std::shared_ptr<HttpClient> client = m_client();
    Query query;
    // An empty status means no filter, so the parameter is left out instead of being sent blank.
    if (!status.isEmpty())
        query.append({QStringLiteral("status"), status});
    const HttpResponse answer = co_await client->get(Endpoints::inventoryReport, std::move(query));
    co_return InventoryReportData::fromBody(answer.body);
}

QCoro::Task<> ServerReportRepository::editSoldLine(QString id, double quantity)
{
    const std::shared_ptr<HttpClient> client = m_client();
    // The inner braces form one name and value pair, which the JSON library builds into an object.
    // Awaiting the call, though its result is dropped, is what lets a failed request throw to the
    // caller.
    co_await client->patch(Endpoints::soldGoodsLine(id), Json{{"quantity", quantity}});
}

QCoro::Task<> ServerReportRepository::editPurchasedLine(QString id, double quantity, double unitPrice)
{
    const std::shared_ptr<HttpClient> client = m_client();
    // Both values are sent each time, so a caller changing one must pass the current value of the
    // other.
    co_await client->patch(Endpoints::purchasedGoodsLine(id), Json{{"quantity", quantity}, {"unit_price", unitPrice}});
}
