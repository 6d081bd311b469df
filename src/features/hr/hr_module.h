#pragma once

#include <memory>

class AppScope;
class AttendanceRepository;
class AttendanceSelection;
class PayrollRepository;
class SalaryRepository;

// The HR feature's objects in the container, each made at first use.
class HrModule
{
public:
    explicit HrModule(AppScope &scope);
    ~HrModule();

    AttendanceRepository &attendanceRepository();
    SalaryRepository &salaryRepository();
    PayrollRepository &payrollRepository();
    // The attendance screen's chosen day, month, year and view, for the whole run.
    AttendanceSelection &attendanceSelection();

private:
    AppScope &m_scope;
    std::unique_ptr<AttendanceRepository> m_attendance;
    std::unique_ptr<SalaryRepository> m_salaries;
    std::unique_ptr<PayrollRepository> m_payrolls;
    std::unique_ptr<AttendanceSelection> m_attendanceSelection;
};
