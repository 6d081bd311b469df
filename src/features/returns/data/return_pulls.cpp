/*
 * Pulls sales and purchase returns from the server into the device's tables through the shared
 * document pull. Each run first fills the maps from server ids to local ids and takes copies,
 * since parties, products and orders are stored under local ids. It then starts from the
 * descriptor returnPull builds, adds the column readers of its kind and hands it to
 * pull::pullDocuments. The small readers turn JSON members into column values, with a fallback
 * where a member is missing. Both entry points wrap their run, so a failed request does not reach
 * the caller.
 */
#include "features/returns/data/return_pulls.h"

#include "core/api/http_error.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/returns_table.h"
#include "core/documents/document_pull.h"
#include "core/sync/pull_failure.h"
#include "core/sync/sync_logging.h"
#include "features/returns/data/return_kinds.h"

using Json = nlohmann::ordered_json;

namespace {

namespace rk = returnkinds;

// The first member of `item` among `keys` that is not null, in the order given. The result is a
// reference, not a copy, so `item` must outlive it.
const Json &firstPresent(const Json &item, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const Json &found = JsonReaders::member(item, key);
        if (!found.is_null())
            return found;
    }
    return JsonReaders::member(item, std::string_view());
}

// The member's text form looked up in `map`; none when absent or unknown.
std::optional<QString> localOf(const ServerIdMap &map, const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const auto found = map.constFind(JsonReaders::textForm(value));
    return found == map.cend() ? std::nullopt : std::optional<QString>(*found);
}

// The party: the first of `objectKeys` present, when it is an object naming an id, else
// the first of `idKeys` present; looked up among the device's contacts.
std::optional<QString> partyOf(const Json &item, const ServerIdMap &contacts,
                               std::initializer_list<std::string_view> objectKeys,
                               std::initializer_list<std::string_view> idKeys)
{
    const Json &party = firstPresent(item, objectKeys);
    // An object that names an id settles the party: if that id is not in `contacts`, the result is
    // none and `idKeys` are not tried. An object without an id, or a value that is no object,
    // falls through to them.
    if (party.is_object() && !JsonReaders::member(party, "id").is_null())
        return localOf(contacts, JsonReaders::member(party, "id"));
    return localOf(contacts, firstPresent(item, idKeys));
}

// `created_at` stands in only when `return_date` is missing or null. A `return_date` that does not
// parse goes straight to `otherwise`.
QDateTime dateOf(const Json &item, const QDateTime &otherwise)
{
    const Json &value = firstPresent(item, {"return_date", "created_at"});
    return value.is_null() ? otherwise : JsonReaders::parseDate(value).value_or(otherwise);
}

// Unlike firstPresent, this passes over a key whose value does not read as a number and tries the
// next. With `total_amount` absent and `total` 12.5 the header gets 12.5; with neither it gets 0.
double realOr(const Json &item, std::initializer_list<std::string_view> keys, double otherwise)
{
    for (std::string_view key : keys) {
        if (const std::optional<double> value = JsonReaders::real(item, key))
            return *value;
    }
    return otherwise;
}

// The columns a header of either kind takes from its item.
template <typename Companion> void readHeader(Companion &row, const Json &item, const QString &serverId)
{
    row.returnNumber = JsonReaders::str(item, "return_number").value_or(serverId);
    row.status = JsonReaders::str(item, "status").value_or(rk::draft);
    row.totalAmount = realOr(item, {"total_amount", "total"}, 0.0);
    row.taxAmount = realOr(item, {"tax_amount"}, 0.0);
    row.reason = JsonReaders::str(item, "reason");
    row.notes = JsonReaders::str(item, "notes");
}

// The columns a line of either kind takes from its item; the line's product is looked up
// by its text form (a line without one looks up the empty text, which names none).
template <typename Companion> void readLine(Companion &row, const Json &line, const ServerIdMap &products)
{
    const Json &product = JsonReaders::member(line, "product_id");
    // A product the device does not know gives an empty productId, as `value` returns a default
    // for a missing key. The name is read from the line itself, so it does not depend on that
    // lookup.
    row.productId = products.value(product.is_null() ? QString() : JsonReaders::textForm(product));
    row.productName =
        JsonReaders::str(line, "product_name").value_or(JsonReaders::str(line, "name").value_or(QString()));
    // A missing quantity counts as 1, while missing amounts count as 0. The total is taken as
    // sent, not worked out from quantity and price.
    row.quantity = realOr(line, {"quantity"}, 1.0);
    row.unitPrice = realOr(line, {"unit_price", "price"}, 0.0);
    row.tax = realOr(line, {"tax"}, 0.0);
    row.discount = realOr(line, {"discount"}, 0.0);
    row.total = realOr(line, {"total"}, 0.0);
}

// The part of the descriptor both kinds share; the caller still has to set `columns`,
// `lineColumns` and `linesOf`. `side` is held by reference and `linesKey` as a view, so what they
// refer to must outlive the pull.
template <typename HeaderTbl, typename LinesTbl>
pull::DocumentPull<HeaderTbl, LinesTbl> returnPull(DataSyncService &service, const rk::Side &side,
                                                   const std::string_view linesKey)
{
    // `today` is read once, here, so numbers drawn in a pull that runs across New Year still carry
    // the year it began in.
    return {.header = &HeaderTbl::instance(),
            .lines = &LinesTbl::instance(),
            .path = side.listPath,
            .listKey = side.listKey,
            .linesIn = [linesKey](const Json &item) -> const Json & {
                return firstPresent(item, {"items", linesKey});
            },
            .timeKey = QString::fromStdString(side.listKey),
            .keepsStoredLines = true,
            .prunes = false,
            .numberColumn = "return_number",
            .nextNumber = [&side, today = service.clock().now().toLocalTime().date()](
                              db::Connection &connection) { return rk::nextNumber(connection, side, today); }};
}

