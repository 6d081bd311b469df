/*
 * Looks up Material colour families in a fixed table by name or by base colour, with exact matches
 * only.
 */
#include "core/theme/material_hues.h"

namespace {

// The returned references point into this table, so they stay valid for the whole run.
constexpr MaterialHue hues[] = {
    {u"green", 0xFF4CAF50, 0xFF43A047, 0xFF388E3C},  {u"orange", 0xFFFF9800, 0xFFFB8C00, 0xFFF57C00},
    {u"red", 0xFFF44336, 0xFFE53935, 0xFFD32F2F},    {u"blue", 0xFF2196F3, 0xFF1E88E5, 0xFF1976D2},
    {u"purple", 0xFF9C27B0, 0xFF8E24AA, 0xFF7B1FA2}, {u"teal", 0xFF009688, 0xFF00897B, 0xFF00796B},
    {u"grey", 0xFF9E9E9E, 0xFF757575, 0xFF616161},   {u"amber", 0xFFFFC107, 0xFFFFB300, 0xFFFFA000},
};
// Tied to grey's position, the seventh row; reordering the table must update this index.
constexpr const MaterialHue &grey = hues[6];

} // namespace

const MaterialHue &materialHue(QStringView name)
{
    for (const MaterialHue &hue : hues) {
        if (hue.name == name)
            return hue;
    }
    return grey;
}

const MaterialHue &materialHueOf(QRgb base)
{
    for (const MaterialHue &hue : hues) {
        if (hue.base == base)
            return hue;
    }
    return grey;
}
