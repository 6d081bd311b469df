#pragma once

#include <memory>

class AppScope;
class BrandRepository;
class SearchedList;

// The brands feature's objects in the container, each made at first use.
class BrandsModule
{
public:
    explicit BrandsModule(AppScope &scope);
    ~BrandsModule();

    BrandRepository &repository();
    // The active brands by name with the shared search text (the brand screen and the
    // product form's brand choice).
    SearchedList &list();

private:
    AppScope &m_scope;
    std::unique_ptr<BrandRepository> m_repository;
    std::unique_ptr<SearchedList> m_list;
};
