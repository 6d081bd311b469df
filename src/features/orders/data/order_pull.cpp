#include "features/orders/data/order_pull.h"

#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/documents/document_pull.h"
#include "core/utils/money.h"

#include <limits>

namespace {

using Json = nlohmann::ordered_json;

const OrdersTable &orders()
{
    return OrdersTable::instance();
}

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

std::optional<QString> firstText(const Json &item, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        if (std::optional<QString> text = JsonReaders::str(item, key))
            return text;
    }
    return std::nullopt;
}

std::optional<double> firstReal(const Json &item, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        if (std::optional<double> value = JsonReaders::real(item, key))
            return value;
    }
    return std::nullopt;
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

} // namespace

QCoro::Task<> pullOrders(DataSyncService &service)
{
    auto candidates = std::make_shared<Candidates>();
    auto read = service.database().transaction([candidates](db::Connection &connection) {
        const auto rows = connection.selectOnly(orders())
                              .addColumns(orders().id, orders().createdAt, orders().orderAmount)
                              .where(orders().serverId.isNull())
                              .orderBy({orders().rowid().asc()})
                              .get();
        for (const db::TypedResult &row : rows)
            candidates->byAmount[Money::fromDouble(*row.read(orders().orderAmount)).cents()].append(
                {*row.read(orders().id), *row.read(orders().createdAt)});
    });
    co_await std::move(read);
    // As the earlier phases of a full sync left them; a pull of orders alone (the change
    // poll's) reads them from the tables.
    co_await pull::fillMap(service, ProductsTable::instance(), false);
    co_await pull::fillMap(service, UnitsTable::instance(), false);
    const ServerIdMaps &maps = service.maps();
    const ServerIdMap contacts = maps.of(ContactsSchema::name);
    const ServerIdMap products = maps.of(ProductsSchema::name);
    const ServerIdMap units = maps.of(UnitsSchema::name);

    auto pulling = pull::pullDocuments(
        service,
        pull::DocumentPull<OrdersTable, OrderItemsTable>{
            .header = &orders(),
            .lines = &orderItems(),
            .path = QStringLiteral("/order/list"),
            .listKey = "orders",
            .linesKey = "order_details",
            .timeKey = QStringLiteral("orders"),
            .columns = [contacts](const Json &item, const QString &,
                                  const QDateTime &) -> std::optional<OrdersCompanion> {
                OrdersCompanion row;
                row.orderAmount = firstReal(item, {"order_total", "order_amount"}).value_or(0);
                row.totalTax = JsonReaders::real(item, "order_tax").value_or(0);
                row.totalDiscount = firstReal(item, {"discount", "order_extra_discount"}).value_or(0);
                row.orderStatus = JsonReaders::str(item, "order_status").value_or(QStringLiteral("completed"));
                row.paymentMethod = JsonReaders::str(item, "payment_method").value_or(QStringLiteral("cash"));
                row.source = JsonReaders::str(item, "source").value_or(QStringLiteral("pos"));
                row.couponCode = JsonReaders::str(item, "coupon_code");
                row.couponDiscount = JsonReaders::real(item, "order_coupon_discount_amount").value_or(0);
                std::optional<QString> customer;
                if (const std::optional<QString> id = pull::textOf(JsonReaders::member(item, "customer"), "id"))
                    customer = contacts.contains(*id) ? std::optional(contacts.value(*id)) : std::nullopt;
                row.customerId = customer;
                return row;
            },
            .lineColumns = [products, units](const Json &line,
                                             const QString &orderId) -> std::optional<OrderItemsCompanion> {
                OrderItemsCompanion row;
                row.orderId = orderId;
                row.productId = products.value(pull::textOf(line, "product_id").value_or(QString()));
                row.productName = firstText(line, {"name", "product_name"}).value_or(QString());
                const double quantity = JsonReaders::real(line, "quantity").value_or(1);
                row.quantity = quantity;
                row.price = firstReal(line, {"base_price", "price"}).value_or(0);
                row.purchasePrice = firstReal(line, {"cost_price", "purchase_price"}).value_or(0);
                row.tax = firstReal(line, {"total_tax", "base_tax"}).value_or(0);
                row.discount = firstReal(line, {"total_discount", "base_discount"}).value_or(0);
                // The unit the line was sold in, so a refund here puts back what the sale took.
                const std::optional<QString> unit = pull::textOf(line, "unit_id");
                const std::optional<double> factor = JsonReaders::real(line, "conversion_factor");
                row.unitId = unit && units.contains(*unit) ? std::optional(units.value(*unit)) : std::nullopt;
                row.unitQuantity = JsonReaders::real(line, "unit_quantity").value_or(quantity);
                row.conversionFactor = factor && *factor > 0 && *factor != 1 ? factor : std::nullopt;
                return row;
            },
            .linesOf = [](const QString &orderId) { return orderItems().orderId.equals(orderId); },
            .idOf = &orderIdOf,
            .link =
                [candidates](const Json &item, const OrdersCompanion &columns) {
                    return candidates->take(Money::fromDouble(columns.orderAmount.value()),
                                            [&item] { return createdAtOf(item); });
                },
            .onInsert = [](const Json &item, OrdersCompanion &columns) { columns.createdAt = createdAtOf(item); },
            .keepsStoredLines = true,
            .looksUpPageIds = true});
    co_await std::move(pulling);
}
