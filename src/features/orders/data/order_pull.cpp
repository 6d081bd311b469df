#include "features/orders/data/order_pull.h"

#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/documents/document_pull.h"
#include "core/utils/money.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/refund_repository.h"

#include <limits>

namespace {

using Json = nlohmann::ordered_json;

const OrderItemsTable &orderItems()
{
    return OrderItemsTable::instance();
}

// The sales of this device without a server id, by amount in cents, each group in the order
// the rows were stored; a sale is matched once.
struct Candidates
{
    struct Sale
    {
        QString id;
        QDateTime createdAt;
    };
    QHash<qint64, QList<Sale>> byAmount;

    static constexpr qint64 windowMs = 3'600'000;

    // `at` gives the server order's time; it is read only when a sale of the amount is left.
    template <typename At> std::optional<QString> take(const Money &amount, const At &at)
    {
        auto group = byAmount.find(amount.cents());
        if (group == byAmount.end() || group->isEmpty())
            return std::nullopt;
        const QDateTime time = at();
        qsizetype best = -1;
        qint64 bestDistance = windowMs;
        for (qsizetype i = 0; i < group->size(); ++i) {
            const qint64 distance = std::abs(group->at(i).createdAt.msecsTo(time));
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (best < 0)
            return std::nullopt;
        return group->takeAt(best).id;
    }
};

std::optional<QString> orderIdOf(const Json &item)
{
    if (std::optional<QString> id = pull::textOf(item, "order_id"))
        return id;
    return pull::textOf(item, "id");
}

// The order's time as the server gives it; when it gives none that reads, the moment the
// item is read.
QDateTime createdAtOf(const Json &item)
{
    for (std::string_view key : {"order_date", "created_at"}) {
        if (std::optional<QString> text = JsonReaders::str(item, key)) {
            if (std::optional<QDateTime> at = JsonReaders::parseDate(Json(text->toStdString())))
                return *at;
        }
    }
    return QDateTime::currentDateTime();
}

// The server-id maps the lines and headers name, filled from their tables when this pull
// runs alone (the change poll) rather than after the earlier phases of a full sync.
struct References
{
    ServerIdMap contacts;
    ServerIdMap products;
    ServerIdMap units;
};

QCoro::Task<References> referencesOf(DataSyncService &service)
{
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_await pull::fillMap(service, ProductsTable::instance(), false);
    co_await pull::fillMap(service, UnitsTable::instance(), false);
    const ServerIdMaps &maps = service.maps();
    co_return References{maps.of(ContactsSchema::name), maps.of(ProductsSchema::name), maps.of(UnitsSchema::name)};
}

// One line of a sale, or of a refund (`sign` -1: its quantity given back), in the unit it was
// sold in: the stock it moves is its quantity times the unit's factor on every device.
std::optional<OrderItemsCompanion> lineOf(const Json &line, const QString &orderId, const References &references,
                                          double sign)
{
    OrderItemsCompanion row;
    row.orderId = orderId;
    row.productId = references.products.value(pull::textOf(line, "product_id").value_or(QString()));
    row.productName = pull::firstText(line, {"name", "product_name"}).value_or(QString());
    const double quantity = sign * JsonReaders::real(line, "quantity").value_or(1);
    row.quantity = quantity;
    row.price = pull::firstReal(line, {"base_price", "price"}).value_or(0);
    row.purchasePrice = pull::firstReal(line, {"cost_price", "purchase_price"}).value_or(0);
    row.tax = pull::firstReal(line, {"total_tax", "base_tax", "tax"}).value_or(0);
    row.discount = pull::firstReal(line, {"total_discount", "base_discount"}).value_or(0);
    const std::optional<QString> unit = pull::textOf(line, "unit_id");
    const double factor = JsonReaders::real(line, "conversion_factor").value_or(1);
    row.unitId = unit && references.units.contains(*unit) ? std::optional(references.units.value(*unit)) : std::nullopt;
    const std::optional<double> inUnit = JsonReaders::real(line, "unit_quantity");
    row.unitQuantity = inUnit ? sign * *inUnit : quantity;
    row.conversionFactor = factor > 0 && factor != 1 ? std::optional(factor) : std::nullopt;
    return row;
}

// What a refund paid out, its tax included, as the server booked it; a server that does not
// say, its lines' prices and taxes of one unit times their quantities.
std::pair<Money, Money> paidOf(const Json &refund)
{
    const std::optional<double> amount = JsonReaders::real(refund, "refund_amount");
    const std::optional<double> tax = JsonReaders::real(refund, "refund_tax");
    if (amount && tax)
        return {Money::fromDouble(*amount), Money::fromDouble(*tax)};
    Money net;
    Money lineTaxes;
    const Json &lines = JsonReaders::member(refund, "items");
    for (const Json &line : lines.is_array() ? lines : Json::array()) {
        const double quantity = JsonReaders::real(line, "quantity").value_or(0);
        net += money::times(JsonReaders::real(line, "price").value_or(0), quantity);
        lineTaxes += money::times(JsonReaders::real(line, "tax").value_or(0), quantity);
    }
    return {amount ? Money::fromDouble(*amount) : net + lineTaxes, tax ? Money::fromDouble(*tax) : lineTaxes};
}

// What the sale and the refund pulls share: the order rows and their lines, each new one kept
// under its id on the device that made it.
pull::DocumentPull<OrdersTable, OrderItemsTable> orderDocuments()
{
    return {.header = &OrdersTable::instance(),
            .lines = &orderItems(),
            .linesKey = "order_details",
            .linesOf = [](const QString &orderId) { return orderItems().orderId.equals(orderId); },
            .onInsert = [](const Json &item, OrdersCompanion &columns) { columns.createdAt = createdAtOf(item); },
            .keepsStoredLines = true,
            .keepsOriginIds = true};
}

} // namespace

QCoro::Task<> pullOrders(DataSyncService &service)
{
    auto candidates = std::make_shared<Candidates>();
    auto read = service.database().transaction([candidates](db::Connection &connection) {
        const auto rows = connection.selectOnly(OrdersTable::instance())
                              .addColumns(OrdersTable::instance().id, OrdersTable::instance().createdAt,
                                          OrdersTable::instance().orderAmount)
                              .where(OrdersTable::instance().serverId.isNull())
                              .orderBy({OrdersTable::instance().rowid().asc()})
                              .get();
        for (const db::TypedResult &row : rows)
            candidates->byAmount[Money::fromDouble(*row.read(OrdersTable::instance().orderAmount)).cents()].append(
                {*row.read(OrdersTable::instance().id), *row.read(OrdersTable::instance().createdAt)});
    });
    co_await std::move(read);
    const References references = co_await referencesOf(service);

    pull::DocumentPull<OrdersTable, OrderItemsTable> sales = orderDocuments();
    sales.path = QStringLiteral("/order/list");
    sales.listKey = "orders";
    sales.timeKey = QStringLiteral("orders");
    sales.columns = [contacts = references.contacts](const Json &item, const QString &,
                                                     const QDateTime &) -> std::optional<OrdersCompanion> {
        OrdersCompanion row;
        row.orderAmount = pull::firstReal(item, {"order_total", "order_amount"}).value_or(0);
        row.totalTax = JsonReaders::real(item, "order_tax").value_or(0);
        row.totalDiscount = pull::firstReal(item, {"discount", "order_extra_discount"}).value_or(0);
        row.orderStatus = JsonReaders::str(item, "order_status").value_or(QStringLiteral("completed"));
        // A server that names no method (one that does not keep the sale's payment_method)
        // leaves the device's (a new row takes the column's default, cash).
        if (const std::optional<QString> method = JsonReaders::str(item, "payment_method"))
            row.paymentMethod = *method;
        row.source = JsonReaders::str(item, "source").value_or(QStringLiteral("pos"));
        row.couponCode = JsonReaders::str(item, "coupon_code");
        row.couponDiscount = JsonReaders::real(item, "order_coupon_discount_amount").value_or(0);
        std::optional<QString> customer;
        if (const std::optional<QString> id = pull::textOf(JsonReaders::member(item, "customer"), "id"))
            customer = contacts.contains(*id) ? std::optional(contacts.value(*id)) : std::nullopt;
        else if (const std::optional<QString> user = pull::textOf(item, "user_id"))
            customer = contacts.contains(*user) ? std::optional(contacts.value(*user)) : std::nullopt;
        row.customerId = customer;
        return row;
    };
    sales.lineColumns = [references](const Json &line, const QString &orderId) {
        return lineOf(line, orderId, references, 1);
    };
    sales.idOf = &orderIdOf;
    sales.link = [candidates](const Json &item, const OrdersCompanion &columns) {
        return candidates->take(Money::fromDouble(columns.orderAmount.value()), [&item] { return createdAtOf(item); });
    };
    sales.looksUpPageIds = true;
    sales.holds = [] { return !RefundRepository::isRefund(); };
    co_await pull::pullDocuments(service, std::move(sales));
}

QCoro::Task<> pullRefunds(DataSyncService &service)
{
    const References references = co_await referencesOf(service);
    // Every sale a refund may name, by its server id; for this pull only.
    ServerIdMap sales;
    co_await pull::fillMap(service, OrdersTable::instance(), sales, true);

    pull::DocumentPull<OrdersTable, OrderItemsTable> refunds = orderDocuments();
    refunds.path = QStringLiteral("/order/refund/list");
    refunds.listKey = "refunds";
    refunds.linesKey = "items";
    refunds.timeKey = QStringLiteral("refunds");
    refunds.columns = [sales](const Json &item, const QString &serverId,
                              const QDateTime &) -> std::optional<OrdersCompanion> {
        const std::optional<QString> sale = pull::textOf(item, "original_order_id");
        if (!sale || !sales.contains(*sale)) {
            qCInfo(lcDataSync).noquote() << "DataSyncService: refund" << serverId
                                         << "names a sale not here yet; left out";
            return std::nullopt;
        }
        OrdersCompanion row;
        const auto [amount, tax] = paidOf(item);
        row.orderAmount = (-amount).toDouble();
        row.totalTax = (-tax).toDouble();
        row.totalDiscount = 0.0;
        row.orderStatus = orderkind::refunded;
        row.paymentMethod = QStringLiteral("cash");
        row.source = QStringLiteral("pos");
        row.couponDiscount = 0.0;
        row.customerId = RefundRepository::refundLink(sales.value(*sale));
        return row;
    };
    refunds.lineColumns = [references](const Json &line, const QString &orderId) {
        return lineOf(line, orderId, references, -1);
    };
    refunds.holds = [] { return RefundRepository::isRefund(); };
    // The refunds share the sales' table: its map would be every sale's, and its indexes are
    // the sales' to leave out and build.
    refunds.looksUpPageIds = true;
    refunds.leavesOutIndexes = false;
    co_await pull::pullDocuments(service, std::move(refunds));
}
