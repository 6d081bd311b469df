#include "core/theme/app_theme.h"

namespace {
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

TextStyle style(double size, int weight, const QColor &color)
{
    return TextStyle{size, weight, color};
}

ColorScheme colorScheme(const ThemePalette &palette, Brightness::Value brightness)
{
    const bool dark = brightness == Brightness::Dark;
    ColorScheme colors;
    colors.primary = palette.primary;
    colors.onPrimary = Qt::white;
    colors.secondary = palette.secondary;
    colors.onSecondary = Qt::white;
    colors.error = palette.error;
    colors.onError = Qt::white;
    colors.surface = palette.surface;
    colors.onSurface = palette.text;
    colors.onSurfaceVariant = palette.mutedText;
    colors.outline = palette.border;
    colors.outlineVariant = palette.border;
    colors.pageBackground = palette.pageBackground;
    colors.card = palette.card;
    colors.divider = palette.border;
    colors.inputFill = dark ? QColor(0xFF0F1729) : QColor(0xFFF1F3F5);
    colors.chipBackground = dark ? QColor(0xFF1A2332) : QColor(0xFFF1F3F5);
    return colors;
}

// The toolkit's default sizes for the display and headline styles, whose weights alone
// the theme sets.
TextTheme textTheme(const ThemePalette &palette)
{
    const QColor &text = palette.text;
    const QColor &muted = palette.mutedText;
    TextTheme theme;
    theme.displayLarge = style(57, 900, text);
    theme.displayMedium = style(45, 800, text);
    theme.headlineLarge = style(32, 700, text);
    theme.headlineMedium = style(28, 700, text);
    theme.titleLarge = style(20, 700, text);
    theme.titleMedium = style(15, 600, text);
    theme.titleSmall = style(13, 600, text);
    theme.bodyLarge = style(15, 400, text);
    theme.bodyMedium = style(14, 400, text);
    theme.bodySmall = style(12, 400, muted);
    theme.labelLarge = style(14, 600, text);
    theme.labelMedium = style(12, 600, text);
    theme.labelSmall = style(11, 500, muted);
    return theme;
}

ComponentThemes components(const ThemePalette &palette, const ColorScheme &colors)
{
    ComponentThemes c;
    c.appBar = {palette.surface, palette.text, 0, 0.5, false, style(20, 700, palette.text)};
    c.card = {palette.card, 0, 12, withAlpha(palette.border, 0.5), 1};

    c.filledButton.background = palette.primary;
    c.filledButton.foreground = Qt::white;
    c.filledButton.paddingHorizontal = 20;
    c.filledButton.paddingVertical = 12;
    c.filledButton.radius = 8;
    c.filledButton.label = style(14, 600, Qt::white);

    c.outlinedButton.foreground = palette.text;
    c.outlinedButton.paddingHorizontal = 20;
    c.outlinedButton.paddingVertical = 12;
    c.outlinedButton.radius = 8;
    c.outlinedButton.borderColor = palette.border;
    c.outlinedButton.borderWidth = 1;
    c.outlinedButton.label = style(14, 600, palette.text);

    c.textButton.foreground = palette.primary;
    c.textButton.paddingHorizontal = 16;
    c.textButton.paddingVertical = 10;
    c.textButton.radius = 8;
    c.textButton.label = style(14, 600, palette.primary);

    InputStyle &input = c.input;
    input.fill = colors.inputFill;
    input.radius = 8;
    input.borderColor = palette.border;
    input.borderWidth = 1;
    input.focusedBorderColor = palette.primary;
    input.focusedBorderWidth = 1.5;
    input.errorBorderColor = palette.error;
    input.errorBorderWidth = 1;
    input.focusedErrorBorderWidth = 1.5;
    input.paddingHorizontal = 14;
    input.paddingVertical = 12;
    input.label = style(14, 400, palette.mutedText);
    input.floatingLabel = style(13, 400, palette.primary);
    input.hint = style(14, 400, palette.mutedText);
    input.prefix = style(14, 400, palette.mutedText);
    input.suffix = style(13, 400, palette.mutedText);

    c.bottomNavigation = {palette.surface, palette.primary, palette.mutedText, 8};

    c.floatingActionButton.background = palette.primary;
    c.floatingActionButton.foreground = Qt::white;
    c.floatingActionButton.elevation = 4;
    c.floatingActionButton.radius = 14;

    c.bottomSheet = {palette.surface, 20, 0, {}};
    c.dialog = {palette.surface, 12, 12, style(18, 700, palette.text)};
    c.chip = {colors.chipBackground, withAlpha(palette.primary, 0.12), 20, style(12, 600, palette.text)};
    c.divider = {palette.border, 1, 1};
    return c;
}
} // namespace

namespace AppTheme {

ThemeData build(const ThemePalette &palette, Brightness::Value brightness)
{
    ThemeData theme;
    theme.brightness = brightness;
    theme.fontFamily = fontFamily;
    theme.colors = colorScheme(palette, brightness);
    theme.textTheme = textTheme(palette);
    theme.components = components(palette, theme.colors);
    return theme;
}

ThemeData light()
{
    return build(ThemePalette::light(), Brightness::Light);
}

ThemeData dark()
{
    return build(ThemePalette::dark(), Brightness::Dark);
}

ThemeData forBrightness(Brightness::Value brightness)
{
    return brightness == Brightness::Dark ? dark() : light();
}

} // namespace AppTheme
