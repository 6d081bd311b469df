/*
 * Builds the controller over the repository, so asking for the controller first also creates the
 * repository.
 */
#include "features/partners/partners_module.h"

#include "core/providers/app_scope.h"
#include "features/partners/data/partner_repository.h"
#include "features/partners/providers/partners_controller.h"

PartnersModule::PartnersModule(AppScope &scope) : m_scope(scope) { }

// Defined here, where the held types are complete. The controller is destroyed before the
// repository it refers to.
PartnersModule::~PartnersModule() = default;

PartnerRepository &PartnersModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<PartnerRepository>(m_scope.sharedClock());
    return *m_repository;
}

PartnersController &PartnersModule::controller()
{
    if (!m_controller)
        m_controller = std::make_unique<PartnersController>(repository(), m_scope.sharedClock());
    return *m_controller;
}
