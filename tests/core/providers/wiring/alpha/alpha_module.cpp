/*
 * Makes the controller on the first call and keeps it, so the title holds the clock's time at that
 * call, not at the module's construction.
 */
#include "core/providers/wiring/alpha/alpha_module.h"

#include "core/providers/app_scope.h"
#include "core/utils/clock.h"

AlphaModule::AlphaModule(AppScope &scope) : m_scope(scope) { }

AlphaModule::~AlphaModule() = default;

AlphaListController &AlphaModule::listController()
{
    if (!m_listController)
        m_listController = std::make_unique<AlphaListController>(QStringLiteral("Alpha at ")
                                                                 + m_scope.clock().now().toString(Qt::ISODate));
    return *m_listController;
}
