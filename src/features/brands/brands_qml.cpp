/*
 * Gives QML the brand list that BrandsModule owns, found through the scope of the requesting
 * engine.
 */
#include "features/brands/brands_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/brands/brands_module.h"

SearchedList *BrandListQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<BrandsModule>().list());
}
