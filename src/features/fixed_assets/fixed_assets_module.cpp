/*
 * Builds the feature's repository and controller on demand, the second on top of the first.
 */
#include "features/fixed_assets/fixed_assets_module.h"

#include "core/providers/app_scope.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "features/fixed_assets/providers/fixed_assets_controller.h"

FixedAssetsModule::FixedAssetsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because unique_ptr needs the complete types to delete them. The controller is
// declared last and so goes first, while the repository it refers to still exists.
FixedAssetsModule::~FixedAssetsModule() = default;

FixedAssetRepository &FixedAssetsModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<FixedAssetRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(),
                                                              m_scope.sharedClock());
    return *m_repository;
}

FixedAssetsController &FixedAssetsModule::controller()
{
    if (!m_controller)
        m_controller = std::make_unique<FixedAssetsController>(repository(), m_scope.sharedClock());
    return *m_controller;
}
