#pragma once

#include <memory>

class AppScope;
class OpeningInventoryRepository;
class QObject;
class WatchedListModel;

// The stock take feature's objects in the container, each made at first use.
class StockTakeModule
{
public:
    explicit StockTakeModule(AppScope &scope);
    ~StockTakeModule();

    OpeningInventoryRepository &openingInventoryRepository();
    // The active products of the opening inventory screen, owned by `owner` (the screen):
    // they go when it goes.
    WatchedListModel *makeOpeningInventoryProducts(QObject *owner);

private:
    AppScope &m_scope;
    std::unique_ptr<OpeningInventoryRepository> m_openingInventoryRepository;
};
