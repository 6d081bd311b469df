/*
 * Hands QML the theme objects that the engine's scope already holds, instead of creating second
 * ones.
 */
#include "core/theme/theme_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"

ActiveTheme *ActiveThemeQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).activeTheme());
}

ThemeModeNotifier *ThemeModeNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(qmlscope::of(engine).themeMode());
}
