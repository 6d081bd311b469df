#pragma once

#include "core/providers/filtered_list_state.h"

class AppDatabase;
class ContactRepository;
class QAbstractItemModel;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The contact list's search text and kind filter and the watched list that follows them
// (ContactRepository::selectAll). A change of either value replaces the list model.
class ContactListState : public FilteredListState
{
    Q_OBJECT
    // "customer", "supplier", "employee", or "" for every contact.
    Q_PROPERTY(QString kindFilter READ kindFilter WRITE setKindFilter NOTIFY kindFilterChanged)
    // WatchedListModel of Contact rows (roles named after the members).
    Q_PROPERTY(QAbstractItemModel *contacts READ contacts NOTIFY contactsChanged)

public:
    ContactListState(AppDatabase &database, ContactRepository &repository, QObject *parent = nullptr);
    ~ContactListState() override;

    const QString &kindFilter() const { return m_kindFilter; }
    void setKindFilter(const QString &kind);
    // A kind chip's tap: sets the kind, or clears it when it is the one set.
    Q_INVOKABLE void toggleKind(const QString &kind);

    WatchedListModel *contactList();
    QAbstractItemModel *contacts();

Q_SIGNALS:
    void kindFilterChanged();
    void contactsChanged();

private:
    void filtersChanged() override;

    AppDatabase &m_database;
    ContactRepository &m_repository;
    QString m_kindFilter;
    WatchedListModel *m_contacts = nullptr;
};
