// What the currency feature registers with the container (see app/feature_setups.h).

#include "core/providers/app_scope.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"
#include "features/currency/data/currency_sync.h"

#include <QPointer>

void setUpCurrency(AppScope &scope)
{
    SyncedEntity currency = currencySync();
    // Every whole (not "updated since") list the currency pull receives replaces the list in
    // memory; a pull may outlive the container, so the list is found at each call.
    currency.received = [hooked = QPointer<AppScope>(&scope)](const QList<nlohmann::ordered_json> &items) {
        if (hooked)
            hooked->module<CurrencyModule>().repository().loadFromServer(items);
    };
    scope.syncedEntities().add(std::move(currency));
}
