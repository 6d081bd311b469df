#include "features/contacts/providers/contact_list_state.h"

#include "core/db/watched_list_model.h"
#include "features/contacts/data/contact_repository.h"

ContactListState::ContactListState(AppDatabase &database, ContactRepository &repository, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository)
{
}

ContactListState::~ContactListState() = default;

void ContactListState::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    replaceContacts();
}

void ContactListState::setKindFilter(const QString &kind)
{
    if (kind == m_kindFilter)
        return;
    m_kindFilter = kind;
    Q_EMIT kindFilterChanged();
    replaceContacts();
}

void ContactListState::toggleKind(const QString &kind)
{
    setKindFilter(kind == m_kindFilter ? QString() : kind);
}

WatchedListModel *ContactListState::contactList()
{
    if (!m_contacts) {
        const auto optional = [](const QString &text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        m_contacts =
            new WatchedListModel(m_database, m_repository.selectAll(optional(m_search), optional(m_kindFilter)), this);
    }
    return m_contacts;
}

QAbstractItemModel *ContactListState::contacts()
{
    return contactList();
}

void ContactListState::replaceContacts()
{
    if (!m_contacts)
        return; // nobody reads the list yet
    // Views may still hold the old model until they rebind.
    m_contacts->deleteLater();
    m_contacts = nullptr;
    contactList();
    Q_EMIT contactsChanged();
}
