#pragma once

#include "features/orders/orders_module.h"

#include <QCoreApplication>
#include <QString>
#include <qcoro/qcorotask.h>

class AppScope;

// An order's "Print Again": its stored receipt on the receipt printer of the settings, as
// the print after a sale goes, for when that print failed.
class PrintAgainAction
{
    Q_DECLARE_TR_FUNCTIONS(PrintAgainAction)

public:
    // What to tell of it, in the screen's language.
    static QCoro::Task<OrdersModule::ReceiptPrinting::Report> print(AppScope &scope, QString orderId);
};
