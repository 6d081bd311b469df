#pragma once

#include "features/receipts/data/receipt_data.h"

#include <QObject>
#include <qcoro/qcorotask.h>

class QQuickItem;

// Opens the print dialog of a receipt over the window of `context`: the choice between the
// A4 page and a thermal printer. The dialog gives no result; it goes away when closed.
//
//   PrintDialogs::open(page, receipt);
class PrintDialogs
{
public:
    // False when `context` is not shown in a window or the dialog cannot be made.
    static bool open(QQuickItem *context, ReceiptData receipt);
    // The receipt of the stored order `orderId`; false when there is no such order.
    static QCoro::Task<bool> openForOrder(QQuickItem *context, QString orderId);
};
