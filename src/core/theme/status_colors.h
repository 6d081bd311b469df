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
};
