// What the vouchers feature registers with the container (see features/feature_setups.h).
// The voucher pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/providers/app_scope.h"
#include "features/vouchers/data/voucher_sync.h"

void setUpVouchers(AppScope &scope)
{
    scope.syncedEntities().add(voucherSync());
    scope.syncedEntities().add(voucherReversalSync());
}
