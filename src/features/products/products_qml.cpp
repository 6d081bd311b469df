/*
 * Gives a QML engine the module's own list state and scale label settings as singletons, found
 * through the engine's scope, so QML and C++ work on the same objects.
 */
#include "features/products/products_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/products/products_module.h"

ProductListState *ProductListStateQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ProductsModule>().listState());
}

ScaleLabelSettings *ScaleLabelSettingsQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<ProductsModule>().scaleLabels());
}
