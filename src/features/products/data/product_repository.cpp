#include "features/products/data/product_repository.h"

#include "core/db/product_search.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/waiting_effects.h"
#include "core/providers/record_presence.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <QUuid>
#include <nlohmann/json.hpp>

using db::OrderingTerm;

namespace {

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// What a payload says of a product's category, brand and unit: each row's server id
// once it has one at the moment of queuing, else the local id; and the unit's name.
struct References
{
    std::optional<QString> category;
    std::optional<QString> brand;
    std::optional<QString> unit;
    QString unitType;
};

using queuedrecord::payloadId;
using queuedrecord::rowById;

template <typename Tbl>
std::optional<QString> reference(db::Connection &connection, const Tbl &table, const std::optional<QString> &localId)
{
    if (!localId)
        return std::nullopt;
    const auto row = rowById(connection, table, *localId);
    return row && row->serverId ? row->serverId : localId;
}

// The unit's name, "piece" without a unit or when its row is missing.
QString unitType(db::Connection &connection, const std::optional<QString> &unitId)
{
    const QString piece = QStringLiteral("piece");
    if (!unitId)
        return piece;
    const auto unit = rowById(connection, UnitsTable::instance(), *unitId);
    return unit ? unit->name : piece;
}

References references(db::Connection &connection, const std::optional<QString> &categoryId,
                      const std::optional<QString> &brandId, const std::optional<QString> &unitId,
                      const std::optional<QString> &unitForType)
{
    return {reference(connection, CategoriesTable::instance(), categoryId),
            reference(connection, BrandsTable::instance(), brandId),
            reference(connection, UnitsTable::instance(), unitId), unitType(connection, unitForType)};
}

// The product's fields as create and update both send them; absent values go as null.
struct PayloadFields
{
    std::optional<QString> name;
    std::optional<QString> nameAr;
    std::optional<QString> code;
    std::optional<double> sellingPrice;
    std::optional<double> purchasePrice;
    std::optional<double> quantity;
    std::optional<double> tax;
    std::optional<double> discount;
    std::optional<QString> discountType;
    References references;
    std::optional<qint64> reorderLevel;
    std::optional<QDateTime> expiryDate;
    std::optional<qint64> expiryAlertDays;
    std::optional<bool> multiUnitEnabled;
};

template <typename T> std::optional<T> optionalOf(const T &value)
{
    return value;
}

template <typename T> std::optional<T> optionalOf(const std::optional<T> &value)
{
    return value;
}

// What a NewProduct, a ProductUpdate or a stored Product says, by the members they name alike.
template <typename Source> PayloadFields payloadFields(const Source &source, References references)
{
    return {
        .name = optionalOf(source.name),
        .nameAr = optionalOf(source.nameAr),
        .code = optionalOf(source.code),
        .sellingPrice = source.sellingPrice,
        .purchasePrice = source.purchasePrice,
        .quantity = source.quantity,
        .tax = source.tax,
        .discount = optionalOf(source.discount),
        .discountType = optionalOf(source.discountType),
        .references = std::move(references),
        .reorderLevel = optionalOf(source.reorderLevel),
        .expiryDate = optionalOf(source.expiryDate),
        .expiryAlertDays = optionalOf(source.expiryAlertDays),
        .multiUnitEnabled = optionalOf(source.multiUnitEnabled),
    };
}

// "name" to "unit_value".
void writeDescription(PayloadWriter &payload, const PayloadFields &fields)
{
    payload.text("name", fields.name)
        .text("name_ar", fields.nameAr)
        .text("product_code", fields.code.value_or(QString()))
        .text("code", fields.code)
        .number("selling_price", fields.sellingPrice)
        .number("purchase_price", fields.purchasePrice);
    // Left out of an update that does not set the stock (ProductUpdate).
    if (fields.quantity)
        payload.number("quantity", fields.quantity);
    payload.number("tax", fields.tax)
        .number("discount", fields.discount)
        .text("discount_type", fields.discountType)
        .text("category_id", fields.references.category)
        .text("brand_id", fields.references.brand)
        .text("unit_id", fields.references.unit)
        .text("unit_type", fields.references.unitType)
        .integer("unit_value", 1);
}

// "reorder_level" to "multi_unit_enabled".
void writeStockRules(PayloadWriter &payload, const PayloadFields &fields)
{
    payload.integer("reorder_level", fields.reorderLevel)
        .date("expiry_date", fields.expiryDate)
        .integer("expiry_alert_days", fields.expiryAlertDays)
        .boolean("multi_unit_enabled", fields.multiUnitEnabled);
}

constexpr queuedrecord::Route createRoute{"create", "/product/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/product/update", "POST"};
constexpr queuedrecord::Route deleteRoute{"delete", "/product/delete", "DELETE"};

void enqueue(SyncQueueDao &queue, db::Connection &connection, const QString &id, const queuedrecord::Route &route,
             const PayloadWriter &payload)
{
    queuedrecord::enqueue(queue, connection, ProductRepository::entityType, id, route, payload.toText());
}

bool isGiven(const std::optional<QString> &search)
{
    return search && !search->isEmpty();
}

// How a read finds its rows. Without a search the index on the sort gives the page. Every
// sort has an (active, …) index, which a search walks, testing each product as it goes, and
// stops once the page is full, when many products hold the text; else it reads the trigram
// index's candidates, or scans a text too short for it (productsearch). A category's read
// walks no such index (its own index serves) and its order reaches none.
bool walksOrder(bool ofCategory)
{
    return !ofCategory;
}

std::optional<productsearch::Search> searchOf(const std::optional<QString> &text, bool ofCategory)
{
    using productsearch::Walk;
    if (!isGiven(text))
        return std::nullopt;
    return productsearch::containing(*text, walksOrder(ofCategory) ? Walk::WhenCommon : Walk::Never);
}

template <typename T> db::Expression<T> searchedBy(const db::Expression<T> &column, bool scanning)
{
    return scanning ? column.unindexed() : column;
}

// Products of one price, time or name follow the order they were stored in, read the way
// the sort goes: one order for every read of the list (its pages, and the places a watched
// list finds for a changed row). The rowid is in every index, so an index on the sort
// serves the whole order, ties included, and a page can continue from its last row.
QList<OrderingTerm> pageOrder(ProductSort sort, bool scanning)
{
    const auto rowid = products().rowid();
    switch (sort) {
    case ProductSort::PriceAsc:
        return {searchedBy<double>(products().sellingPrice, scanning).asc(), rowid.asc()};
    case ProductSort::PriceDesc:
        return {searchedBy<double>(products().sellingPrice, scanning).desc(), rowid.desc()};
    case ProductSort::Newest:
        return {searchedBy<QDateTime>(products().createdAt, scanning).desc(), rowid.desc()};
    case ProductSort::NameAsc:
        break;
    }
    return {searchedBy<QString>(products().name, scanning).asc(), rowid.asc()};
}

} // namespace

