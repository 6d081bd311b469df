#include "core/theme/theme_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"

ActiveTheme *ActiveThemeQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().activeTheme());
}

ThemeModeNotifier *ThemeModeNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().themeMode());
}
