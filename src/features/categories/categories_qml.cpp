/*
 * Gives QML the engine scope's own CategoryLists, made at first use, so QML and C++ share one
 * object.
 */
#include "features/categories/categories_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/categories/categories_module.h"

CategoryLists *CategoryListsQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<CategoriesModule>().lists());
}
