// What the HR feature registers with the container (see features/feature_setups.h).
// Its pulls are not built yet: the full pull and the change poll skip them and say so.

#include "core/db/tables/hr_tables.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpHr(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add({.name = QStringLiteral("employee_salary"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                             .order = 40,
                                             .changeKey = QStringLiteral("employee_salaries")},
                  .writeBack = {.table = EmployeeSalariesSchema::name, .keepsServerId = true}});
    entities.add({.name = QStringLiteral("attendance"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                             .order = 50,
                                             .changeKey = QStringLiteral("attendances")},
                  .writeBack = {.table = AttendancesSchema::name, .keepsServerId = true}});
    entities.add({.name = QStringLiteral("payroll"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                             .order = 60,
                                             .changeKey = QStringLiteral("payrolls")},
                  .writeBack = {.table = PayrollsSchema::name, .keepsServerId = true}});
    entities.add({.name = QStringLiteral("payroll_item"),
                  .writeBack = {.table = PayrollItemsSchema::name, .keepsServerId = true}});
}
