#pragma once

#include <memory>

class AppScope;
class ProductExportService;
class ProductImportService;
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
    // The product CSV files (productExportServiceProvider, productImportServiceProvider).
    ProductExportService &exportService();
    ProductImportService &importService();

private:
    AppScope &m_scope;
    std::unique_ptr<ProductRepository> m_repository;
    std::unique_ptr<ProductListState> m_listState;
    std::unique_ptr<ProductExportService> m_exportService;
    std::unique_ptr<ProductImportService> m_importService;
};
