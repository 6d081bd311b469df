#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The server's stock takes in one request, each with its lines merged into the device's by
// product, so counts made elsewhere reach a count in progress. A failed request ends it
// quietly, so the full pull goes on.
QCoro::Task<> pullStockTakes(DataSyncService &service);
