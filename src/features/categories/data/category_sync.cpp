// The category pull: the category list, then each top-level category's subcategories.

#include "features/categories/data/category_sync.h"

#include "core/db/tables/categories_table.h"
#include "core/sync/pull_failure.h"
#include "core/sync/pull_steps.h"
#include "features/categories/data/category_repository.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

constexpr int categoryLimit = 1000;
constexpr int subcategoryLimit = 500;

// Takes the localized names first and falls back to the plain "name" and "name_ar" texts, each
// language on its own. With no English name at all the category is stored with an empty one.
void setNames(CategoriesCompanion &category, const Json &item)
{
    R::Names names = R::localizedNames(item, "name");
    category.name = names.en ? *names.en : R::str(item, "name").value_or(QString());
    category.nameAr = names.ar ? names.ar : R::str(item, "name_ar");
}

// The parent is left out here, because it needs the server-id map; pullCategories fills it in once
// the whole list is planned.
CategoriesCompanion categoryColumns(const Json &item)
{
    CategoriesCompanion category;
    setNames(category, item);
    category.image = R::str(item, "image");
    category.sortOrder = R::integer(item, "position").value_or(0);
    category.version = R::integerText(item, "version").value_or(1);
    category.active = true;
    return category;
}

// The parent's server id named by an item; none for a top-level item.
std::optional<QString> parentServerId(const Json &item)
{
    // A null parent, the number 0 and the text "0" all mean top level; any other value, such as
    // 12, is taken as the parent's server id.
    const Json &parent = R::member(item, "parent_id");
    if (parent.is_null() || R::isNumber(item, "parent_id", 0) || parent == Json("0"))
        return std::nullopt;
    return R::textForm(parent);
}

// Deletes each top-level category with a server id that the list did not name, after its
// direct subcategories (also those made on the device). Gives the server ids that went.
QStringList pruneTopLevel(db::Connection &connection, const QSet<QString> &listed)
{
    QStringList removed;
    // Roots without a server id are not known to come from the server, so they are no candidates;
    // the condition also guarantees that *root.serverId below has a value.
    const auto roots =
        connection.select(CategoriesTable::instance())
            .where(CategoriesTable::instance().parentId.isNull() && CategoriesTable::instance().serverId.isNotNull())
            .get();
    for (const Category &root : roots) {
        if (listed.contains(*root.serverId))
            continue;
        // The children are read before they are deleted, since their server ids must be reported
        // for removal from the map.
        const auto children = connection.select(CategoriesTable::instance())
                                  .where(CategoriesTable::instance().parentId.equals(root.id))
                                  .get();
        for (const Category &child : children) {
            if (child.serverId)
                removed.append(*child.serverId);
        }
        connection.deleteFrom(CategoriesTable::instance())
            .where(CategoriesTable::instance().parentId.equals(root.id))
            .go();
        connection.deleteFrom(CategoriesTable::instance()).where(CategoriesTable::instance().id.equals(root.id)).go();
        removed.append(*root.serverId);
    }
    return removed;
}

// Every top-level category's subcategories: one parent's failure is logged, never raised.
QCoro::Task<> pullSubcategoriesOf(DataSyncService &service, QString parentServerId, QString parentLocalId)
{
    ServerIdMap &map = service.maps().of(CategoriesSchema::name);
    QList<QPair<QString, QString>> query{{QStringLiteral("category_id"), parentServerId}};
    query += DataSyncService::listQuery(subcategoryLimit, 1, std::nullopt);
    QCoro::Task<HttpResponse> request = service.fetch(QStringLiteral("/sub/category/list"), query);
    const HttpResponse response = co_await std::move(request);
    const std::optional<QList<const Json *>> items = R::listOf(response.body, "subCategories");
    if (!items || items->isEmpty())
        co_return;

    const QSet<QString> origins =
        co_await pull::findOrigins(service, CategoriesTable::instance(), pull::originCandidates(*items, map));
    const QDateTime now = service.clock().now();
    const pull::UpsertPlan<CategoriesCompanion> plan = pull::planUpserts<CategoriesCompanion>(
        *items, map, now,
        [&parentLocalId](const Json &item, const QString &) -> std::optional<CategoriesCompanion> {
            // Only names, parent and active state are set; image, sort order and version are not
            // taken from a subcategory item.
            CategoriesCompanion category;
            setNames(category, item);
            category.parentId = parentLocalId;
            category.active = true;
            return category;
        },
        origins);
    QCoro::Task<> write = service.database().transaction([rows = plan.rows](db::Connection &connection) {
        pull::writeUpserts(connection, CategoriesTable::instance(), rows);
    });
    co_await std::move(write);
    // The map learns the new ids only after the transaction has succeeded; a failed write throws
    // at the co_await and never gets here.
    pull::addAll(service.maps().of(CategoriesSchema::name), plan.added);
}

// The categories go first because the second step reads its parents from the database. If the
// first throws, the second does not run; if it ends early on an empty list, the stored parents are
// still visited.
QCoro::Task<> pullCategoryTree(DataSyncService &service)
{
    co_await pullCategories(service);
    co_await pullSubcategories(service);
}

} // namespace

