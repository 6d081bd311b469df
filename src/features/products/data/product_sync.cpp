// The product pull: the catalogue in pages of 200, references resolved through the
// server-id maps (the unit only when it names one known here), the server's stock stored with
// this device's waiting changes on top (core/db/waiting_effects.h).

#include "features/products/data/product_sync.h"

#include "core/db/product_search.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/trigram_index.h"
#include "core/db/waiting_effects.h"
#include "core/sync/pull_failure.h"
#include "core/sync/pull_steps.h"
#include "core/utils/pool_thread.h"
#include "features/products/data/product_repository.h"

#include <QScopeGuard>

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// An item this pull cannot store; logged with its server id and skipped.
class BadProductItem : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::optional<QString> mapped(const ServerIdMap &map, const Json &serverId)
{
    const QString localId = map.value(R::textForm(serverId));
    return localId.isEmpty() ? std::nullopt : std::optional(localId);
}

bool isPosition(const Json &entry, double position)
{
    const Json &value = R::member(entry, "position");
    return R::isNumber(entry, "position", position) || value == Json(std::to_string(int(position)));
}

// The category of "category_ids": a list, or a text holding one, of {id, position}
// entries; the position-1 entry wins over the position-0 entry, else the first entry.
std::optional<QString> categoryFromIds(const Json &item, const ServerIdMap &categories)
{
    const Json &value = R::member(item, "category_ids");
    Json decoded;
    const Json *list = &value;
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        if (text.empty())
            return std::nullopt;
        decoded = Json::parse(text.begin(), text.end(), nullptr, false);
        list = &decoded;
    }
    if (!list->is_array() || list->empty())
        return std::nullopt;

    const Json *first = nullptr;
    const Json *zero = nullptr;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        const Json &id = R::member(entry, "id");
        if (id.is_null() || (id.is_number_integer() && id.get<qint64>() <= 0))
            continue;
        if (isPosition(entry, 1))
            first = &entry;
        else if (isPosition(entry, 0))
            zero = &entry;
    }
    const Json *chosen = first ? first : zero ? zero : &list->front();
    if (!chosen->is_object() && !chosen->is_null())
        throw BadProductItem("category_ids holds an entry that is not an object");
    std::optional<QString> category;
    if (chosen->is_object() && !R::member(*chosen, "id").is_null())
        category = mapped(categories, R::member(*chosen, "id"));
    if (!category && first && zero)
        category = mapped(categories, R::member(*zero, "id"));
    return category;
}

std::optional<QString> categoryOf(const Json &item, const ServerIdMap &categories)
{
    const Json &category = R::member(item, "category");
    if (category.is_object() && !R::member(category, "id").is_null())
        return mapped(categories, R::member(category, "id"));
    return categoryFromIds(item, categories);
}

std::optional<QString> brandOf(const Json &item, const ServerIdMap &brands)
{
    const Json &brand = R::member(item, "brand");
    if (brand.is_object() && !R::member(brand, "id").is_null())
        return mapped(brands, R::member(brand, "id"));
    if (brand.is_string() || brand.is_number_integer())
        return mapped(brands, brand);
    return std::nullopt;
}

// The product's own unit: "unit" ({id} or the id itself), else "unit_id". Absent, and so
// left as stored, when the item names none or a unit not known here yet: a product pushed
// from here sends its stored unit, and a unit dropped by the pull would clear the server's.
db::Value<QString> unitOf(const Json &item, const ServerIdMap &units)
{
    const Json *unit = &R::member(item, "unit");
    if (unit->is_object())
        unit = &R::member(*unit, "id");
    else if (unit->is_null())
        unit = &R::member(item, "unit_id");
    if (!unit->is_string() && !unit->is_number_integer())
        return db::Value<QString>::absent();
    const std::optional<QString> local = mapped(units, *unit);
    return local ? db::Value<QString>(*local) : db::Value<QString>::absent();
}

std::optional<QString> supplierOf(const Json &item, const ServerIdMap &contacts)
{
    const Json &supplier = R::member(item, "supplier");
    if (supplier.is_object() && !R::member(supplier, "id").is_null())
        return mapped(contacts, R::member(supplier, "id"));
    if (const Json &supplierId = R::member(item, "supplier_id"); !supplierId.is_null())
        return mapped(contacts, supplierId);
    return std::nullopt;
}

QString productTypeOf(const Json &item)
{
    const Json &type = R::member(item, "item_type");
    if (type.is_null())
        return QStringLiteral("product");
    if (!type.is_string())
        throw BadProductItem("item_type is not a text");
    return R::textForm(type);
}

