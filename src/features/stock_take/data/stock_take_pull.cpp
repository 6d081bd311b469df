/*
 * Fetches the server's stock takes and hands them to the shared document pull, supplying only what
 * is particular to them: how a header and a line become columns, and how a line finds its row on
 * the device. The product map is filled first, since lineColumns needs it to turn server product
 * ids into local ones. A line is matched by product within its take, and mergedColumns then trims
 * what an existing row receives.
 */
#include "features/stock_take/data/stock_take_pull.h"

#include "core/api/http_error.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/stock_takes_table.h"
#include "core/documents/document_pull.h"
#include "core/sync/sync_logging.h"
#include "features/stock_take/data/stock_take_kind.h"

using Json = nlohmann::ordered_json;

namespace {

std::optional<StockTakesCompanion> headerColumns(const Json &item, const QString &serverId, const QDateTime &now)
{
    StockTakesCompanion row;
    // Empty texts are skipped, so a take listed without a usable reference shows its server id
    // instead.
    row.reference =
        pull::firstText(item, {"reference_number", "reference"}, pull::EmptyText::Skipped).value_or(serverId);
    row.status = JsonReaders::str(item, "status").value_or(stocktakekind::inProgress);
    row.scopeType = JsonReaders::str(item, "scope_type").value_or(QStringLiteral("full"));
    row.scopeValue = JsonReaders::str(item, "scope_value");
    row.notes = JsonReaders::str(item, "notes");
    QDateTime date = now;
    // The start wins over the creation time. The first key that is not null decides: if its value
    // does not parse, the date is `now` and the next key is not tried.
    for (std::string_view key : {"started_at", "created_at"}) {
        const Json &value = JsonReaders::member(item, key);
        if (!value.is_null()) {
            date = JsonReaders::parseDate(value).value_or(now);
            break;
        }
    }
    row.date = date;
    return row;
}

// A line's product: the device's product of that server id, else the server's id as it
// came (found again by that value next time); empty when the line names none.
StockTakeItemsCompanion lineColumns(const ServerIdMap &products, const Json &line, const QString &takeId)
{
    StockTakeItemsCompanion row;
    row.stockTakeId = takeId;
    const Json &product = JsonReaders::member(line, "product_id");
    const QString productId = product.is_null() ? QString() : JsonReaders::textForm(product);
    // The fallback keeps the server's id in the local id column, so a later pull gives the same
    // value and finds the same row, as long as the product is still not mapped.
    row.productId = products.value(productId, productId);
    const Json &named = JsonReaders::member(line, "product");
    std::optional<QString> name = named.is_object() ? JsonReaders::str(named, "name") : std::nullopt;
    // The nested product's name comes first; the line's own fields serve when it is missing or
    // empty.
    if (!name || name->isEmpty())
        name = pull::firstText(line, {"product_name", "name"}, pull::EmptyText::Skipped);
    row.productName = name.value_or(QString());
    const double system = JsonReaders::real(line, "system_quantity").value_or(0.0);
    // The count arrives as "physical_quantity", the name updateItemCount also sends, while
    // creation and completion bodies call it "counted_quantity".
    const double counted = JsonReaders::real(line, "physical_quantity").value_or(0.0);
    row.systemQuantity = system;
    row.countedQuantity = counted;
    // A variance the server leaves out is counted minus system: 7 counted against 10 gives -3, a
    // shortage.
    row.variance = JsonReaders::real(line, "variance").value_or(counted - system);
    row.synced = true;
    return row;
}

} // namespace

QCoro::Task<> pullStockTakes(DataSyncService &service)
{
    // Has to finish before the map is copied below; a product missing from the copy would leave
    // its lines under the server's id.
    co_await pull::fillMap(service, ProductsTable::instance(), false);
    const ServerIdMap products = service.maps().of(ProductsSchema::name);
    try {
        co_await pull::pullDocuments(
            service,
            pull::DocumentPull<StockTakesTable, StockTakeItemsTable>{
                .header = &StockTakesTable::instance(),
                .lines = &StockTakeItemsTable::instance(),
                .path = QStringLiteral("/stock-take/list"),
                .listKey = "stock_takes",
                .timeKey = QStringLiteral("stock_takes"),
                .columns = headerColumns,
                .lineColumns = [products](const Json &line,
                                          const QString &takeId) -> std::optional<StockTakeItemsCompanion> {
                    // An entry that is not an object has no members to read, so it yields no
                    // columns.
                    if (!line.is_object())
                        return std::nullopt;
                    return lineColumns(products, line, takeId);
                },
                .linesOf =
                    [](const QString &takeId) { return StockTakeItemsTable::instance().stockTakeId.equals(takeId); },
                .sameLine =
                    [](const StockTakeItemsCompanion &line) {
                        return StockTakeItemsTable::instance().productId.equals(line.productId.value());
                    },
                // A line listed without a name keeps the one it has.
                .mergedColumns =
                    [](StockTakeItemsCompanion line) {
                        // The row was matched by these two values, so they are left unset and the
                        // update touches only the quantities, the variance, the synced flag and a
                        // name that is not empty.
                        line.stockTakeId = {};
                        line.productId = {};
                        if (line.productName.value().isEmpty())
                            line.productName = {};
                        return line;
                    },
                .onePage = true,
                .noun = QStringLiteral("stock takes")});
    } catch (const HttpError &error) {
        // Only HTTP errors end here; any other exception reaches the caller.
        qCInfo(lcDataSync).noquote() << "DataSync: stock takes sync failed:" << QString::fromUtf8(error.what());
    }
}
