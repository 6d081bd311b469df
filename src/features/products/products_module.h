#pragma once

#include <memory>

class AppScope;
class ProductListState;
class ProductRepository;

// The products feature's objects in the container, each made at first use.
class ProductsModule
{
public:
    explicit ProductsModule(AppScope &scope);
    ~ProductsModule();

    // The store (productRepositoryProvider).
    ProductRepository &repository();
    // The shared product list with its search and category filter (productSearchProvider,
    // productCategoryFilterProvider, productListProvider, productCategoryListProvider).
    ProductListState &listState();

private:
    AppScope &m_scope;
    std::unique_ptr<ProductRepository> m_repository;
    std::unique_ptr<ProductListState> m_listState;
};
