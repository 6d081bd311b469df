/*
 * Brings the server's purchase orders and goods received notes onto the device, replacing the
 * server's ids of suppliers, products, units and orders with local ones. The id maps therefore
 * have to be filled before any row is read, and a note finds its order only if that order is
 * already stored. Orders go through the shared document pull, which gets its mapping as lambdas.
 * Notes are handled step by step here: fetch, plan the headers, gather the lines, write everything
 * together, and only then record the time for the next request.
 */
#include "features/purchase/data/purchase_order_pulls.h"

#include "core/api/http_error.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/goods_received_notes_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/units_table.h"
#include "core/documents/document_pull.h"
#include "core/sync/sync_logging.h"
#include "features/purchase/data/purchase_order_kind.h"

#include <cmath>

using Json = nlohmann::ordered_json;

namespace {

// Both the reading of the last pull's time and its recording use this key, so they must stay the
// same.
const QString grnTimeKey = QStringLiteral("goods_received_notes");

const Json &firstPresent(const Json &item, std::initializer_list<std::string_view> keys)
{
    // A null member is passed over like a missing one, but an empty array counts as found: with
    // "items": [] a filled "details" is not looked at. The result refers into `item`, which has to
    // outlive it.
    for (std::string_view key : keys) {
        const Json &found = JsonReaders::member(item, key);
        if (!found.is_null())
            return found;
    }
    return JsonReaders::member(item, std::string_view());
}

// The member's text form looked up in `map`; empty when absent or unknown.
QString localOf(const ServerIdMap &map, const Json &value)
{
    // An unknown id raises no error, so a caller that must not store an empty id has to test for
    // it, as the line's unit does.
    return value.is_null() ? QString() : map.value(JsonReaders::textForm(value));
}

QDateTime dateOf(const Json &item, std::string_view key, std::string_view fallbackKey, const QDateTime &otherwise)
{
    // The first key that is present decides alone: when "date" is there but unreadable the result
    // is `otherwise`, even if "created_at" holds a good date.
    for (std::string_view name : {key, fallbackKey}) {
        const Json &value = JsonReaders::member(item, name);
        if (!value.is_null())
            return JsonReaders::parseDate(value).value_or(otherwise);
    }
    return otherwise;
}

// A whole quantity of a note's line: a JSON number truncated toward zero, 0 when absent.
qint64 wholeQuantity(const Json &line, std::string_view key)
{
    const Json &value = JsonReaders::member(line, key);
    if (value.is_null())
        return 0;
    // A quantity sent as text, such as "5", is refused too. The exception leaves the whole pull,
    // so the time is not recorded and the next pull asks for the same span again.
    if (!value.is_number())
        throw PullFailure::unreadablePage(purchaseorders::grnListPath, 1);
    return qint64(std::trunc(value.get<double>()));
}

} // namespace