ProductRepository::ProductRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QString ProductRepository::create(db::Connection &connection, const NewProduct &product) const
{
    return create(connection, m_queue, *m_clock, product);
}

QString ProductRepository::create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                                  const NewProduct &product)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime now = clock.now();
    connection.into(products())
        .insert(ProductsCompanion::insert({
            .id = id,
            .name = product.name,
            .nameAr = product.nameAr,
            .code = product.code,
            .sellingPrice = product.sellingPrice,
            .purchasePrice = product.purchasePrice,
            .quantity = product.quantity,
            .tax = product.tax,
            .discount = product.discount,
            .discountType = product.discountType,
            .categoryId = product.categoryId,
            .brandId = product.brandId,
            .unitId = product.unitId,
            .reorderLevel = product.reorderLevel,
            .expiryDate = product.expiryDate,
            .expiryAlertDays = product.expiryAlertDays,
            .multiUnitEnabled = product.multiUnitEnabled,
            .createdAt = now,
            .updatedAt = now,
        }));

    const PayloadFields fields = payloadFields(
        product, references(connection, product.categoryId, product.brandId, product.unitId, product.unitId));
    PayloadWriter payload;
    payload.text("local_id", id);
    writeDescription(payload, fields);
    payload.text("supplier_id", std::nullopt);
    writeStockRules(payload, fields);
    enqueue(queue, connection, id, createRoute, payload);
    return id;
}

