#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Corner radii shared by cards and list items drawn by hand.
class AppRadius : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double cardBorder MEMBER cardBorder CONSTANT)
    Q_PROPERTY(double listItemBorder MEMBER listItemBorder CONSTANT)

public:
    using QObject::QObject;

    static constexpr double cardBorder = 12;
    static constexpr double listItemBorder = cardBorder;
};
