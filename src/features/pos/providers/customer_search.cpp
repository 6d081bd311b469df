#include "features/pos/providers/customer_search.h"

#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"

CustomerSearch::CustomerSearch(QObject *parent) :
    SearchedList(
        [](const QString &search, QObject *owner) {
            AppScope &scope = AppScope::instance();
            const std::optional<QString> text = search.isEmpty() ? std::nullopt : std::optional(search);
            return new WatchedListModel(
                scope.appDatabase(),
                scope.module<ContactsModule>().repository().selectAll(text, contact_kind::customer), owner);
        },
        parent)
{
}
