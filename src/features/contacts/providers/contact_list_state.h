#pragma once

#include <QObject>
#include <QString>

class AppDatabase;
class ContactRepository;
class QAbstractItemModel;
class WatchedListModel;

// The contact list every screen shares for the whole run: its search text and kind filter
// (both start empty) and the watched list that follows them (ContactRepository::selectAll).
// A change of either value replaces the list model.
class ContactListState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // "customer", "supplier", "employee", or "" for every contact.
    Q_PROPERTY(QString kindFilter READ kindFilter WRITE setKindFilter NOTIFY kindFilterChanged)
    // WatchedListModel of Contact rows (roles named after the members).
    Q_PROPERTY(QAbstractItemModel *contacts READ contacts NOTIFY contactsChanged)

public:
    ContactListState(AppDatabase &database, ContactRepository &repository, QObject *parent = nullptr);
    ~ContactListState() override;

    const QString &search() const { return m_search; }
    // Taken as typed; "" lists every contact.
    void setSearch(const QString &search);
    const QString &kindFilter() const { return m_kindFilter; }
    void setKindFilter(const QString &kind);
    // A kind chip's tap: sets the kind, or clears it when it is the one set.
    Q_INVOKABLE void toggleKind(const QString &kind);

    // Made at the first read, so the database is not touched before a screen asks.
    WatchedListModel *contactList();
    QAbstractItemModel *contacts();

Q_SIGNALS:
    void searchChanged();
    void kindFilterChanged();
    void contactsChanged();

private:
    void replaceContacts();

    AppDatabase &m_database;
    ContactRepository &m_repository;
    QString m_search;
    QString m_kindFilter;
    WatchedListModel *m_contacts = nullptr;
};
