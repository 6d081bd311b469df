// What the vouchers feature registers with the container (see features/feature_setups.h).
// The voucher pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/data/voucher_sync.h"

void setUpVouchers(AppScope &scope)
{
    scope.documents().add(voucherkind::kind());
    scope.syncedEntities().add(voucherReversalSync());
}
