#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the return screens show of a return's status: its colour (card tile, chip), its
// badge and the lists' status chips. Pure functions, so the screens only bind to them.
class ReturnFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Draft amber, approved green, reversed red, slate for any other.
    Q_INVOKABLE static QColor statusColour(const QString &status);
    // {"label", "background", "foreground"}: the label in the status colour on that colour
    // at 15 %; a status the badge does not know shows its stored text in slate.
    Q_INVOKABLE static QVariantMap statusBadge(const QString &status);
    // The lists' chips, "View All" first (value ""): {"value", "label", "colour"}.
    Q_INVOKABLE static QVariantList statusChips();
};
