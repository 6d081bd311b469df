/*
 * Builds the products feature's objects on demand and hands out references, so callers share one
 * instance of each for the module's lifetime. An object that needs another gets it through that
 * one's accessor, so the order of first calls does not matter: asking for the list first also
 * makes the repository. The null checks take no lock, so the accessors belong on one thread.
 */
#include "features/products/products_module.h"

#include "core/providers/app_scope.h"
#include "devices/scanning/scan_input.h"
#include "features/brands/brands_module.h"
#include "features/categories/categories_module.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/data/product_export_service.h"
#include "features/products/data/product_import_service.h"
#include "features/products/data/product_repository.h"
#include "features/products/providers/product_list_state.h"
#include "features/products/providers/scale_label_settings.h"
#include "features/units/units_module.h"

ProductsModule::ProductsModule(AppScope &scope, ScanInput *scanInput) : m_scope(scope), m_scanInput(scanInput) { }

// Defined here because deleting through unique_ptr needs the complete types, which the header only
// forward-declares. Members go in reverse order of declaration: the code lookup before the scale
// labels its callback reads, the list and the import before the repository they were given.
ProductsModule::~ProductsModule() = default;

ProductRepository &ProductsModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<ProductRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

ProductListState &ProductsModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<ProductListState>(m_scope.appDatabase(), repository());
    return *m_listState;
}

ProductExportService &ProductsModule::exportService()
{
    if (!m_exportService)
        m_exportService = std::make_unique<ProductExportService>(m_scope.appDatabase(), m_scope.documentsDir(),
                                                                 m_scope.sharedClock());
    return *m_exportService;
}

ProductImportService &ProductsModule::importService()
{
    if (!m_importService)
        m_importService = std::make_unique<ProductImportService>(
            m_scope.appDatabase(), repository(), m_scope.module<CategoriesModule>().repository(),
            m_scope.module<BrandsModule>().repository(), m_scope.module<UnitsModule>().repository());
    return *m_importService;
}

ProductCodeLookup &ProductsModule::codeLookup()
{
    // The layout goes in as a callback, not a value, so each call reads the settings as they are
    // then. The callback captures this, so the lookup must not outlive the module.
    if (!m_codeLookup)
        m_codeLookup = std::make_unique<ProductCodeLookup>(m_scope.appDatabase(), m_scope.locale(),
                                                           [this] { return scaleLabels().layout(); });
    return *m_codeLookup;
}

ScaleLabelSettings &ProductsModule::scaleLabels()
{
    if (!m_scaleLabels)
        m_scaleLabels = std::make_unique<ScaleLabelSettings>(m_scope.preferences());
    return *m_scaleLabels;
}

void ProductsModule::takeScans(QObject *owner, std::function<void(const QString &code)> taker)
{
    if (m_scanInput)
        m_scanInput->take(owner, std::move(taker));
}
