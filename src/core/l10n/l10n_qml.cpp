/*
 * Gives QML the LocaleNotifier held by the scope of the engine that asks.
 */
#include "core/l10n/l10n_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"

LocaleNotifier *LocaleNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).locale());
}
