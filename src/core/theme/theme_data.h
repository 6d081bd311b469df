/*
 * Bundles the brightness, font family, colours, text styles and component settings into one value
 * that can be copied and compared whole.
 */
#pragma once

#include "core/theme/brightness.h"
#include "core/theme/color_scheme.h"
#include "core/theme/component_themes.h"
#include "core/theme/text_theme.h"

// One complete theme: what AppTheme builds and Theme hands to the screens.
struct ThemeData
{
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(Brightness::Value brightness MEMBER brightness)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(ColorScheme colors MEMBER colors)
    Q_PROPERTY(TextTheme textTheme MEMBER textTheme)
    Q_PROPERTY(ComponentThemes components MEMBER components)

public:
    // Initialised because an enum member would otherwise be indeterminate.
    Brightness::Value brightness = Brightness::Light;
    QString fontFamily;
    ColorScheme colors;
    TextTheme textTheme;
    ComponentThemes components;

    // Compares all the nested parts, so a single differing radius or colour makes two themes
    // unequal.
    bool operator==(const ThemeData &) const = default;
};
