/*
 * Keeps the offered parents current. Construction, a new edited id and a changed search text each
 * lead to rewatch(), which replaces the database watch. Its query drops the edited category's
 * branch through CategoryTree, and apply() turns each result into the maps QML reads.
 */
#include "features/categories/providers/category_parent_choices.h"

#include "core/providers/searched_list.h"
#include "features/categories/data/category_repository.h"
#include "features/categories/data/category_tree.h"

CategoryParentChoices::CategoryParentChoices(AppDatabase &database, CategoryRepository &repository,
                                             SearchedList &search, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository),
    m_search(search)
{
    connect(&m_search, &SearchedList::searchChanged, this, &CategoryParentChoices::rewatch);
    rewatch();
}

CategoryParentChoices::~CategoryParentChoices() = default;

void CategoryParentChoices::setEditedId(const QString &id)
{
    if (id == m_editedId)
        return;
    m_editedId = id;
    Q_EMIT editedIdChanged();
    rewatch();
}

void CategoryParentChoices::rewatch()
{
    // The descendants come from the whole tree, whatever the search hides.
    const auto all = m_repository.selectAll(std::nullopt).description();
    const auto matching = m_repository.selectAll(m_search.search()).description();
    // The query captures copies, the edited id included, so a later change of id needs a new
    // watch. Assigning it destroys the previous one, whose results then no longer reach apply().
    m_watch = m_database.watch(all.tables(), [all, matching, editedId = m_editedId](db::Connection &connection) {
        return CategoryTree::parentChoices(all.run(connection), matching.run(connection), editedId);
    });
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] { apply(m_watch->value()); });
}

void CategoryParentChoices::apply(const QList<Category> &categories)
{
    m_choices.clear();
    for (const Category &category : categories) {
        m_choices.append(
            QVariantMap{{QStringLiteral("id"), category.id},
                        {QStringLiteral("name"), category.name},
                        {QStringLiteral("nameAr"), category.nameAr ? QVariant(*category.nameAr) : QVariant()}});
    }
    // Set before the signal, which `loaded` shares with `choices`; an empty result counts as
    // loaded too.
    m_loaded = true;
    Q_EMIT choicesChanged();
}
