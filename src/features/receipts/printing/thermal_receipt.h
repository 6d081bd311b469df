#pragma once

#include "core/l10n/print_language.h"
#include "devices/printing/roll_slip.h"
#include "features/receipts/data/receipt_data.h"

class QImage;

// The receipt on a roll of thermal paper, wholly in one language (labels, payment method and
// the date's digits; names as the receipt holds them; amounts in Latin digits, as the screen
// shows them), right to left in Arabic: the shop's name, address, phone and tax number, the
// number, date and customer, the lines, the totals (Subtotal - Discount + Tax = Grand Total, as
// the A4 page prints them), the payment with what was received and the change, and the shop's
// own line at the foot (else the thanks).
namespace ThermalReceipt {

RollSlip slipOf(const ReceiptData &data, PrintLanguage language);

// The receipt on paper `dots` wide.
QImage roll(const ReceiptData &data, int dots, PrintLanguage language);

} // namespace ThermalReceipt
