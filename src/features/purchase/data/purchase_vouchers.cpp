/*
 * Builds the condition that splits payment vouchers into invoices and payments by how their
 * description starts.
 */
#include "features/purchase/data/purchase_vouchers.h"

#include "core/db/tables/vouchers_table.h"
#include "features/vouchers/data/voucher_kind.h"

db::Condition purchasevouchers::of(Kind kind)
{
    const VouchersTable &vouchers = VouchersTable::instance();
    // Neither prefix holds a LIKE wildcard.
    const db::Condition invoice = vouchers.description.like(invoicePrefix + u'%');
    if (kind == Kind::invoices)
        return invoice;
    const db::Condition reversal = vouchers.description.like(voucherkind::reversalPrefix + u'%');
    // LIKE on a null gives null, so without the null test vouchers with no description would drop
    // out.
    return vouchers.description.isNull() || !(invoice || reversal);
}
