#include "features/dashboard/dashboard_module.h"

#include "core/db/app_database.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_entry_points.h"
#include "core/sync/sync_state_controller.h"
#include "features/currency/currency_module.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/dashboard/providers/dashboard_state.h"

#include <functional>
#include <utility>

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
            .currency = m_scope.module<CurrencyModule>().baseSymbol(),
            .clock = m_scope.sharedClock(),
            .timers = m_scope.sharedTimers(),
            .startFullSync = [scope] { scope->syncEntryPoints().startFullSync(); },
        });
        // What a sync brought shows once it is stored: the figures are read again when a
        // sync ends (the first one after sign-in, a refresh's, the change poll's).
        QObject::connect(
            &m_scope.syncState(), &SyncStateController::stateChanged, m_state.get(),
            [state = m_state.get(), wasSyncing = m_scope.syncState().isSyncing()](const SyncState &now) mutable {
                if (wasSyncing && !now.isSyncing)
                    state->invalidateAll();
                wasSyncing = now.isSyncing;
            });
        // A sale stored on the device shows at once, as what a sync stored shows when it ends:
        // a write of the orders outside a sync reads the figures again. The stats follow the
        // pages of a sync as they are stored, and the products and contacts however they
        // come (an import too), without a read per page.
        const auto skipsFirst = [](std::function<void()> then) {
            return [then = std::move(then), first = true]() mutable {
                if (!std::exchange(first, false))
                    then();
            };
        };
        m_orders =
            m_scope.appDatabase().watch({OrdersTable::instance().tableName()}, [](db::Connection &) { return true; });
        QObject::connect(m_orders.get(), &db::QueryWatch::updated, m_state.get(),
                         skipsFirst([scope = &m_scope, state = m_state.get()] {
                             if (scope->syncState().isSyncing())
                                 state->countedRowsStored();
                             else
                                 state->invalidateAll();
                         }));
        m_counted =
            m_scope.appDatabase().watch({ProductsTable::instance().tableName(), ContactsTable::instance().tableName()},
                                        [](db::Connection &) { return true; });
        QObject::connect(m_counted.get(), &db::QueryWatch::updated, m_state.get(),
                         skipsFirst([state = m_state.get()] { state->countedRowsStored(); }));
    }
    return *m_state;
}