// Runs the pull; a failed request or an answer that is no list is logged and ends it.
QCoro::Task<> quietly(QCoro::Task<> pull, const char *noun)
{
    // Only these two failures end here; another exception passes on to whoever awaits the task.
    // `noun` is kept as a bare pointer across the suspension, which the string literals passed
    // below allow.
    try {
        co_await std::move(pull);
    } catch (const HttpError &error) {
        qCInfo(lcDataSync).noquote().nospace() << "DataSync: " << noun << " sync failed: " << error.what();
    } catch (const PullFailure &failure) {
        qCInfo(lcDataSync).noquote().nospace() << "DataSync: " << noun << " sync failed: " << failure.what();
    }
}

// Must finish before a run copies the maps: the copies are taken by value, so ids added later
// would not be seen.
QCoro::Task<> fillParties(DataSyncService &service)
{
    co_await pull::fillMap(service, ProductsTable::instance(), false);
    co_await pull::fillMap(service, ContactsTable::instance(), false);
}

QCoro::Task<> runSales(DataSyncService &service)
{
    co_await fillParties(service);
    ServerIdMap orders;
    co_await pull::fillMap(service, OrdersTable::instance(), orders, true);
    const ServerIdMap contacts = service.maps().of(ContactsSchema::name);
    const ServerIdMap products = service.maps().of(ProductsSchema::name);
    auto descriptor = returnPull<SalesReturnsTable, SalesReturnItemsTable>(service, rk::sales(), "sales_return_items");
    // The lambda owns copies of the maps, so it does not depend on this function's locals once the
    // descriptor is moved away.
    descriptor.columns = [contacts, orders](const Json &item, const QString &serverId,
                                            const QDateTime &now) -> std::optional<SalesReturnsCompanion> {
        SalesReturnsCompanion row;
        readHeader(row, item, serverId);
        row.refundMethod = JsonReaders::str(item, "refund_method").value_or(QStringLiteral("cash"));
        row.contactId = partyOf(item, contacts, {"contact"}, {"contact_id"});
        row.orderId = localOf(orders, JsonReaders::member(item, "order_id"));
        row.returnDate = dateOf(item, now);
        return row;
    };
    descriptor.lineColumns = [products](const Json &line,
                                        const QString &headerId) -> std::optional<SalesReturnItemsCompanion> {
        // An element that is no object gives no columns, instead of a line made up of defaults.
        if (!line.is_object())
            return std::nullopt;
        SalesReturnItemsCompanion row;
        row.salesReturnId = headerId;
        readLine(row, line, products);
        // Read here and not in readLine, because only the sales side fills a purchase price.
        row.purchasePrice = realOr(line, {"purchase_price"}, 0.0);
        return row;
    };
    descriptor.linesOf = [](const QString &headerId) {
        return SalesReturnItemsTable::instance().salesReturnId.equals(headerId);
    };
    co_await pull::pullDocuments(service, std::move(descriptor));
}

QCoro::Task<> runPurchase(DataSyncService &service)
{
    co_await fillParties(service);
    const ServerIdMap contacts = service.maps().of(ContactsSchema::name);
    const ServerIdMap products = service.maps().of(ProductsSchema::name);
    auto descriptor =
        returnPull<PurchaseReturnsTable, PurchaseReturnItemsTable>(service, rk::purchase(), "purchase_return_items");
    descriptor.columns = [contacts](const Json &item, const QString &serverId,
                                    const QDateTime &now) -> std::optional<PurchaseReturnsCompanion> {
        PurchaseReturnsCompanion row;
        readHeader(row, item, serverId);
        // Either name for the party is accepted, `contact` before `supplier`; a sales return looks
        // only at `contact`.
        row.contactId = partyOf(item, contacts, {"contact", "supplier"}, {"contact_id", "supplier_id"});
        row.returnDate = dateOf(item, now);
        return row;
    };
    descriptor.lineColumns = [products](const Json &line,
                                        const QString &headerId) -> std::optional<PurchaseReturnItemsCompanion> {
        if (!line.is_object())
            return std::nullopt;
        PurchaseReturnItemsCompanion row;
        row.purchaseReturnId = headerId;
        readLine(row, line, products);
        return row;
    };
    descriptor.linesOf = [](const QString &headerId) {
        return PurchaseReturnItemsTable::instance().purchaseReturnId.equals(headerId);
    };
    co_await pull::pullDocuments(service, std::move(descriptor));
}

} // namespace

// The run holds `service` by reference, so it must stay alive until the returned task is done.
QCoro::Task<> pullSalesReturns(DataSyncService &service)
{
    return quietly(runSales(service), "sales returns");
}

QCoro::Task<> pullPurchaseReturns(DataSyncService &service)
{
    return quietly(runPurchase(service), "purchase returns");
}