QCoro::Task<QString> ProductRepository::create(NewProduct product)
{
    return m_database.transaction(
        [queue = &m_queue, clock = m_clock, product = std::move(product)](db::Connection &connection) {
            return create(connection, *queue, *clock, product);
        });
}

void ProductRepository::update(db::Connection &connection, const QString &id, const ProductUpdate &changes) const
{
    update(connection, m_queue, *m_clock, id, changes);
}

void ProductRepository::update(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &id,
                               const ProductUpdate &changes)
{
    const std::optional<Product> before = rowById(connection, products(), id);
    const bool setsStock = changes.quantity && !(before && before->quantity == *changes.quantity);
    ProductsCompanion row;
    row.purchasePrice = changes.purchasePrice;
    if (setsStock)
        row.quantity = *changes.quantity;
    row.sellingPrice = changes.sellingPrice;
    row.tax = changes.tax;
    const auto writeGiven = [](auto &member, const auto &value) {
        if (value)
            member = *value;
    };
    writeGiven(row.name, changes.name);
    writeGiven(row.nameAr, changes.nameAr);
    writeGiven(row.code, changes.code);
    writeGiven(row.discount, changes.discount);
    writeGiven(row.discountType, changes.discountType);
    writeGiven(row.categoryId, changes.categoryId);
    writeGiven(row.brandId, changes.brandId);
    writeGiven(row.unitId, changes.unitId);
    writeGiven(row.reorderLevel, changes.reorderLevel);
    writeGiven(row.expiryDate, changes.expiryDate);
    if (!changes.expiryDate && changes.clearExpiryDate)
        row.expiryDate = std::nullopt;
    writeGiven(row.expiryAlertDays, changes.expiryAlertDays);
    writeGiven(row.multiUnitEnabled, changes.multiUnitEnabled);
    row.synced = false;
    row.updatedAt = clock.now();
    connection.updateRow(products(), id, row);
    // The server sets the stock to what was typed once the edit lands: until then too.
    if (setsStock)
        waitingeffects::setsOutright(connection, ProductsSchema::name, id);

    // The payload says what this edit changed, as read after the write: a field it left as
    // it was stays out (another device may have changed it on the server meanwhile, and the
    // server keeps what a body leaves out), a cleared expiry date goes as null, the stock only
    // when this update sets it; an id that matches no row sends what was given.
    const std::optional<Product> stored = rowById(connection, products(), id);
    const auto described = [&connection](const auto &source, bool withStock) {
        PayloadWriter written;
        PayloadFields fields = payloadFields(
            source, references(connection, source.categoryId, source.brandId, source.unitId, source.unitId));
        if (!withStock)
            fields.quantity = std::nullopt;
        writeDescription(written, fields);
        writeStockRules(written, fields);
        return written.toJson();
    };
    const nlohmann::ordered_json was = before ? described(*before, false) : nlohmann::ordered_json::object();
    PayloadWriter payload;
    payload.text("id", payloadId(stored, id));
    const nlohmann::ordered_json now = stored ? described(*stored, setsStock) : described(changes, setsStock);
    for (const auto &[key, value] : now.items()) {
        if (!stored || !was.contains(key) || was[key] != value)
            payload.json(key.c_str(), value);
    }
    payload.integer("version", stored ? stored->version : 1);
    enqueue(queue, connection, id, updateRoute, payload);
}

QCoro::Task<> ProductRepository::update(QString id, ProductUpdate changes)
{
    return m_database.transaction([queue = &m_queue, clock = m_clock, id = std::move(id), changes = std::move(changes)](
                                      db::Connection &connection) { update(connection, *queue, *clock, id, changes); });
}

void ProductRepository::deleteProduct(db::Connection &connection, const QString &id) const
{
    deleteProduct(connection, m_queue, id);
}

void ProductRepository::deleteProduct(db::Connection &connection, SyncQueueDao &queue, const QString &id)
{
    queuedrecord::deactivateAndQueue(queue, connection, products(), ProductRepository::entityType, id, deleteRoute);
}

