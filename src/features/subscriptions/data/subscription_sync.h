#pragma once

#include "core/sync/synced_entity.h"

// The customer subscriptions as synced entities, pulled only: the kinds of subscription the
// shop sells, each customer's subscriptions and the invoices billed for them. Not every
// shop's server offers them: an answer that is an HTML page, a 403 or a 404 stores nothing
// and fails nothing.
SyncedEntity subscriptionTypeSync();
SyncedEntity customerSubscriptionSync();
SyncedEntity subscriptionInvoiceSync();
