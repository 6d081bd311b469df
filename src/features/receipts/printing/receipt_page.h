#pragma once

#include "features/receipts/data/receipt_data.h"

#include <QPageLayout>
#include <QStringList>

#include <functional>

class QPaintDevice;
class QPagedPaintDevice;

// The receipt's A4 page: from the top the number, the date, the customer, the items table,
// the totals, the payment and the thanks, in fixed English texts laid out left to right, in
// the bundled Tajawal font so that Arabic names and the dates' digits print. The Subtotal
// printed is the lines' amount before their discounts (the grand total less the tax plus
// the discount, in cents), so that Subtotal - Discount + Tax = Grand Total on the page.
namespace ReceiptPage {

// A4 portrait with margins of 40 points: the format a receipt starts from.
QPageLayout pageLayout();

// What the page prints, from the top, one entry per printed line; the texts of one row (a
// table row's cells, a total row's label and value) are joined by " | ".
QStringList lines(const ReceiptData &data);

// Paints the receipt inside the device's margins. When it does not fit at full size the
// whole page shrinks to fit, down to half size; a longer receipt goes on over further pages with
// the table's header repeated, so no line is ever cut. Throws PrintFailedError when the
// device takes no painter.
void paint(const ReceiptData &data, QPagedPaintDevice &device);
// The same on any device, `newPage` starting its next page.
void paint(const ReceiptData &data, QPaintDevice &device, const std::function<void()> &newPage);

} // namespace ReceiptPage
