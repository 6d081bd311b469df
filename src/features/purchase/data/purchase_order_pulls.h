#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The server's purchase orders with their lines (a header listed again keeps the device's
// lines and their received quantities), and its goods received notes.
QCoro::Task<> pullPurchaseOrders(DataSyncService &service);
QCoro::Task<> pullGoodsReceivedNotes(DataSyncService &service);
