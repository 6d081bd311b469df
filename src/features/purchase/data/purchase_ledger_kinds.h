#pragma once

#include <QString>

struct DocumentKind;

// The purchase invoice and the supplier payment as document kinds: both are booked as
// vouchers (purchasevouchers), so their kinds have no table of their own and only name how
// their lists show a voucher's status (no label or icon: nothing names them). The invoice's
// kind is named as its requests are (PurchaseInvoiceService::entityType).
namespace purchaseledgerkinds {

inline const QString paymentName = QStringLiteral("supplier_payment");

// The invoice list's pill: draft amber, approved green, reversed red (no chip of its own: it
// shows under All), any other slate; each in its dark shade on a tint of it.
DocumentKind invoice();
// The payment list's badge: draft slate, approved blue, reversed red, any other amber.
DocumentKind payment();

} // namespace purchaseledgerkinds
