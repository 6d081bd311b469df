/*
 * Makes the HR repositories and the attendance selection on demand from what the AppScope
 * provides, and owns them. Each getter builds its object on the first call and hands out the same
 * one afterwards, so callers share it and may hold the reference only as long as this module
 * lives.
 */
#include "features/hr/hr_module.h"

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/data/salary_repository.h"
#include "features/hr/providers/attendance_selection.h"

HrModule::HrModule(AppScope &scope) : m_scope(scope) { }

// Defined here because the header only forward-declares the owned classes, and unique_ptr needs
// the complete types to delete them.
HrModule::~HrModule() = default;

AttendanceRepository &HrModule::attendanceRepository()
{
    if (!m_attendance)
        m_attendance = std::make_unique<AttendanceRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(),
                                                              m_scope.sharedClock());
    return *m_attendance;
}

SalaryRepository &HrModule::salaryRepository()
{
    if (!m_salaries)
        m_salaries =
            std::make_unique<SalaryRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_salaries;
}

PayrollRepository &HrModule::payrollRepository()
{
    if (!m_payrolls)
        m_payrolls = std::make_unique<PayrollRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(),
                                                         m_scope.documents().writer(payrollkind::entityType));
    return *m_payrolls;
}

// Sharing one selection is what lets a reopened attendance screen find its last day and view.
AttendanceSelection &HrModule::attendanceSelection()
{
    if (!m_attendanceSelection)
        m_attendanceSelection = std::make_unique<AttendanceSelection>(m_scope.sharedClock());
    return *m_attendanceSelection;
}
