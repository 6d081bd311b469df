// What the accounts feature registers with the container (see features/feature_setups.h).
// The account pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/db/tables/accounts_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpAccounts(AppScope &scope)
{
    scope.syncedEntities().add(SyncedEntity{.name = QStringLiteral("account"),
                                            .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                                                       .order = 30,
                                                                       .changeKey = QStringLiteral("accounts")},
                                            .deletionType = QStringLiteral("accounts"),
                                            .deletes = {.table = AccountsSchema::name},
                                            .writeBack = {.table = AccountsSchema::name, .keepsServerId = true},
                                            .referenceKeys = {"account_id", "contra_account_id"},
                                            .itemReferenceKeys = {"account_id"},
                                            .ownReferenceKeys = {"parent_id"}});
}
