#include "features/stock/data/stock_sync.h"

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/db/waiting_effects.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_push_protocol.h"
#include "features/stock/data/stock_repository.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The product quantity the answer reports: `new_quantity`, else `quantity`, else
// `product.quantity`; none unless the first present one is a number.
std::optional<double> stockQuantity(const Json &answer)
{
    const Json *quantity = SyncPushProtocol::firstPresent(answer, {"new_quantity", "quantity"});
    if (!quantity) {
        const Json *product = SyncPushProtocol::firstPresent(answer, {"product"});
        quantity = product ? SyncPushProtocol::firstPresent(*product, {"quantity"}) : nullptr;
    }
    if (!quantity || !quantity->is_number())
        return std::nullopt;
    return quantity->get<double>();
}

SyncedEntity::AnswerWrite takeStock(const QString &productId, const Json &answer)
{
    const std::optional<double> quantity = stockQuantity(answer);
    if (!quantity)
        return {};
    qCInfo(lcSyncEngine).noquote() << "SyncEngine: stock corrected to" << *quantity << "for" << productId;
    return [productId, quantity = *quantity](db::Connection &connection, const QDateTime &now) {
        writeStockQuantity(connection, productId, quantity, now);
    };
}

// A refused adjustment withdrawn: its change of the quantity taken back (the payload the
// device wrote; one it cannot read takes nothing back, and the next pull brings the server's).
void takeBackAdjustment(db::Connection &connection, const QString &productId, const QString &payload)
{
    const Json adjustment = Json::parse(payload.toStdString(), nullptr, false);
    const Json *delta =
        adjustment.is_object() ? SyncPushProtocol::firstPresent(adjustment, {"quantity_delta"}) : nullptr;
    if (!delta || !delta->is_number())
        return;
    const ProductsTable &products = ProductsTable::instance();
    const auto product = connection.select(products).where(products.id.equals(productId)).getSingleOrNull();
    if (!product)
        return;
    ProductsCompanion stock;
    stock.quantity = product->quantity - delta->get<double>();
    connection.updateRow(products, productId, stock);
}

} // namespace

SyncedEntity stockAdjustmentSync()
{
    return {.name = StockRepository::entityType,
            .labelEn = QStringLiteral("Stock Adjustment"),
            .labelAr = QStringLiteral("تعديل مخزون"),
            .icon = QStringLiteral("chart"),
            .writeBack = {.table = ProductsSchema::name},
            .takesBack = &takeBackAdjustment,
            .answerWrite = &takeStock};
}

void writeStockQuantity(db::Connection &connection, const QString &productId, double quantity,
                        const QDateTime &syncedAt)
{
    const ProductsTable &products = ProductsTable::instance();
    ProductsCompanion stock;
    stock.quantity = quantity;
    stock.lastSynced = syncedAt;
    connection.update(products).where(products.id.equals(productId)).write(stock);
    // The server's stock, as a pull writes it: other changes of the product still waiting
    // stay on top of it.
    waitingeffects::onServer(connection, ProductsSchema::name, {{productId, quantity}});
}
