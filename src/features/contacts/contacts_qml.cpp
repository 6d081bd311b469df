#include "features/contacts/contacts_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/contacts/contacts_module.h"

ContactListState *ContactListStateQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<ContactsModule>().listState());
}

StatementRange *ContactStatementRangeQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<ContactsModule>().statementRange());
}
