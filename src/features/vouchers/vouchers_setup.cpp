// What the vouchers feature registers with the container (see app/feature_setups.h).

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/data/voucher_sync.h"

void setUpVouchers(AppScope &scope)
{
    scope.documents().add(voucherkind::kind());
    scope.syncedEntities().add(voucherReversalSync());
}
