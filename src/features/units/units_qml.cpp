#include "features/units/units_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/units/units_module.h"

SearchedList *UnitListQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<UnitsModule>().list());
}

UnitLists *UnitListsQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<UnitsModule>().lists());
}
