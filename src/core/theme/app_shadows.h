#pragma once

#include "core/theme/brightness.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

struct BoxShadow
{
    Q_GADGET
    QML_VALUE_TYPE(boxShadow)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double offsetX MEMBER offsetX)
    Q_PROPERTY(double offsetY MEMBER offsetY)
    Q_PROPERTY(double blur MEMBER blur)
    Q_PROPERTY(double spread MEMBER spread)

public:
    QColor color;
    double offsetX = 0;
    double offsetY = 0;
    double blur = 0;
    double spread = 0;

    bool operator==(const BoxShadow &) const = default;
};

// The shadows under cards drawn by hand (with AppRadius.cardBorder).
class AppShadows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Two black shadows, offset one pixel down, stronger in the dark theme.
    Q_INVOKABLE static QList<BoxShadow> card(Brightness::Value brightness);
};
