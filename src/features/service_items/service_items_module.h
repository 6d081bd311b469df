#pragma once

#include <memory>

class AppScope;
class SearchedList;
class ServiceItemRepository;

// The service items feature's objects in the container, each made at first use.
class ServiceItemsModule
{
public:
    explicit ServiceItemsModule(AppScope &scope);
    ~ServiceItemsModule();

    ServiceItemRepository &repository();
    // The active service items, newest first, with the shared search text.
    SearchedList &list();

private:
    AppScope &m_scope;
    std::unique_ptr<ServiceItemRepository> m_repository;
    std::unique_ptr<SearchedList> m_list;
};
