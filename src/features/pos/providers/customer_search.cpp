/*
 * Supplies SearchedList with the function that builds its list: a query for contacts of the
 * customer kind, narrowed by the search text, wrapped in a model that watches the database. The
 * walk-in customer's id comes from CheckoutState at each build.
 */
#include "features/pos/providers/customer_search.h"

#include "core/db/app_database.h"
#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/checkout_state.h"

CustomerSearch::CustomerSearch(QObject *parent) :
    SearchedList(
        [](const QString &search, QObject *owner) {
            AppScope &scope = qmlscope::of(owner);
            const std::optional<QString> text = search.isEmpty() ? std::nullopt : std::optional(search);
            auto select = scope.module<ContactsModule>().repository().selectAll(text, contact_kind::customer);
            // This function runs for every new list, so the connection below is unique; otherwise
            // each rebuild would add another call to remake().
            CheckoutState &checkout = scope.module<PosModule>().checkout();
            // From the first list on: the list made anew when the walk-in customer changes.
            QObject::connect(&checkout, &CheckoutState::walkInCustomerChanged, static_cast<CustomerSearch *>(owner),
                             &CustomerSearch::remake, Qt::UniqueConnection);
            const QString &walkIn = checkout.walkInCustomerId();
            // Without a known walk-in customer the query stays unfiltered and lists every match.
            if (!walkIn.isEmpty())
                select.where(scope.appDatabase().contacts().id.notEquals(walkIn));
            return new WatchedListModel(scope.appDatabase(), std::move(select), owner);
        },
        parent)
{
}
