#pragma once

#include "core/theme/brightness.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

struct StatusColorPair
{
    Q_GADGET
    QML_VALUE_TYPE(statusColorPair)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)

public:
    QColor background, foreground;

    bool operator==(const StatusColorPair &) const = default;
};

// The base colours the badges name.
namespace statushue {
inline constexpr QRgb amber = 0xFFF59E0B;
inline constexpr QRgb green = 0xFF22C55E;
inline constexpr QRgb blue = 0xFF3B82F6;
inline constexpr QRgb red = 0xFFEF4444;
inline constexpr QRgb purple = 0xFF8B5CF6;
inline constexpr QRgb slate = 0xFF64748B;
} // namespace statushue

// How a badge turns its base colour into a pair for the theme. The screens have five looks,
// each kept so that no badge changes colour:
enum class StatusPalette {
    // The family's pastel pair; in dark a translucent background (StatusColors::resolve).
    Soft,
    // The family's pastel pair in light; an opaque deep background in dark.
    Solid,
    // The colour itself on a 15 % tint of it, in both themes.
    OwnTint,
    // The Material family's 600 shade on a 12 % tint of its base, in both themes.
    MaterialTint,
    // The family's dark (700) shade on a 15 % tint of the colour, in both themes.
    ShadeTint,
};

// The fixed badge colours: a status badge names a base colour, and gets the pair of the
// colour family that base belongs to (grey for any other colour).
class StatusColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static StatusColorPair resolve(const QColor &color, Brightness::Value brightness);
    // The dark (700) shade of a badge colour's family, for text and icons that must read on a
    // light tint; slate's for any other colour.
    Q_INVOKABLE static QColor darkShade(const QColor &color);
    static StatusColorPair resolve(QRgb color, Brightness::Value brightness, StatusPalette palette);
};
