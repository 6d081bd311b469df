/*
 * Supplies the searched list with a function that builds a watched contact query for a given
 * search text. The function reads the kind and finds the scope when it is called, not at
 * construction, so QML can set the kind after creating the object.
 */
#include "features/contacts/providers/contact_picker_search.h"

#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"

ContactPickerSearch::ContactPickerSearch(QObject *parent) :
    SearchedList(
        [this](const QString &search, QObject *owner) {
            AppScope &scope = qmlscope::of(owner);
            const std::optional<QString> text = search.isEmpty() ? std::nullopt : std::optional(search);
            return new WatchedListModel(scope.appDatabase(),
                                        scope.module<ContactsModule>().repository().selectAll(
                                            text, m_kind.isEmpty() ? std::nullopt : std::optional(m_kind)),
                                        owner);
        },
        parent)
{
}
