#pragma once

#include "core/db/expression.h"

#include <QString>

// The payment vouchers ("PV") of purchasing, told apart by what their description says, as
// it travels to the server and back: an invoice's starts with `invoicePrefix` ("Purchase
// Invoice from PO-0009"), a reversal's with the voucher engine's reversal prefix; any other
// payment voucher is a payment.
namespace purchasevouchers {

inline const QString type = QStringLiteral("PV");
inline const QString invoicePrefix = QStringLiteral("Purchase Invoice from ");

enum class Kind { invoices, payments };

// The vouchers of `kind` among the "PV" vouchers.
db::Condition of(Kind kind);

} // namespace purchasevouchers
