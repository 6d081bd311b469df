/*
 * Makes the account list models on demand and hands out the same ones at later reads. A new type
 * filter drops the roots and the searched list, and typeFilterChanged then sends readers back to
 * the getters, which build new ones. The models by parent and by type do not depend on the filter
 * and live as long as this object, their QObject parent.
 */
#include "features/accounts/providers/account_lists.h"

#include "core/db/watched_list_model.h"
#include "core/providers/searched_list.h"
#include "features/accounts/data/account_repository.h"

namespace {

// The model of `key` in `models`, made once by `make`.
template <typename Make>
WatchedListModel *kept(QHash<QString, WatchedListModel *> &models, const QString &key, Make make)
{
    // A new key gets a null entry, and the reference lets the made model be stored straight into
    // it. `make` must not add to the same hash, since that could move the entry.
    WatchedListModel *&model = models[key];
    if (!model)
        model = make();
    return model;
}

} // namespace

AccountLists::AccountLists(AppDatabase &database, AccountRepository &repository, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository)
{
}

AccountLists::~AccountLists() = default;

std::optional<QString> AccountLists::filter() const
{
    return m_typeFilter.isEmpty() ? std::nullopt : std::optional(m_typeFilter);
}

void AccountLists::setTypeFilter(const QString &type)
{
    if (type == m_typeFilter)
        return;
    m_typeFilter = type;
    // Read before the old list is let go, as the text lives only there.
    const QString search = m_searched ? m_searched->search() : QString();
    // A view may still hold the old models until it hears of the change.
    if (m_roots)
        m_roots->deleteLater();
    m_roots = nullptr;
    if (m_searched)
        m_searched->deleteLater();
    m_searched = nullptr;
    // Without a text to carry over, the new list waits for its first read.
    if (!search.isEmpty())
        searched()->setSearch(search);
    Q_EMIT typeFilterChanged();
}

QAbstractItemModel *AccountLists::roots()
{
    if (!m_roots)
        m_roots = new WatchedListModel(m_database, m_repository.selectRoots(filter()), this);
    return m_roots;
}

SearchedList *AccountLists::searched()
{
    if (!m_searched) {
        // The type is captured by value, so a list keeps one filter for all its searches.
        m_searched = new SearchedList(
            [this, type = filter()](const QString &search, QObject *owner) {
                return new WatchedListModel(m_database, m_repository.selectAll(search, type), owner);
            },
            this);
    }
    return m_searched;
}

QAbstractItemModel *AccountLists::children(const QString &parentId)
{
    return kept(m_children, parentId,
                [&] { return new WatchedListModel(m_database, m_repository.selectChildren(parentId), this); });
}

QAbstractItemModel *AccountLists::parents(const QString &type)
{
    return kept(m_parents, type,
                [&] { return new WatchedListModel(m_database, m_repository.selectParents(type), this); });
}
