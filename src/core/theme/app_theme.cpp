/*
 * Turns a palette and a brightness into complete theme data: colour scheme, text styles and
 * component styling. build() makes the colour scheme before the components, which take their input
 * fill and chip background from it. light() and dark() pair a palette with its brightness, and
 * forBrightness() picks between them. Nothing is cached here, so each call builds a new value.
 */
#include "core/theme/app_theme.h"

namespace {
// Works on a copy, so the palette's own colour keeps its alpha. The given alpha replaces the old
// one and does not scale it.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

TextStyle style(double size, int weight, const QColor &color)
{
    return TextStyle{size, weight, color};
}

// Brightness decides only the input fill and the chip background; the other roles come from the
// palette or are white, so the palette must already suit the brightness.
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
    // Both outline roles and the divider take the palette's border colour, so changing that entry
    // moves all three together.
    colors.outline = palette.border;
    colors.outlineVariant = palette.border;
    colors.pageBackground = palette.pageBackground;
    colors.card = palette.card;
    colors.divider = palette.border;
    // QColor ignores the top byte of such a value and makes the colour opaque: 0xFF0F1729 is red
    // 0x0F, green 0x17, blue 0x29. In light, the input fill and the chip background are the same
    // colour.
    colors.inputFill = dark ? QColor(0xFF0F1729) : QColor(0xFFF1F3F5);
    colors.chipBackground = dark ? QColor(0xFF1A2332) : QColor(0xFFF1F3F5);
    return colors;
}

// The toolkit's default sizes for the display and headline styles, whose weights alone
// the theme sets.
TextTheme textTheme(const ThemePalette &palette)
{
    // Only bodySmall and labelSmall are muted; the other styles take the full text colour.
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
    const QColor white(Qt::white);
    ComponentThemes c;
    // Designated initializers must follow the order in which the struct declares its members, and
    // a member left out takes its default.
    c.appBar = {.background = palette.surface,
                .foreground = palette.text,
                .elevation = 0,
                .scrolledUnderElevation = 0.5,
                .centerTitle = false,
                .title = style(20, 700, palette.text)};
    // The radius equals AppRadius::cardBorder but is a separate literal, so both must change
    // together for hand-drawn cards to match. The border is at half alpha, fainter than the input
    // and outlined button borders.
    c.card = {.color = palette.card,
              .elevation = 0,
              .radius = 12,
              .borderColor = withAlpha(palette.border, 0.5),
              .borderWidth = 1};
    c.filledButton = {.background = palette.primary,
                      .foreground = white,
                      .paddingHorizontal = 20,
                      .paddingVertical = 12,
                      .radius = 8,
                      .label = style(14, 600, white)};
    c.outlinedButton = {.foreground = palette.text,
                        .paddingHorizontal = 20,
                        .paddingVertical = 12,
                        .radius = 8,
                        .borderColor = palette.border,
                        .borderWidth = 1,
                        .label = style(14, 600, palette.text)};
    c.textButton = {.foreground = palette.primary,
                    .paddingHorizontal = 16,
                    .paddingVertical = 10,
                    .radius = 8,
                    .label = style(14, 600, palette.primary)};
    // Focus changes both the border's colour and its width, from 1 to 1.5; an error without focus
    // changes only the colour.
    c.input = {.fill = colors.inputFill,
               .radius = 8,
               .borderColor = palette.border,
               .borderWidth = 1,
               .focusedBorderColor = palette.primary,
               .focusedBorderWidth = 1.5,
               .errorBorderColor = palette.error,
               .errorBorderWidth = 1,
               .focusedErrorBorderWidth = 1.5,
               .paddingHorizontal = 14,
               .paddingVertical = 12,
               .label = style(14, 400, palette.mutedText),
               .floatingLabel = style(13, 400, palette.primary),
               .hint = style(14, 400, palette.mutedText),
               .prefix = style(14, 400, palette.mutedText),
               .suffix = style(13, 400, palette.mutedText)};
    c.bottomNavigation = {
        .background = palette.surface, .selected = palette.primary, .unselected = palette.mutedText, .elevation = 8};
    c.floatingActionButton = {
        .background = palette.primary, .foreground = white, .elevation = 4, .radius = 14, .label = {}};
    // Only the top corners are rounded, whereas the dialog rounds top and bottom alike.
    c.bottomSheet = {.background = palette.surface, .topRadius = 20, .bottomRadius = 0, .title = {}};
    c.dialog = {
        .background = palette.surface, .topRadius = 12, .bottomRadius = 12, .title = style(18, 700, palette.text)};
    // At alpha 0.12 the selected colour is a tint that lets what lies behind it show through.
    c.chip = {.background = colors.chipBackground,
              .selectedColor = withAlpha(palette.primary, 0.12),
              .radius = 20,
              .label = style(12, 600, palette.text)};
    c.divider = {.color = palette.border, .space = 1, .thickness = 1};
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

// Any value other than Dark gives the light theme.
ThemeData forBrightness(Brightness::Value brightness)
{
    return brightness == Brightness::Dark ? dark() : light();
}

} // namespace AppTheme
