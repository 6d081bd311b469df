#pragma once

#include "core/theme/active_theme.h"
#include "core/theme/theme_mode_notifier.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's Theme: the theme the screens show.
struct ActiveThemeQml
{
    Q_GADGET
    QML_FOREIGN(ActiveTheme)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

public:
    static ActiveTheme *create(QQmlEngine *, QJSEngine *);
};

// QML's ThemeModeNotifier: the chosen theme mode.
struct ThemeModeNotifierQml
{
    Q_GADGET
    QML_FOREIGN(ThemeModeNotifier)
    QML_NAMED_ELEMENT(ThemeModeNotifier)
    QML_SINGLETON

public:
    static ThemeModeNotifier *create(QQmlEngine *, QJSEngine *);
};
