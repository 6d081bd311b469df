/*
 * Builds the feature's objects on demand out of the app scope. The symbol and the controller are
 * both constructed on repository(), so asking for either one first creates the shared repository,
 * and both follow the same list.
 */
#include "features/currency/currency_module.h"

#include "core/providers/app_scope.h"
#include "features/currency/data/currency_repository.h"
#include "features/currency/providers/base_currency_symbol.h"
#include "features/currency/providers/currency_controller.h"

CurrencyModule::CurrencyModule(AppScope &scope) : m_scope(scope) { }

// Defined here, where the held classes are complete, as unique_ptr needs in order to delete them.
CurrencyModule::~CurrencyModule() = default;

CurrencyRepository &CurrencyModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<CurrencyRepository>(&m_scope.appDatabase(), &m_scope.syncQueueDao(),
                                                            m_scope.preferences(), m_scope.sharedClock());
    return *m_repository;
}

BaseCurrencySymbol &CurrencyModule::baseSymbol()
{
    if (!m_baseSymbol)
        m_baseSymbol = std::make_unique<BaseCurrencySymbol>(repository());
    return *m_baseSymbol;
}

CurrencyController &CurrencyModule::controller()
{
    if (!m_controller)
        m_controller = std::make_unique<CurrencyController>(repository());
    return *m_controller;
}
