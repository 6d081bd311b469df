// What the returns feature registers with the container (see features/feature_setups.h):
// sales and purchase returns as two document kinds, each with its pull. Returns are
// numbered and booked by the server one by one: never batched.

#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/returns/data/return_kinds.h"

void setUpReturns(AppScope &scope)
{
    scope.documents().add(returnkinds::kind(returnkinds::sales(), scope.sharedClock()));
    scope.documents().add(returnkinds::kind(returnkinds::purchase(), scope.sharedClock()));
}
