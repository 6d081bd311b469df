/*
 * Hands QML the container's own account lists and statement range: each create reaches the
 * AccountsModule through the engine's scope, so QML and C++ share the same objects.
 */
#include "features/accounts/accounts_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/accounts/accounts_module.h"

AccountLists *AccountListsQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<AccountsModule>().lists());
}

StatementRange *AccountStatementRangeQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<AccountsModule>().statementRange());
}
