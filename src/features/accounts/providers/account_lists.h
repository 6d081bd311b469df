#pragma once

#include <QHash>
#include <QObject>

#include <optional>

class AppDatabase;
class AccountRepository;
class QAbstractItemModel;
class SearchedList;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)
Q_MOC_INCLUDE("core/providers/searched_list.h")

// The account lists the screens share for the whole run: the chart's type filter (empty for
// all types) with its roots and its searched list, the children of each parent and the
// heading accounts of each type (the form's parents). Every model is made at its first read
// and follows each change of the table.
class AccountLists : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY typeFilterChanged)
    Q_PROPERTY(QAbstractItemModel *roots READ roots NOTIFY typeFilterChanged)
    Q_PROPERTY(SearchedList *searched READ searched NOTIFY typeFilterChanged)

public:
    AccountLists(AppDatabase &database, AccountRepository &repository, QObject *parent = nullptr);
    ~AccountLists() override;

    const QString &typeFilter() const { return m_typeFilter; }
    // A new filter makes the roots and the searched list anew; the search text stays.
    void setTypeFilter(const QString &type);

    QAbstractItemModel *roots();
    SearchedList *searched();
    Q_INVOKABLE QAbstractItemModel *children(const QString &parentId);
    Q_INVOKABLE QAbstractItemModel *parents(const QString &type);

Q_SIGNALS:
    void typeFilterChanged();

private:
    std::optional<QString> filter() const;

    AppDatabase &m_database;
    AccountRepository &m_repository;
    QString m_typeFilter;
    WatchedListModel *m_roots = nullptr;
    SearchedList *m_searched = nullptr;
    QHash<QString, WatchedListModel *> m_children;
    QHash<QString, WatchedListModel *> m_parents;
};
