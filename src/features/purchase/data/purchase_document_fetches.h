#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class DataSyncService;

namespace purchasefetches {

inline const QString invoiceListPath = QStringLiteral("/purchase/invoice/list");
inline const QString paymentListPath = QStringLiteral("/purchase/payment/list");

// The server's purchase invoices and supplier payments, asked for and counted; nothing is
// stored, since on the device they are the vouchers purchasing books. A request failure is
// logged and leaves the sync time as it was.
QCoro::Task<> fetchPurchaseInvoices(DataSyncService &service);
QCoro::Task<> fetchSupplierPayments(DataSyncService &service);

} // namespace purchasefetches
