/*
 * Stores service items as rows of the products table and queues the request that tells the server
 * about each change. Every write runs in one transaction, which changes the row first and then
 * builds a payload and hands it to the sync queue on the same connection, so neither is kept
 * without the other. Create and update share writeFields, so their common fields cannot drift
 * apart. Reads skip the queue and filter on the product type, which keeps goods out of the
 * results.
 */
#include "features/service_items/data/service_item_repository.h"

#include "core/db/tables/categories_table.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <QUuid>

namespace {

constexpr queuedrecord::Route createRoute{"create", "/product/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/product/update", "PUT"};
// After the creations and updates that wait with it.
constexpr queuedrecord::Route deleteRoute{"delete", "/product/delete", "DELETE", 2};

// Used for both the stored row and the payload, so the two agree on how a discount is counted.
const QString percent = QStringLiteral("percent");

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// "name" to "discount", as create and update both send them; the update leaves out the
// quantity.
void writeFields(PayloadWriter &payload, const ServiceItemInput &input, bool withQuantity)
{
    // The keys are the server's field names. The product code and Arabic name go out exactly as
    // given, since trimming is left to the caller.
    payload.text("name", input.name)
        .text("name_ar", input.nameAr)
        .text("product_code", input.code)
        .number("selling_price", input.sellingPrice)
        .integer("purchase_price", 0);
    if (withQuantity)
        payload.integer("quantity", 0);
    payload.number("tax", input.tax).number("discount", input.discount).text("discount_type", percent);
    payload.text("item_type", ServiceItemRepository::productType);
}

} // namespace

ServiceItemRepository::ServiceItemRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QCoro::Task<QString> ServiceItemRepository::create(ServiceItemInput input)
{
    // The lambda captures the queue, the clock and the input instead of `this`, so its work does
    // not reach back into the repository. The queue is held by plain pointer and must still exist
    // when the transaction runs.
    return m_database.transaction([queue = &m_queue, clock = m_clock,
                                   input = std::move(input)](db::Connection &connection) {
        // The id is made here, not by the server, so the item can be stored, opened and queued
        // while offline. Both the row and the queue entry carry this same id.
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Read once, so a new row has equal creation and update times.
        const QDateTime now = clock->now();
        connection.into(products())
            .insert(ProductsCompanion::insert({.id = id,
                                               .name = input.name,
                                               .nameAr = input.nameAr,
                                               .code = input.code,
                                               .sellingPrice = input.sellingPrice,
                                               .purchasePrice = 0.0,
                                               .quantity = 0.0,
                                               .tax = input.tax,
                                               .discount = input.discount,
                                               .discountType = percent,
                                               .productType = productType,
                                               .createdAt = now,
                                               .updatedAt = now}));
        // The payload is built from the input, not from the stored row, because the description it
        // must carry has no place in that row.
        PayloadWriter payload;
        writeFields(payload, input, true);
        payload.text("unit_type", productType).text("category_id", std::nullopt).text("description", input.description);
        queuedrecord::enqueue(*queue, connection, entityType, id, createRoute, payload.toText());
        return id;
    });
}

QCoro::Task<> ServiceItemRepository::update(QString id, ServiceItemInput input)
{
    return m_database.transaction([queue = &m_queue, clock = m_clock, id = std::move(id),
                                   input = std::move(input)](db::Connection &connection) {
        // Only the columns that an edit may change are set. The category, the quantity and the
        // creation time are left unnamed, so the stored values stay.
        ProductsCompanion row;
        row.name = input.name;
        row.nameAr = input.nameAr;
        row.code = input.code;
        row.sellingPrice = input.sellingPrice;
        row.tax = input.tax;
        row.discount = input.discount;
        row.discountType = percent;
        // The edit exists only locally at this point, so the row no longer counts as matching the
        // server.
        row.synced = false;
        row.updatedAt = clock->now();
        connection.updateRow(products(), id, row);
        // Read back inside the transaction because the input holds neither the server's id nor the
        // category. Without a matching row this is empty, and payloadId still gets the local id to
        // work with.
        const std::optional<Product> stored = queuedrecord::rowById(connection, products(), id);
        PayloadWriter payload;
        payload.text("id", queuedrecord::payloadId(stored, id));
        writeFields(payload, input, false);
        // The form shows neither a category nor the description (which is never stored): an
        // edit sends the stored category and leaves the description out unless one was typed,
        // so neither is cleared on the server.
        const std::optional<QString> category = stored ? stored->categoryId : std::nullopt;
        // The stored category id is passed through payloadId with the categories table, as the
        // product's own id is above; an item without a category passes on the empty value.
        payload.text("category_id",
                     category ? queuedrecord::payloadId(connection, CategoriesTable::instance(), *category) : category);
        if (input.description)
            payload.text("description", input.description);
        queuedrecord::enqueue(*queue, connection, entityType, id, updateRoute, payload.toText());
    });
}

QCoro::Task<> ServiceItemRepository::deleteServiceItem(QString id)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        // Read before the row is deactivated, so the choice below rests on the item as it stood.
        // When no row has this id, neither branch queues a DELETE.
        const auto row = connection.select(products()).where(products().id.equals(id)).getSingleOrNull();
        const QString held = queuedrecord::deactivate(connection, products(), id);
        // With a server id known, the DELETE can name it at once, and any queued creation is not
        // looked at. What deactivate returned is handed on with the queue entry.
        if (row && row->serverId) {
            queuedrecord::enqueue(*queue, connection, entityType, id, deleteRoute,
                                  queuedrecord::idPayload(*row->serverId), held);
            return;
        }
        // A push sending its creation right now will bring a server id: the DELETE names the
        // local id, which the push replaces once that id is stored.
        if (row && queue->withdrawUnsentCreate(connection, entityType, id) == SyncQueueDao::UnsentCreate::BeingSent)
            queuedrecord::enqueue(*queue, connection, entityType, id, deleteRoute, queuedrecord::idPayload(id), held);
    });
}

QCoro::Task<std::optional<Product>> ServiceItemRepository::getById(QString id)
{
    return m_database.select(products())
        .where(products().id.equals(id) && products().productType.equals(productType))
        .getSingleOrNull();
}

db::SelectStatement<ProductsTable, AppDatabase> ServiceItemRepository::selectAll(const std::optional<QString> &search)
{
    // The statement is built but not run here; the caller gets it and decides when to run it.
    auto select = m_database.select(products());
    select.where(products().productType.equals(productType) && products().active.equals(true));
    // This narrows the first condition instead of replacing it: an item must still be an active
    // service item, and then match in at least one of the three columns.
    if (search && !search->isEmpty())
        select.where(products().name.contains(*search) || products().nameAr.contains(*search)
                     || products().code.contains(*search));
    select.orderBy({products().createdAt.desc()});
    return select;
}
