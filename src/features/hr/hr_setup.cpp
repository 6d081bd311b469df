// What the HR feature registers with the container (see app/feature_setups.h).
// Every HR change names its own row in its path; the push puts the server's id there once
// the creation has been answered.

#include "core/db/tables/hr_tables.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_write_back.h"
#include "core/sync/synced_entity.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/hr_pulls.h"
#include "features/hr/data/payroll_kind.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/data/salary_repository.h"

void setUpHr(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add(
        {.name = SalaryRepository::entityType,
         .labelEn = QStringLiteral("Salary"),
         .labelAr = QStringLiteral("راتب"),
         .icon = QStringLiteral("money"),
         .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                    .order = 40,
                                    .changeKey = QStringLiteral("employee_salaries"),
                                    .run = &hrpulls::salaries},
         .writeBack = {.table = EmployeeSalariesSchema::name, .keepsServerId = true},
         .ownIdInPath = true,
         .withdrawsCreation = true,
         // One deleted while its creation was being sent queued its deletion under the local id.
         .answerWrite = SyncWriteBack::renamingWhenGone(EmployeeSalariesSchema::name, SalaryRepository::entityType)});
    entities.add({.name = AttendanceRepository::entityType,
                  .labelEn = QStringLiteral("Attendance"),
                  .labelAr = QStringLiteral("حضور"),
                  .icon = QStringLiteral("schedule"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                             .order = 50,
                                             .changeKey = QStringLiteral("attendances"),
                                             .run = &hrpulls::attendance},
                  .writeBack = {.table = AttendancesSchema::name, .keepsServerId = true},
                  .ownIdInPath = true});
    scope.documents().add(payrollkind::kind());
    entities.add({.name = PayrollRepository::itemEntityType,
                  .labelEn = QStringLiteral("Payroll Item"),
                  .labelAr = QStringLiteral("بند كشف الرواتب"),
                  .writeBack = {.table = PayrollItemsSchema::name, .keepsServerId = true},
                  .ownIdInPath = true});
}