QCoro::Task<> ProductRepository::deleteProduct(QString id)
{
    return m_database.transaction(
        [queue = &m_queue, id = std::move(id)](db::Connection &connection) { deleteProduct(connection, *queue, id); });
}

db::SelectStatement<ProductsTable, AppDatabase> ProductRepository::selectList(const ProductPageQuery &query)
{
    const bool ofCategory = !query.categoryIds.isEmpty() || query.categoryId;
    const std::optional<productsearch::Search> search = searchOf(query.search, ofCategory);
    auto select = m_database.select(products());
    select.where(search ? search->condition : products().active.equals(true));
    if (!query.categoryIds.isEmpty())
        select.where(products().categoryId.isIn(query.categoryIds));
    else if (query.categoryId)
        select.where(products().categoryId.equals(*query.categoryId));
    select.orderBy(pageOrder(query.sort, search && !walksOrder(ofCategory)));
    return select;
}

QCoro::Task<QList<Product>> ProductRepository::getPage(ProductPageQuery query)
{
    return selectList(query).limit(pageSize, query.offset).get();
}

QCoro::Task<std::optional<Product>> ProductRepository::getById(QString id)
{
    return m_database.select(products()).where(products().id.equals(id)).getSingleOrNull();
}

QCoro::Task<std::optional<Product>> ProductRepository::getForEdit(QString id)
{
    return m_database.run([id = std::move(id)](db::Connection &connection) -> std::optional<Product> {
        if (auto byLocalId = rowById(connection, products(), id))
            return byLocalId;
        // A server id is unique to one row, but a pull may have stored a row twice; the
        // first one stands for it.
        const QList<Product> byServerId =
            connection.select(products()).where(products().serverId.equals(id)).limit(1).get();
        return byServerId.isEmpty() ? std::nullopt : std::optional<Product>(byServerId.first());
    });
}

db::SelectStatement<ProductsTable, AppDatabase> ProductRepository::selectAll(const std::optional<QString> &search)
{
    const std::optional<productsearch::Search> found = searchOf(search, false);
    auto select = m_database.select(products());
    select.where(found ? found->condition : products().active.equals(true));
    select.orderBy(pageOrder(ProductSort::NameAsc, false));
    return select;
}

std::unique_ptr<db::Watch<QList<Product>>> ProductRepository::watchAll(const std::optional<QString> &search)
{
    return selectAll(search).watch();
}

db::SelectStatement<ProductsTable, AppDatabase> ProductRepository::selectByCategory(const QString &categoryId)
{
    auto select = m_database.select(products());
    select.where(products().active.equals(true) && products().categoryId.equals(categoryId));
    select.orderBy({products().name.asc()});
    return select;
}

std::unique_ptr<db::Watch<QList<Product>>> ProductRepository::watchByCategory(const QString &categoryId)
{
    return selectByCategory(categoryId).watch();
}

db::SelectStatement<CategoriesTable, AppDatabase> ProductRepository::selectCategories()
{
    const CategoriesTable &categories = CategoriesTable::instance();
    auto select = m_database.select(categories);
    select.where(categories.active.equals(true));
    select.orderBy({categories.name.asc()});
    return select;
}

std::unique_ptr<db::Watch<QList<Category>>> ProductRepository::watchCategories()
{
    return selectCategories().watch();
}

std::unique_ptr<db::Watch<QList<Brand>>> ProductRepository::watchBrands()
{
    const BrandsTable &brands = BrandsTable::instance();
    auto select = m_database.select(brands);
    select.where(brands.active.equals(true));
    select.orderBy({brands.name.asc()});
    return select.watch();
}

std::unique_ptr<db::Watch<QList<Unit>>> ProductRepository::watchUnits()
{
    const UnitsTable &units = UnitsTable::instance();
    auto select = m_database.select(units);
    select.where(units.active.equals(true));
    select.orderBy({units.name.asc()});
    return select.watch();
}

RecordPresence *ProductRepository::presence(const QString &id)
{
    return new RecordPresence(m_database, ProductsSchema::name, id);
}