// Fetches the list, plans the rows, resolves the parents, then writes and prunes in one
// transaction. The new ids and the sync time are recorded only after that, so a failure before it
// leaves the next pull asking from the same time.
QCoro::Task<> pullCategories(DataSyncService &service)
{
    const QString timeKey = QStringLiteral("categories");
    SyncTimes &times = service.syncTimes();
    const std::optional<QString> since = times.get(timeKey);
    // Taken before the request, so a change made on the server while the pull runs falls after the
    // recorded time and is asked for next time.
    const QDateTime startedAt = service.clock().now();
    co_await pull::fillMap(service, CategoriesTable::instance(), true);
    ServerIdMap &map = service.maps().of(CategoriesSchema::name);

    QCoro::Task<HttpResponse> request =
        service.fetch(QStringLiteral("/category/list"), DataSyncService::listQuery(categoryLimit, 1, since));
    const HttpResponse response = co_await std::move(request);
    const std::optional<QList<const Json *>> items = R::listOf(response.body, "categories");
    if (!items)
        throw PullFailure::unreadablePage(QStringLiteral("/category/list"), 1);
    // An empty list ends the pull without pruning and without recording a new sync time.
    if (items->isEmpty())
        co_return;
    const QSet<QString> origins =
        co_await pull::findOrigins(service, CategoriesTable::instance(), pull::originCandidates(*items, map));

    const QDateTime now = service.clock().now();
    pull::UpsertPlan<CategoriesCompanion> plan = pull::planUpserts<CategoriesCompanion>(
        *items, map, now,
        [](const Json &item, const QString &) -> std::optional<CategoriesCompanion> { return categoryColumns(item); },
        origins);
    // The parents: every row of the list exists once the plan is written, so a child may
    // come before its parent. A parent stored nowhere leaves the row at the top.
    QHash<QString, QString> parentIds;
    for (const Json *item : *items) {
        const std::optional<QString> serverId = pull::serverIdOf(*item);
        const std::optional<QString> parent = parentServerId(*item);
        // A parent already stored is found in the map, one new in this list in plan.added. If it
        // is in neither, the value is an empty string, which the next loop turns into no parent.
        if (serverId && parent)
            parentIds.insert(*serverId, map.value(*parent, plan.added.value(*parent)));
    }
    for (auto &row : plan.rows) {
        const QString parentId = parentIds.value(row.serverId);
        // Assigned even when there is none, so a category moved to the top on the server loses its
        // old parent.
        row.columns.parentId = parentId.isEmpty() ? std::optional<QString>() : std::optional(parentId);
    }
    // Absence proves a deletion only in a complete list. With `since` set the list is not the full
    // one, and at 1000 items it may be cut off: without `since`, 999 items prune and 1000 do not.
    const bool prune = !since && items->size() < categoryLimit;
    QCoro::Task<QStringList> write =
        service.database().transaction([rows = plan.rows, listed = plan.listed, prune](db::Connection &connection) {
            pull::writeUpserts(connection, CategoriesTable::instance(), rows);
            return prune ? pruneTopLevel(connection, listed) : QStringList();
        });
    const QStringList pruned = co_await std::move(write);
    ServerIdMap &kept = service.maps().of(CategoriesSchema::name);
    pull::addAll(kept, plan.added);
    pull::removeAll(kept, pruned);
    times.touchStartedAt(timeKey, startedAt);
}

QCoro::Task<> pullSubcategories(DataSyncService &service)
{
    // No filter on the active state or on the list just pulled: each stored root with a server id
    // is asked about.
    QCoro::Task<QList<Category>> read = service.database()
                                            .select(CategoriesTable::instance())
                                            .where(CategoriesTable::instance().parentId.isNull())
                                            .get();
    const QList<Category> roots = co_await std::move(read);
    QList<PullFailure::SkippedItem> failed;
    for (const Category &root : roots) {
        if (!root.serverId)
            continue;
        // Caught per parent so that one failure does not stop the rest; the failures are gathered
        // and raised together after the loop.
        try {
            co_await pullSubcategoriesOf(service, *root.serverId, root.id);
        } catch (const std::exception &error) {
            qCWarning(lcDataSync).noquote()
                << "DataSyncService: subcategory fetch failed for" << root.name + u':' << error.what();
            failed.append({*root.serverId, QString::fromUtf8(error.what())});
        }
    }
    // The other parents' subcategories are stored; the pull still tells what it missed.
    if (!failed.isEmpty())
        throw PullFailure::skippedItems(QStringLiteral("subcategories of category"),
                                        QStringLiteral("الفئات الفرعية للفئة"), failed);
}

// A subcategory is a row of the same table, so the category table is named as its own lines table,
// tied by the parentId column.
SyncedEntity categorySync()
{
    return {.name = CategoryRepository::entityType,
            .labelEn = QStringLiteral("Category"),
            .labelAr = QStringLiteral("فئة"),
            .icon = QStringLiteral("category"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                       .order = 10,
                                       .changeKey = QStringLiteral("categories"),
                                       .run = &pullCategoryTree},
            .deletionType = QStringLiteral("categories"),
            .deletes = {.table = CategoriesSchema::name,
                        .linesTable = CategoriesSchema::name,
                        .linesParentColumn = CategoriesSchema::columns[CategoriesSchema::Index::parentId].name},
            .writeBack = {.table = CategoriesSchema::name, .keepsServerId = true, .keepsVersion = true},
            .withdrawsCreation = true,
            .parentColumn = CategoriesSchema::columns[CategoriesSchema::Index::parentId].name};
}
