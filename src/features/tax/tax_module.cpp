/*
 * Builds the tax objects on demand; asking for the controller first also makes the repository it
 * refers to.
 */
#include "features/tax/tax_module.h"

#include "core/providers/app_scope.h"
#include "features/tax/data/tax_repository.h"
#include "features/tax/providers/tax_controller.h"

TaxModule::TaxModule(AppScope &scope) : m_scope(scope) { }

// Defaulted here, where both owned types are complete, as their unique_ptr members need.
TaxModule::~TaxModule() = default;

TaxRepository &TaxModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<TaxRepository>(m_scope.sharedClock());
    return *m_repository;
}

TaxController &TaxModule::controller()
{
    if (!m_controller)
        m_controller = std::make_unique<TaxController>(repository());
    return *m_controller;
}