QCoro::Task<> pullPurchaseOrders(DataSyncService &service)
{
    // These fill the service's maps, so they have to finish before the copies below are taken; a
    // supplier, product or unit missing from them ends up without a link.
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_await pull::fillMap(service, ProductsTable::instance(), false);
    co_await pull::fillMap(service, UnitsTable::instance(), false);
    const ServerIdMap contacts = service.maps().of(ContactsSchema::name);
    const ServerIdMap products = service.maps().of(ProductsSchema::name);
    const ServerIdMap units = service.maps().of(UnitsSchema::name);
    co_await pull::pullDocuments(
        service,
        pull::DocumentPull<PurchaseOrdersTable, PurchaseOrderItemsTable>{
            .header = &PurchaseOrdersTable::instance(),
            .lines = &PurchaseOrderItemsTable::instance(),
            .path = purchaseorders::listPath,
            .listKey = "purchase_orders",
            .linesIn = [](const Json &item) -> const Json & {
                // The lambda's reference return type matters: without it the lines would be copied
                // out of the answer.
                return firstPresent(item, {"purchase_order_items", "items", "details"});
            },
            .timeKey = QStringLiteral("purchase_orders"),
            .columns = [contacts](const Json &item, const QString &serverId,
                                  const QDateTime &now) -> std::optional<PurchaseOrdersCompanion> {
                PurchaseOrdersCompanion row;
                // Falls back step by step, so an order sent with neither number is shown by its
                // server id.
                row.poNumber = JsonReaders::str(item, "po_number")
                                   .value_or(JsonReaders::str(item, "reference_no").value_or(serverId));
                const Json &supplier = JsonReaders::member(item, "supplier");
                // The nested supplier wins once it has an id, even one the device doesn't know;
                // "supplier_id" is read only when that id is missing.
                row.supplierId = supplier.is_object() && !JsonReaders::member(supplier, "id").is_null()
                    ? localOf(contacts, JsonReaders::member(supplier, "id"))
                    : localOf(contacts, JsonReaders::member(item, "supplier_id"));
                // Kept as the server words it, which is how "sent" and "partial" reach the device
                // although no transition here leads to them.
                row.status = JsonReaders::str(item, "status").value_or(purchaseorders::draft);
                // A missing state is stored as "no", which leaves the order open to invoicing; see
                // purchaseorders::invoiceable.
                row.invoiceStatus = JsonReaders::str(item, "invoice_status").value_or(QStringLiteral("no"));
                row.notes = JsonReaders::str(item, "notes");
                row.totalAmount =
                    JsonReaders::real(item, "total").value_or(JsonReaders::real(item, "total_amount").value_or(0.0));
                row.date = dateOf(item, "date", "created_at", now);
                return row;
            },
            .lineColumns = [products, units](const Json &line,
                                             const QString &headerId) -> std::optional<PurchaseOrderItemsCompanion> {
                if (!line.is_object())
                    return std::nullopt;
                PurchaseOrderItemsCompanion row;
                row.purchaseOrderId = headerId;
                row.productId = localOf(products, JsonReaders::member(line, "product_id"));
                const double quantity = JsonReaders::real(line, "quantity").value_or(1.0);
                const double unitPrice = JsonReaders::real(line, "unit_price").value_or(0.0);
                row.quantity = quantity;
                row.unitPrice = unitPrice;
                row.tax = JsonReaders::real(line, "tax").value_or(0.0);
                row.discount = JsonReaders::real(line, "discount").value_or(0.0);
                // The fallback leaves out tax and discount: 3 at 4.5 gives 13.5 whatever the
                // line's tax is.
                row.total = JsonReaders::real(line, "total").value_or(quantity * unitPrice);
                row.receivedQuantity = JsonReaders::real(line, "received_quantity").value_or(0.0);
                row.qtyInvoiced = JsonReaders::real(line, "qty_invoiced").value_or(0.0);
                // A line bought in another unit (boxes of 12) keeps its unit and factor: its
                // receipt on this device raises the stock by the pieces, as on the device that
                // wrote it.
                const QString unit = localOf(units, JsonReaders::member(line, "unit_id"));
                if (!unit.isEmpty())
                    row.unitId = unit;
                const std::optional<double> factor = JsonReaders::real(line, "conversion_factor");
                // A factor of zero or below counts as none, and then the line's "unit_quantity" is
                // ignored as well. With quantity 2, factor 12 and no "unit_quantity", 24 is
                // stored, the figure a later receipt adds to the stock.
                if (factor && *factor > 0) {
                    row.conversionFactor = *factor;
                    row.unitQuantity = JsonReaders::real(line, "unit_quantity").value_or(quantity * *factor);
                }
                return row;
            },
            .linesOf =
                [](const QString &headerId) {
                    return PurchaseOrderItemsTable::instance().purchaseOrderId.equals(headerId);
                },
            .keepsStoredLines = true});
}

