#pragma once

#include <qcoro/qcorotask.h>

class DataSyncService;

// The server's vouchers with their lines, a page of 200 at a time; the lines name their
// accounts through the accounts' server-id map and are stored only with a voucher new to
// the device. A voucher pushed from here is the row the server lists under its id: it takes
// the server's number and status. Then the contacts' history on the server
// (contacthistory::refresh), which the vouchers held here tell from the statements' lines.
QCoro::Task<> pullVouchers(DataSyncService &service);
