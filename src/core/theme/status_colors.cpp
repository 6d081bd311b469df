/*
 * Turns a badge's base colour into a background and foreground pair. The palette overload picks
 * the look and reads its colours from a table or derives a tint, and the Soft look goes on to the
 * two-argument overload. Lookups compare the full ARGB value, so a base with any other alpha gets
 * the fallback.
 */
#include "core/theme/status_colors.h"

#include "core/theme/material_hues.h"

#include <QList>

#include <array>

namespace {
// One soft colour family; several bases may share the same pairs.
struct Family
{
    QList<QRgb> bases;
    QRgb lightBackground, lightForeground, darkBackground, darkForeground;
};

// Dark backgrounds are 30 % translucent so the card shows through; grey's is opaque.
const std::array kFamilies{
    Family{{0xFF22C55E, 0xFF16A34A}, 0xFFDCFCE7, 0xFF166534, 0x4D14532D, 0xFF4ADE80}, // green
    Family{{0xFFEF4444, 0xFFDC2626}, 0xFFFEE2E2, 0xFF991B1B, 0x4D7F1D1D, 0xFFF87171}, // red
    Family{{0xFFF59E0B, 0xFFD97706}, 0xFFFEF3C7, 0xFF92400E, 0x4D78350F, 0xFFFACC15}, // amber
    Family{{0xFF3B82F6}, 0xFFDBEAFE, 0xFF1E40AF, 0x4D1E3A5F, 0xFF60A5FA},             // blue
    Family{{0xFF8B5CF6}, 0xFFF3E8FF, 0xFF6B21A8, 0x4D581C87, 0xFFC084FC},             // purple
};
// Has no bases because familyOf returns it when nothing matches.
const Family kGrey{{}, 0xFFF3F4F6, 0xFF1F2937, 0xFF374151, 0xFFD1D5DB};

// The solid look's pairs and the family's dark (700) shade, by base colour; slate for any
// other colour.
struct Shades
{
    QRgb base, lightBackground, lightForeground, darkBackground, darkForeground, shade700;
};
constexpr Shades kShades[] = {
    {0xFFF59E0B, 0xFFFEF3C7, 0xFF92400E, 0xFF78350F, 0xFFFDE68A, 0xFFB45309}, // amber
    {0xFF22C55E, 0xFFDCFCE7, 0xFF166534, 0xFF14532D, 0xFF86EFAC, 0xFF15803D}, // green
    {0xFF3B82F6, 0xFFDBEAFE, 0xFF1E40AF, 0xFF1E3A5F, 0xFF93C5FD, 0xFF1D4ED8}, // blue
    {0xFFEF4444, 0xFFFEE2E2, 0xFF991B1B, 0xFF7F1D1D, 0xFFFCA5A5, 0xFFB91C1C}, // red
    {0xFF8B5CF6, 0xFFF3E8FF, 0xFF6B21A8, 0xFF3B0764, 0xFFD8B4FE, 0xFF6D28D9}, // purple
};
constexpr Shades kSlate{0xFF64748B, 0xFFF1F5F9, 0xFF475569, 0xFF1E293B, 0xFF94A3B8, 0xFF334155};

// Knows one base per family, unlike familyOf: 0xFFDC2626 is red there but slate here.
const Shades &shadesOf(QRgb color)
{
    for (const Shades &shades : kShades) {
        if (shades.base == color)
            return shades;
    }
    return kSlate;
}

// Replaces the alpha whatever the input had; 0.15 becomes about 38 of 255.
QColor tint(QRgb color, float alpha)
{
    QColor tinted = QColor::fromRgb(color);
    tinted.setAlphaF(alpha);
    return tinted;
}

const Family &familyOf(QRgb color)
{
    for (const Family &family : kFamilies) {
        for (QRgb base : family.bases) {
            if (base == color)
                return family;
        }
    }
    return kGrey;
}

// fromRgba keeps the alpha byte, which the QColor(QRgb) constructor would drop: 0x4D is 77 of 255,
// about 30 %.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}
} // namespace

StatusColorPair StatusColors::resolve(const QColor &color, Brightness::Value brightness)
{
    const Family &family = familyOf(color.rgba());
    if (brightness == Brightness::Light)
        return {argb(family.lightBackground), argb(family.lightForeground)};
    return {argb(family.darkBackground), argb(family.darkForeground)};
}

QColor StatusColors::darkShade(const QColor &color)
{
    return argb(shadesOf(color.rgba()).shade700);
}

StatusColorPair StatusColors::resolve(QRgb color, Brightness::Value brightness, StatusPalette palette)
{
    switch (palette) {
    // Leaves the switch for the shared lookup at the end.
    case StatusPalette::Soft:
        break;
    case StatusPalette::Solid: {
        const Shades &shades = shadesOf(color);
        if (brightness == Brightness::Light)
            return {argb(shades.lightBackground), argb(shades.lightForeground)};
        return {argb(shades.darkBackground), argb(shades.darkForeground)};
    }
    case StatusPalette::OwnTint:
        return {tint(color, 0.15f), argb(color)};
    case StatusPalette::MaterialTint: {
        // Both colours come from the matched family, so an unknown base turns wholly grey.
        // 0xFF4CAF50 gives a 12 % tint of itself under 0xFF43A047.
        const MaterialHue &hue = materialHueOf(color);
        return {tint(hue.base, 0.12f), argb(hue.shade600)};
    }
    // The tint uses the colour itself, so an unknown base keeps its own background and only the
    // foreground falls back to slate.
    case StatusPalette::ShadeTint:
        return {tint(color, 0.15f), darkShade(QColor::fromRgba(color))};
    }
    // Keeps the alpha, so the lookup there sees the same value as was passed in.
    return resolve(QColor::fromRgba(color), brightness);
}