// Every column the server decides; a reference that resolves to nothing is written as none.
ProductsCompanion productColumns(const Json &item, const ServerIdMaps &maps, const QDateTime &now)
{
    const R::Names title = R::localizedNames(item, "title");
    const R::Names name = R::localizedNames(item, "name");
    ProductsCompanion product;
    product.name = title.en ? *title.en : name.en ? *name.en : title.ar ? *title.ar : name.ar.value_or(QString());
    product.nameAr = title.ar ? title.ar : name.ar;
    const std::optional<QString> code = R::str(item, "product_code");
    product.code = code ? code : R::str(item, "code");
    product.sellingPrice = R::real(item, "selling_price").value_or(0.0);
    product.purchasePrice = R::real(item, "purchase_price").value_or(0.0);
    product.quantity = R::real(item, "quantity").value_or(0.0);
    product.tax = R::real(item, "tax").value_or(0.0);
    product.discount = R::real(item, "discount").value_or(0.0);
    product.discountType = R::str(item, "discount_type").value_or(QStringLiteral("flat"));
    const std::optional<QString> image = R::str(item, "image_fullpath");
    product.image = image ? image : R::str(item, "image");
    product.categoryId = categoryOf(item, maps.of(CategoriesSchema::name));
    product.brandId = brandOf(item, maps.of(BrandsSchema::name));
    product.supplierId = supplierOf(item, maps.of(ContactsSchema::name));
    product.unitId = unitOf(item, maps.of(UnitsSchema::name));
    product.productType = productTypeOf(item);
    product.reorderLevel = R::integerText(item, "reorder_level").value_or(0);
    product.expiryDate = R::parseDate(R::member(item, "expiry_date"));
    product.expiryAlertDays = R::integerText(item, "expiry_alert_days");
    const Json &multiUnit = R::member(item, "multi_unit_enabled");
    product.multiUnitEnabled = multiUnit == Json(true) || R::isNumber(item, "multi_unit_enabled", 1);
    product.version = R::integerText(item, "version").value_or(1);
    // The server's state: a product it lists as inactive ("status" 0) is not sold here either.
    const Json &status = R::member(item, "status");
    product.active = !(status == Json(false) || R::isNumber(item, "status", 0) || status == Json("0"));
    product.lastSynced = now;
    product.updatedAt = now;
    return product;
}

struct PageOutcome
{
    QList<PullFailure::SkippedItem> failed;
};

QString reasonText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

const QString productsPath = QStringLiteral("/product/list");

// What a product pull has read so far: the text form of every listed id and the items it could
// not store.
struct ProductPullRun
{
    QSet<QString> listed;
    QList<PullFailure::SkippedItem> skipped;
};

// What a first listing's pages leave out to build after the rows: the indexes and the search
// index (its pages written as they are meanwhile, TrigramIndex::writeInBatch; a search scans).
QList<DataSyncService::LeftOut> leftOutOfPages(const DataSyncService &service)
{
    const db::TrigramIndex &search = productsearch::index();
    return service.indexesOf({ProductsTable::instance().tableName()})
        << DataSyncService::LeftOut{search.name(), search.dropStatements(), search.rebuildStatements()};
}

// Writes one page of products in one transaction; adds to `run`.
QCoro::Task<> writeProductPage(DataSyncService &service, QList<const Json *> items, ProductPullRun &run,
                               bool firstListing)
{
    ServerIdMap &map = service.maps().of(ProductsSchema::name);
    const QSet<QString> origins =
        co_await pull::findOrigins(service, ProductsTable::instance(), pull::originCandidates(items, map));
    const QDateTime now = service.clock().now();
    // Made on a pool thread, as a page of documents is (pull::storePage); the maps, the run
    // and the ids stay untouched until the plan is made.
    const std::function<QString()> newRowId = service.rowIds(firstListing);
    pull::UpsertPlan<ProductsCompanion> plan;
    QCoro::Task<> making = poolthread::run([&] {
        plan = pull::planUpserts<ProductsCompanion>(
            items, map, now,
            [&service, &now, &run](const Json &item, const QString &serverId) -> std::optional<ProductsCompanion> {
                try {
                    return productColumns(item, std::as_const(service).maps(), now);
                } catch (const std::exception &error) {
                    qCWarning(lcDataSync).noquote() << "_upsertProduct error for id=" + serverId + u':' << error.what();
                    run.skipped.append({serverId, reasonText(error)});
                    return std::nullopt;
                }
            },
            origins, {}, {}, [&newRowId](const Json &, const QString &) { return newRowId(); });
    });
    co_await std::move(making);
    run.listed += plan.listed;

    QCoro::Task<PageOutcome> write = pull::writePage(
        service, firstListing, leftOutOfPages(service), [rows = std::move(plan.rows)](db::Connection &connection) {
            PageOutcome outcome;
            QStringList written;
            QStringList listedAgain; // the page's new products have no index rows to take out
            for (const auto &row : rows) {
                written << row.localId;
                if (!row.insert)
                    listedAgain << row.localId;
            }
            const db::Condition before = ProductsTable::instance().id.isIn(listedAgain);
            const db::Condition after = ProductsTable::instance().id.isIn(written);
            // The search index takes the page's products at once, not row by row.
            productsearch::index().writeInBatch(connection, before, after, [&] {
                for (const auto &row : rows) {
                    try {
                        pull::writeUpsert(connection, ProductsTable::instance(), row);
                        // The server's stock, this device's waiting changes on top.
                        waitingeffects::onServer(connection, ProductsSchema::name,
                                                 {{row.localId, row.columns.quantity.value()}});
                    } catch (const std::exception &error) {
                        qCWarning(lcDataSync).noquote()
                            << "_upsertProduct error for id=" + row.serverId + u':' << error.what();
                        outcome.failed.append({row.serverId, reasonText(error)});
                    }
                }
            });
            return outcome;
        });
    const PageOutcome outcome = co_await std::move(write);
    run.skipped += outcome.failed;
    QSet<QString> failed;
    for (const PullFailure::SkippedItem &item : outcome.failed)
        failed.insert(item.serverId);
    for (auto it = plan.added.cbegin(); it != plan.added.cend(); ++it) {
        if (!failed.contains(it.key()))
            map.insert(it.key(), it.value());
    }
}

