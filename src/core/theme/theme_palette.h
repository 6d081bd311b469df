/*
 * Supplies the fixed light and dark sets of base colours.
 */
#pragma once

#include <QColor>

// The nine colours a theme is built from.
struct ThemePalette
{
    // Both factories fill these by position, so reordering the members would silently swap
    // colours.
    QColor pageBackground, border, card, error, primary, secondary, surface, text, mutedText;

    static ThemePalette light()
    {
        return {QColor(0xFFF8F9FB), QColor(0xFFE5E7EB), QColor(0xFFFFFFFF), QColor(0xFFDC2626), QColor(0xFF0D9488),
                QColor(0xFF10B981), QColor(0xFFFFFFFF), QColor(0xFF0F172A), QColor(0xFF94A3B8)};
    }

    static ThemePalette dark()
    {
        // Card and surface differ here, while both are white in the light palette.
        return {QColor(0xFF0F172A), QColor(0xFF374151), QColor(0xFF1F2937), QColor(0xFFF87171), QColor(0xFF14B8A6),
                QColor(0xFF34D399), QColor(0xFF111827), QColor(0xFFF3F4F6), QColor(0xFF64748B)};
    }
};
