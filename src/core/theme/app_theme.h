#pragma once

#include "core/theme/theme_data.h"
#include "core/theme/theme_palette.h"

// Builds the light and the dark theme from their palettes with one builder.
namespace AppTheme {

inline const QString fontFamily = QStringLiteral("Tajawal");

ThemeData build(const ThemePalette &palette, Brightness::Value brightness);
ThemeData light();
ThemeData dark();
ThemeData forBrightness(Brightness::Value brightness);

} // namespace AppTheme
