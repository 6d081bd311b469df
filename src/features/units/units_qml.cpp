/*
 * Gives QML the same list objects that C++ uses: each create() finds the engine's scope and asks
 * its UnitsModule, which makes them on demand.
 */
#include "features/units/units_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/units/units_module.h"

SearchedList *UnitListQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<UnitsModule>().list());
}

UnitLists *UnitListsQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<UnitsModule>().lists());
}
