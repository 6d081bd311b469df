#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The sales orders of the server with their lines, a page of 200 at a time. A server order
// the device does not know yet is first matched to a sale of this device still without a
// server id (the same amount to the cent, created less than an hour apart), which takes
// the server's id instead of being stored twice.
QCoro::Task<> pullOrders(DataSyncService &service);

// The refunds of the server (each an order of its own, its lines given back in the unit they
// were sold in), after the sales they name: every device subtracts every refund.
QCoro::Task<> pullRefunds(DataSyncService &service);
