/*
 * Finds the container through the QML engine and gives QML the controller that AlphaModule holds
 * there, rather than a new one.
 */
#include "core/providers/wiring/alpha/alpha_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "core/providers/wiring/alpha/alpha_module.h"

#include <QQmlEngine>

AlphaListController *AlphaListControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).module<AlphaModule>().listController());
}
