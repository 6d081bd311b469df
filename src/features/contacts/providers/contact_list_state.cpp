/*
 * Keeps one watched list model matching the search text and the kind filter. The model is built on
 * the first read of the list, not in the constructor. Once it exists, a filter change swaps it for
 * a new one and announces it through contactsChanged, so callers should not hold on to the
 * pointer.
 */
#include "features/contacts/providers/contact_list_state.h"

#include "core/db/watched_list_model.h"
#include "features/contacts/data/contact_repository.h"

ContactListState::ContactListState(AppDatabase &database, ContactRepository &repository, QObject *parent) :
    FilteredListState(parent),
    m_database(database),
    m_repository(repository)
{
}

ContactListState::~ContactListState() = default;

void ContactListState::setKindFilter(const QString &kind)
{
    setFilter(m_kindFilter, kind, &ContactListState::kindFilterChanged);
}

void ContactListState::toggleKind(const QString &kind)
{
    // With "customer" set, tapping "customer" gives "" and tapping "supplier" gives "supplier".
    setKindFilter(kind == m_kindFilter ? QString() : kind);
}

WatchedListModel *ContactListState::contactList()
{
    if (!m_contacts) {
        const auto optional = [](const QString &text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        m_contacts =
            new WatchedListModel(m_database, m_repository.selectAll(optional(search()), optional(m_kindFilter)), this);
    }
    return m_contacts;
}

QAbstractItemModel *ContactListState::contacts()
{
    return contactList();
}

void ContactListState::filtersChanged()
{
    if (!m_contacts)
        return; // nobody reads the list yet
    // Views may still hold the old model until they rebind.
    m_contacts->deleteLater();
    // contactList() builds a model only when this is null; without the reset it would hand back
    // the one about to be deleted.
    m_contacts = nullptr;
    contactList();
    Q_EMIT contactsChanged();
}
