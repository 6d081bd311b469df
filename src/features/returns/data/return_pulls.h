#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The server's sales and purchase returns with their lines. A return listed again takes
// the server's header (its voucher and lines stay); a device return with unpushed changes
// is left alone. A failed request ends the pull quietly, so the full pull goes on.
QCoro::Task<> pullSalesReturns(DataSyncService &service);
QCoro::Task<> pullPurchaseReturns(DataSyncService &service);
