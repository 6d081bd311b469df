#pragma once

#include <QString>

#include <functional>
#include <memory>

class AppScope;
class QObject;
class ProductCodeLookup;
class ProductExportService;
class ProductImportService;
class ProductListState;
class ProductRepository;
class ScaleLabelSettings;
class ScanInput;

// The products feature's objects in the container, each made at first use.
class ProductsModule
{
public:
    // `scanInput`: the codes a barcode scanner reads (null: no scanner); it outlives the module.
    explicit ProductsModule(AppScope &scope, ScanInput *scanInput = nullptr);
    ~ProductsModule();

    // The store (productRepositoryProvider).
    ProductRepository &repository();
    // The shared product list with its search and category filter (productSearchProvider,
    // productCategoryFilterProvider, productListProvider, productCategoryListProvider).
    ProductListState &listState();
    // The product CSV files (productExportServiceProvider, productImportServiceProvider).
    ProductExportService &exportService();
    ProductImportService &importService();
    // A scanned or typed code's product.
    ProductCodeLookup &codeLookup();
    // The layout of the shop scales' labels, which the code lookup reads.
    ScaleLabelSettings &scaleLabels();
    // The codes a barcode scanner reads; null: no scanner. Every screen that takes a scan
    // takes it from here.
    ScanInput *scanInput() const { return m_scanInput; }
    // `owner` takes the codes scanned from now on, while it lives (the newest owner first);
    // nothing when there is no scanner.
    void takeScans(QObject *owner, std::function<void(const QString &code)> taker);

private:
    AppScope &m_scope;
    std::unique_ptr<ProductRepository> m_repository;
    std::unique_ptr<ProductListState> m_listState;
    std::unique_ptr<ProductExportService> m_exportService;
    std::unique_ptr<ProductImportService> m_importService;
    std::unique_ptr<ScaleLabelSettings> m_scaleLabels;
    std::unique_ptr<ProductCodeLookup> m_codeLookup;
    ScanInput *m_scanInput;
};
