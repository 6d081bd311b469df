#include "features/dashboard/dashboard_module.h"

#include "core/providers/app_scope.h"
#include "core/sync/sync_entry_points.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/dashboard/providers/dashboard_state.h"

DashboardModule::DashboardModule(AppScope &scope) : m_scope(scope) { }

DashboardModule::~DashboardModule() = default;

DashboardRepository &DashboardModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<DashboardRepository>(m_scope.appDatabase(), m_scope.sharedClock());
    return *m_repository;
}

DashboardState &DashboardModule::state()
{
    if (!m_state) {
        AppScope *scope = &m_scope;
        m_state = std::make_unique<DashboardState>(DashboardState::Services{
            .repository = repository(),
            .clock = m_scope.sharedClock(),
            .timers = m_scope.sharedTimers(),
            .startFullSync = [scope] { scope->syncEntryPoints().startFullSync(); },
        });
    }
    return *m_state;
}
