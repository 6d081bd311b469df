/*
 * Gives QML the filters held by the returns module of the engine's scope, so both sides share one
 * object.
 */
#include "features/returns/returns_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/returns/returns_module.h"

ReturnFilters *ReturnFiltersQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ReturnsModule>().filters());
}
