#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The pulls of the employees' salary settings, attendance and payrolls. Each names the employee by the
// server id of its contact ("admin_id"); an item whose employee the device does not know is
// left out. A failed request is logged and ends the pull with nothing written.
namespace hrpulls {

// Incremental by the "salaries" sync time.
QCoro::Task<> salaries(DataSyncService &service);
// The whole list every time.
QCoro::Task<> attendance(DataSyncService &service);
// The payrolls with their lines, incremental by the "payroll" sync time and never pruned. A
// listed line updates the payroll's line of the same employee (lines the server no longer
// lists stay); a line whose employee the device does not know is left out, its payroll is
// stored all the same.
QCoro::Task<> payrolls(DataSyncService &service);

} // namespace hrpulls
