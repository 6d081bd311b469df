// What the receipts feature registers with the container (see app/feature_setups.h): the
// printing of an order's receipt its detail offers.

#include "core/providers/app_scope.h"
#include "features/orders/orders_module.h"
#include "features/receipts/providers/print_again_action.h"
#include "features/receipts/providers/print_dialogs.h"

void setUpReceipts(AppScope &scope)
{
    scope.module<OrdersModule>().setReceiptPrinting(
        {.openDialog = [](QQuickItem *context,
                          QString orderId) { return PrintDialogs::openForOrder(context, std::move(orderId)); },
         .printAgain = [&scope](QString orderId) { return PrintAgainAction::print(scope, std::move(orderId)); }});
}
