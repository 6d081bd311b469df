#include "features/accounts/accounts_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/accounts/accounts_module.h"

AccountLists *AccountListsQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<AccountsModule>().lists());
}

StatementRange *AccountStatementRangeQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<AccountsModule>().statementRange());
}
