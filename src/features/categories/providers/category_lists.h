#pragma once

#include <QHash>
#include <QObject>

class AppDatabase;
class CategoryRepository;
class QAbstractItemModel;
class SearchedList;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)
Q_MOC_INCLUDE("core/providers/searched_list.h")

// The category lists screens share for the whole run: the searched flat list, the roots
// and the children of each parent asked for. Every model is made at its first read and
// follows each change of the table.
class CategoryLists : public QObject
{
    Q_OBJECT
    // The active categories matching the shared search text, in sibling order.
    Q_PROPERTY(SearchedList *searched READ searched CONSTANT)
    Q_PROPERTY(QAbstractItemModel *roots READ roots CONSTANT)

public:
    CategoryLists(AppDatabase &database, CategoryRepository &repository, QObject *parent = nullptr);
    ~CategoryLists() override;

    SearchedList *searched() const { return m_searched; }
    QAbstractItemModel *roots();
    // The active children of the parent; the same model for every call with that id.
    Q_INVOKABLE QAbstractItemModel *children(const QString &parentId);

private:
    AppDatabase &m_database;
    CategoryRepository &m_repository;
    SearchedList *m_searched;
    WatchedListModel *m_roots = nullptr;
    QHash<QString, WatchedListModel *> m_children;
};
