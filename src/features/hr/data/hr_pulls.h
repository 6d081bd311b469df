#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The pulls of the employees' salary settings and attendance. Both name the employee by the
// server id of its contact ("admin_id"); an item whose employee the device does not know is
// left out. A failed request is logged and ends the pull with nothing written.
namespace hrpulls {

// Incremental by the "salaries" sync time.
QCoro::Task<> salaries(DataSyncService &service);
// The whole list every time.
QCoro::Task<> attendance(DataSyncService &service);

} // namespace hrpulls
