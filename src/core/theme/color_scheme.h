/*
 * Holds one theme's colours as a plain copyable value. QML reads them through properties bound
 * straight to the members, so no getters run in between. A copy carries no link to the scheme it
 * came from, so a later change to one does not reach the other.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours of one theme (`Theme.colors.primary`): the scheme's roles, then the page,
// card, input and chip colours of the theme around it.
struct ColorScheme
{
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(QColor inputFill MEMBER inputFill)
    Q_PROPERTY(QColor chipBackground MEMBER chipBackground)

public:
    // QColor's default constructor yields an invalid colour, so a role left unset has isValid()
    // false instead of a sensible fallback.
    QColor primary, onPrimary, secondary, onSecondary, error, onError;
    QColor surface, onSurface, onSurfaceVariant, outline, outlineVariant;
    QColor pageBackground, card, divider, inputFill, chipBackground;

    // Compares every member; QColor also compares the colour model, so one shade held as RGB and
    // as HSL counts as different.
    bool operator==(const ColorScheme &) const = default;
};
