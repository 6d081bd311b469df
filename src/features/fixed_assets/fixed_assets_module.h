#pragma once

#include <memory>

class AppScope;
class FixedAssetRepository;
class FixedAssetsController;

// The fixed assets feature's objects in the container, each made at first use and kept for
// the life of the application (so the search text and the status filter last one run).
class FixedAssetsModule
{
public:
    explicit FixedAssetsModule(AppScope &scope);
    ~FixedAssetsModule();

    FixedAssetRepository &repository();
    FixedAssetsController &controller();

private:
    AppScope &m_scope;
    std::unique_ptr<FixedAssetRepository> m_repository;
    std::unique_ptr<FixedAssetsController> m_controller;
};
