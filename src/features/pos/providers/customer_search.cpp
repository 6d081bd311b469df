#include "features/pos/providers/customer_search.h"

#include "core/db/app_database.h"
#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/checkout_state.h"

CustomerSearch::CustomerSearch(QObject *parent) :
    SearchedList(
        [](const QString &search, QObject *owner) {
            AppScope &scope = AppScope::instance();
            const std::optional<QString> text = search.isEmpty() ? std::nullopt : std::optional(search);
            auto select = scope.module<ContactsModule>().repository().selectAll(text, contact_kind::customer);
            const QString &walkIn = scope.module<PosModule>().checkout().walkInCustomerId();
            if (!walkIn.isEmpty())
                select.where(scope.appDatabase().contacts().id.notEquals(walkIn));
            return new WatchedListModel(scope.appDatabase(), std::move(select), owner);
        },
        parent)
{
    connect(&AppScope::instance().module<PosModule>().checkout(), &CheckoutState::walkInCustomerChanged, this,
            &CustomerSearch::remake);
}
