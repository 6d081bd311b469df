/*
 * Cuts the shown number from the id: "3f2a-9c41d07b" gives "9C41D07B".
 */
#include "features/orders/data/order_number.h"

QString orderNumberOf(const QString &orderId)
{
    return orderId.right(8).toUpper();
}
