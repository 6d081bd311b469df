/*
 * Defines a text style and the named set of them as plain values that QML reads through
 * properties. The set holds its styles by value, so changing one name leaves the others alone.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Size (logical pixels), weight (100..900) and colour of one text style.
struct TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(QColor color MEMBER color)

public:
    // These defaults apply to any style that is not filled in, including those inside the
    // component styles.
    double size = 14;
    int weight = 400;
    // Invalid until set; size and weight have usable defaults, but the colour does not.
    QColor color;

    bool operator==(const TextStyle &) const = default;
};

// The named text styles screens use (`Theme.textTheme.titleLarge.size`).
struct TextTheme
{
    Q_GADGET
    QML_VALUE_TYPE(textTheme)
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall)

public:
    // Every name starts with the same 14 pixel, weight 400 style, so the names differ only once a
    // builder sets them.
    TextStyle displayLarge, displayMedium, headlineLarge, headlineMedium;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const TextTheme &) const = default;
};
