/*
 * Gives QML the list that the engine's own container holds, so QML and C++ share one search text.
 */
#include "features/service_items/service_items_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/service_items/service_items_module.h"

SearchedList *ServiceItemListQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ServiceItemsModule>().list());
}
