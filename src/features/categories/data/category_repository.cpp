/*
 * Writes categories locally and queues the same change for the server. An awaited write opens a
 * transaction and runs its private static counterpart in it, which changes the row, builds the
 * payload and appends the queue entry on the same connection, so both are kept or neither is. The
 * list queries share activeIn, and childCount serves both the public count and the check before a
 * deletion.
 */
#include "features/categories/data/category_repository.h"

#include "core/providers/record_presence.h"
#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"
#include "features/categories/data/category_has_children_exception.h"

#include <QUuid>

namespace {

constexpr queuedrecord::Route createRoute{"create", "/category/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/category/update", "POST"};
constexpr queuedrecord::Route deleteRoute{"delete", "/category/delete", "DELETE"};

const CategoriesTable &categories()
{
    return CategoriesTable::instance();
}

// The sort order alone leaves ties, since CategoryInput defaults it to 0; the name settles them.
QList<db::OrderingTerm> siblingOrder()
{
    return {categories().sortOrder.asc(), categories().name.asc()};
}

db::SelectStatement<CategoriesTable, AppDatabase> activeIn(AppDatabase &database)
{
    auto select = database.select(categories());
    select.where(categories().active.equals(true));
    select.orderBy(siblingOrder());
    return select;
}

// Counts direct children only, and only active ones: a category whose children are all deactivated
// gives 0 and can be deleted.
qint64 childCount(db::Connection &connection, const QString &id)
{
    const auto count = db::countAll();
    const db::TypedResult result = connection.selectOnly(categories())
                                       .addColumns(count)
                                       .where(categories().parentId.equals(id) && categories().active.equals(true))
                                       .getSingle();
    return result.read(count).value_or(0);
}

// "name" to "sort_order", as create and update both send them: the given values, or the
// row as stored after an update.
void writeFields(PayloadWriter &payload, const CategoryInput &input, const std::optional<Category> &stored)
{
    // With a stored row each value comes from it, so an update that gave no Arabic name sends the
    // one already there. The input has no image, so a creation, or an update that matched no row,
    // sends none.
    payload.text("name", stored ? stored->name : input.name)
        .text("name_ar", stored ? stored->nameAr : input.nameAr)
        .text("parent_id", stored ? stored->parentId : input.parentId)
        .text("image", stored ? stored->image : std::nullopt)
        .integer("sort_order", stored ? stored->sortOrder : input.sortOrder);
}

} // namespace

CategoryRepository::CategoryRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

// Runs on the caller's connection, so the new category shares the caller's transaction; opening
// one is up to the caller.
QString CategoryRepository::create(db::Connection &connection, const CategoryInput &input) const
{
    return create(connection, m_queue, *m_clock, input);
}

QString CategoryRepository::create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                                   const CategoryInput &input)
{
    // The id is made here, not by the database, so it can go into the row, the payload and the
    // queue entry alike.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    connection.into(categories())
        .insert(CategoriesCompanion::insert({.id = id,
                                             .name = input.name,
                                             .nameAr = input.nameAr,
                                             .parentId = input.parentId,
                                             .sortOrder = input.sortOrder,
                                             .createdAt = clock.now()}));
    PayloadWriter payload;
    payload.text("local_id", id);
    writeFields(payload, input, std::nullopt);
    queuedrecord::enqueue(queue, connection, entityType, id, createRoute, payload.toText());
    return id;
}

// The job holds the clock by shared ownership and the input by value, but the queue only as a
// pointer, so the queue must outlive the job.
QCoro::Task<QString> CategoryRepository::create(CategoryInput input)
{
    return m_database.transaction(
        [queue = &m_queue, clock = m_clock, input = std::move(input)](db::Connection &connection) {
            return create(connection, *queue, *clock, input);
        });
}

void CategoryRepository::update(db::Connection &connection, SyncQueueDao &queue, const QString &id,
                                const CategoryInput &input)
{
    CategoriesCompanion row;
    row.name = input.name;
    // A field left unset in the companion is not written, which is how an absent value keeps the
    // stored one.
    if (input.nameAr)
        row.nameAr = *input.nameAr;
    if (input.parentId)
        row.parentId = *input.parentId;
    row.sortOrder = input.sortOrder;
    row.synced = false;
    queuedrecord::updateExisting(connection, categories(), id, row);
    // Read back after the write and on the same connection, so the payload carries the merged row:
    // giving only the name "B" for a row with parent P sends "B" and P.
    const std::optional<Category> stored = queuedrecord::rowById(connection, categories(), id);
    PayloadWriter payload;
    payload.text("id", queuedrecord::payloadId(stored, id));
    writeFields(payload, input, stored);
    queuedrecord::enqueue(queue, connection, entityType, id, updateRoute, payload.toText());
}

QCoro::Task<> CategoryRepository::update(QString id, CategoryInput input)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id), input = std::move(input)](
                                      db::Connection &connection) { update(connection, *queue, id, input); });
}

void CategoryRepository::deleteCategory(db::Connection &connection, SyncQueueDao &queue, const QString &id)
{
    // One active child is enough to refuse. The count runs in the transaction that would
    // deactivate the row, and the throw comes before anything is written.
    if (childCount(connection, id) > 0)
        throw CategoryHasChildrenException();
    queuedrecord::deactivateAndQueue(queue, connection, categories(), entityType, id, deleteRoute);
}

QCoro::Task<> CategoryRepository::deleteCategory(QString id)
{
    return m_database.transaction(
        [queue = &m_queue, id = std::move(id)](db::Connection &connection) { deleteCategory(connection, *queue, id); });
}

QCoro::Task<qint64> CategoryRepository::countChildren(QString id)
{
    return m_database.run([id = std::move(id)](db::Connection &connection) { return childCount(connection, id); });
}

QCoro::Task<std::optional<Category>> CategoryRepository::getById(QString id)
{
    return m_database.select(categories()).where(categories().id.equals(id)).getSingleOrNull();
}

db::SelectStatement<CategoriesTable, AppDatabase> CategoryRepository::selectRoots()
{
    auto select = activeIn(m_database);
    select.where(categories().parentId.isNull());
    return select;
}

db::SelectStatement<CategoriesTable, AppDatabase> CategoryRepository::selectChildren(const QString &parentId)
{
    auto select = activeIn(m_database);
    select.where(categories().parentId.equals(parentId));
    return select;
}

db::SelectStatement<CategoriesTable, AppDatabase> CategoryRepository::selectAll(const std::optional<QString> &search)
{
    auto select = activeIn(m_database);
    if (search && !search->isEmpty())
        select.where(categories().name.contains(*search) || categories().nameAr.contains(*search));
    return select;
}

// Made with new and given no owner here; the caller takes it over.
RecordPresence *CategoryRepository::presence(const QString &id)
{
    return new RecordPresence(m_database, CategoriesSchema::name, id);
}
