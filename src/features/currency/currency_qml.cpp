/*
 * Hands QML the container's own symbol and controller: each create() reaches the scope through the
 * engine and takes the object from CurrencyModule instead of constructing another.
 */
#include "features/currency/currency_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/currency/currency_module.h"

BaseCurrencySymbol *BaseCurrencyQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<CurrencyModule>().baseSymbol());
}

CurrencyController *CurrencyControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<CurrencyModule>().controller());
}
