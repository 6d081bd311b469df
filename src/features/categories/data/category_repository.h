#pragma once

#include "core/db/database.h"
#include "core/db/tables/categories_table.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

// What a category form gives: the parent is the parent's local id, none for a root.
struct CategoryInput
{
    QString name;
    std::optional<QString> nameAr{};
    std::optional<QString> parentId{};
    qint64 sortOrder = 0;
};

// The application's writer of the `categories` table. Each write changes the row and
// appends its push-queue row in one transaction. Lists hold active categories only, by
// sort order, then name; getById sees every row.
class RecordPresence;

class CategoryRepository
{
public:
    static inline const QString entityType = QStringLiteral("category");

    CategoryRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // A new active category under a new local id; gives the id. Neither the parent nor the
    // name is checked.
    QCoro::Task<QString> create(CategoryInput input);
    QString create(db::Connection &connection, const CategoryInput &input) const;

    // Writes the name and sort order, and the Arabic name and parent only when given (an
    // absent one keeps the stored value). The payload names the category as stored after the
    // write, so a value left out travels as stored, never as null. An id that matches no row
    // changes nothing and is queued all the same, with what was given.
    QCoro::Task<> update(QString id, CategoryInput input);

    // Deactivates the category and queues its deletion; throws CategoryHasChildrenException,
    // writing nothing, while it has an active child.
    QCoro::Task<> deleteCategory(QString id);

    // The number of active direct children.
    QCoro::Task<qint64> countChildren(QString id);
    QCoro::Task<std::optional<Category>> getById(QString id);
    // Follows whether the category is still on this device.
    RecordPresence *presence(const QString &id);

    db::SelectStatement<CategoriesTable, AppDatabase> selectRoots();
    db::SelectStatement<CategoriesTable, AppDatabase> selectChildren(const QString &parentId);
    // Matching the search in the name or Arabic name (none or empty: all), roots and
    // children in one flat list.
    db::SelectStatement<CategoriesTable, AppDatabase> selectAll(const std::optional<QString> &search);

private:
    // The writes themselves. The jobs of the awaited forms hold only these values, never
    // this object.
    static QString create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                          const CategoryInput &input);
    static void update(db::Connection &connection, SyncQueueDao &queue, const QString &id, const CategoryInput &input);
    static void deleteCategory(db::Connection &connection, SyncQueueDao &queue, const QString &id);

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