// One request of at most 200 notes, all written in one transaction; never pruned. A lost
// connection ends it quietly, so the full pull goes on.
QCoro::Task<> pullGoodsReceivedNotes(DataSyncService &service)
{
    const GoodsReceivedNotesTable &notes = GoodsReceivedNotesTable::instance();
    const std::optional<QString> since = service.syncTimes().get(grnTimeKey);
    // Taken before the request, so a note changed on the server while this pull runs still falls
    // within the next one.
    const QDateTime startedAt = service.clock().now();
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_await pull::fillMap(service, ProductsTable::instance(), false);
    ServerIdMap orders;
    co_await pull::fillMap(service, PurchaseOrdersTable::instance(), orders, true);
    ServerIdMap known;
    // Tells the plan which notes are already stored, and so which rows are updates and which are
    // inserts.
    co_await pull::fillMap(service, notes, known, true);

    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> request =
            service.fetch(purchaseorders::grnListPath, DataSyncService::listQuery(200, 1, since));
        response = co_await std::move(request);
    } catch (const HttpError &error) {
        // Leaves without recording the time, so the next pull repeats the same request.
        qCInfo(lcDataSync).noquote() << "DataSync: GRN sync failed:" << QString::fromUtf8(error.what());
        co_return;
    }
    if (!response.body.is_object())
        co_return;
    std::optional<QList<const Json *>> items = JsonReaders::listOf(response.body, "data");
    if (!items)
        items = JsonReaders::extractList(response.body, "grns");
    // An empty list writes nothing but still goes on to record the time below.
    if (items && !items->isEmpty()) {
        const QDateTime now = service.clock().now();
        const ServerIdMap contacts = service.maps().of(ContactsSchema::name);
        const ServerIdMap products = service.maps().of(ProductsSchema::name);
        pull::UpsertPlan<GoodsReceivedNotesCompanion> plan = pull::planUpserts<GoodsReceivedNotesCompanion>(
            *items, known, now, [&](const Json &item, const QString &serverId) {
                GoodsReceivedNotesCompanion row;
                row.grnNumber = JsonReaders::str(item, "grn_number").value_or(serverId);
                row.status = JsonReaders::str(item, "status").value_or(purchaseorders::draft);
                row.notes = JsonReaders::str(item, "notes");
                row.purchaseOrderId = localOf(orders, JsonReaders::member(item, "purchase_order_id"));
                row.supplierId = localOf(contacts, JsonReaders::member(item, "supplier_id"));
                row.receivedDate = dateOf(item, "received_date", "created_at", now);
                row.updatedAt = now;
                return std::optional<GoodsReceivedNotesCompanion>(row);
            });
        // Lines of the notes new to the device, read before the write so a bad quantity
        // stores nothing of the answer.
        QList<QList<GoodsReceivedNoteItemsCompanion>> lines;
        QHash<QString, const Json *> byServerId;
        for (const Json *item : *items) {
            // The first of several entries with the same id is kept. The pointers lead into
            // response.body, which must stay unchanged while they are in use.
            if (const std::optional<QString> serverId = pull::serverIdOf(*item);
                serverId && !byServerId.contains(*serverId))
                byServerId.insert(*serverId, item);
        }
        QSet<QString> inserted;
        for (const pull::UpsertRow<GoodsReceivedNotesCompanion> &row : plan.rows) {
            QList<GoodsReceivedNoteItemsCompanion> rowLines;
            // Only a new note gets lines, and only once if it is listed twice; a note already
            // stored keeps the lines it has.
            if (row.insert && !inserted.contains(row.serverId)) {
                inserted.insert(row.serverId);
                const Json &listed = firstPresent(*byServerId.value(row.serverId), {"items", "grn_items"});
                // Anything but an array is read as no lines.
                for (const Json &line : listed.is_array() ? listed : Json::array()) {
                    if (!line.is_object())
                        continue;
                    GoodsReceivedNoteItemsCompanion columns;
                    columns.id = newId();
                    columns.goodsReceivedNoteId = row.localId;
                    columns.productId = localOf(products, JsonReaders::member(line, "product_id"));
                    columns.quantityReceived = wholeQuantity(line, "quantity_received");
                    columns.quantityRejected = wholeQuantity(line, "quantity_rejected");
                    columns.batchNumber = JsonReaders::str(line, "batch_number");
                    const Json &expiry = JsonReaders::member(line, "expiry_date");
                    columns.expiryDate = expiry.is_null() ? std::nullopt : JsonReaders::parseDate(expiry);
                    rowLines.append(columns);
                }
            }
            // Added for updates too, as an empty list, because the write below pairs lines[i] with
            // rows[i].
            lines.append(rowLines);
        }
        // Rows and lines are captured by value, so the transaction owns what it writes. Each
        // header goes in before its lines, which refer to its local id.
        QCoro::Task<> write =
            service.database().transaction([rows = plan.rows, lines, &notes](db::Connection &connection) {
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    pull::writeUpsert(connection, notes, rows[i]);
                    for (const GoodsReceivedNoteItemsCompanion &line : lines[i])
                        connection.into(GoodsReceivedNoteItemsTable::instance()).insert(line);
                }
            });
        co_await std::move(write);
    }
    // Reached only after the write has succeeded. A pull from 10:00 to 10:05 records 10:00, so a
    // change made at 10:02 is asked for next time; receiving a note again merely updates it.
    service.syncTimes().touchStartedAt(grnTimeKey, startedAt);
    qCDebug(lcDataSync).noquote().nospace()
        << "DataSync: synced " << (items ? items->size() : 0) << " GRNs (delta=" << (since ? "true" : "false") << ")";
}
