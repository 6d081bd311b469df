/*
 * Gives QML the container's own objects instead of new ones: each create() finds the contacts
 * module through the engine's scope, so QML and C++ share one state.
 */
#include "features/contacts/contacts_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/contacts/contacts_module.h"

ContactListState *ContactListStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ContactsModule>().listState());
}

StatementRange *ContactStatementRangeQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ContactsModule>().statementRange());
}