// The sync time moves only once the whole list was read and every item stored: otherwise
// the pull fails, and the next one asks for the same items again.
QCoro::Task<> pullProducts(DataSyncService &service)
{
    const QString timeKey = QStringLiteral("products");
    co_await pull::fillMap(service, CategoriesTable::instance(), false);
    co_await pull::fillMap(service, BrandsTable::instance(), false);
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_await pull::fillMap(service, UnitsTable::instance(), false);
    co_await pull::fillMap(service, ProductsTable::instance(), true);
    SyncTimes &times = service.syncTimes();
    const std::optional<QString> since = times.get(timeKey);
    const QDateTime startedAt = service.clock().now();

    ProductPullRun run;
    for (int page = 1;; ++page) {
        QCoro::Task<HttpResponse> request =
            service.fetch(productsPath, DataSyncService::listQuery(productPageSize, page, since));
        HttpResponse response = co_await std::move(request);
        // The page's answer is freed off the window's thread once this page is done with.
        const auto letGo = qScopeGuard([&response] { poolthread::release(std::move(response.body)); });
        // A page without a list proves nothing about the rest: no prune, and the sync time
        // stays so the next run asks again.
        const std::optional<QList<const Json *>> items = R::listOf(response.body, "products");
        if (!items) {
            qCWarning(lcDataSync, "DataSyncService: product page %d came without a list; the pull stops here", page);
            throw PullFailure::unreadablePage(productsPath, page);
        }
        const std::optional<qint64> total = R::integer(response.body, "total");
        const qsizetype listedBefore = run.listed.size();
        if (!items->isEmpty())
            co_await writeProductPage(service, *items, run, !since);
        const bool more = items->isEmpty() ? false
            : total                        ? qint64(page) * productPageSize < *total
                                           : items->size() >= productPageSize;
        if (!more) {
            if (total && run.listed.size() < *total)
                throw PullFailure::incompleteList(productsPath, run.listed.size(), *total);
            break;
        }
        if (run.listed.size() == listedBefore) {
            // The server repeats itself (it ignores the page number): stop, prune nothing.
            qCWarning(lcDataSync, "DataSyncService: product page %d listed nothing new; paging stops", page);
            throw PullFailure::repeatedPage(productsPath, page);
        }
    }
    if (!since) {
        QCoro::Task<QStringList> prune =
            service.database().transaction([listed = run.listed](db::Connection &connection) {
                return pull::pruneUnlisted(connection, ProductsTable::instance(), listed);
            });
        pull::removeAll(service.maps().of(ProductsSchema::name), co_await std::move(prune));
    }
    co_await service.commitPages();
    if (!run.skipped.isEmpty())
        throw PullFailure::skippedItems(QStringLiteral("product"), QStringLiteral("المنتج"), run.skipped);
    times.touchStartedAt(timeKey, startedAt);
}

} // namespace

SyncedEntity productSync()
{
    return {.name = ProductRepository::entityType,
            .labelEn = QStringLiteral("Product"),
            .labelAr = QStringLiteral("منتج"),
            .icon = QStringLiteral("inventory"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::Products,
                                       .order = 10,
                                       .changeKey = QStringLiteral("products"),
                                       .run = &pullProducts},
            .deletionType = QStringLiteral("products"),
            .deletes = {.table = ProductsSchema::name},
            .writeBack = {.table = ProductsSchema::name, .keepsServerId = true, .keepsVersion = true},
            .referenceKeys = {"product_id"},
            .itemReferenceKeys = {"product_id"}};
}
