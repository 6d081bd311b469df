#pragma once

#include <QString>

#include <memory>

class AppScope;
class OpeningInventoryRepository;
class QObject;
class DocumentWriter;
class StockTakeListState;
class StockTakeRepository;
class WatchedListModel;

// The stock take feature's objects in the container, each made at first use.
class StockTakeModule
{
public:
    explicit StockTakeModule(AppScope &scope);
    ~StockTakeModule();

    StockTakeRepository &repository();
    // Completes, cancels and deletes takes (the stock take kind's steps).
    DocumentWriter &writer();
    // The list's status filter, for the whole run.
    StockTakeListState &listState();
    // The watched items of one take by product name, owned by `owner` (the screen).
    WatchedListModel *makeItemList(const QString &stockTakeId, QObject *owner);

    OpeningInventoryRepository &openingInventoryRepository();

private:
    AppScope &m_scope;
    std::unique_ptr<StockTakeRepository> m_repository;
    std::unique_ptr<StockTakeListState> m_listState;
    std::unique_ptr<OpeningInventoryRepository> m_openingInventoryRepository;
};
