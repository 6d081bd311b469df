#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the purchase order screens show beside an order's stored values: its status as a
// label and colours, the list's status chips, and the numbers written as the screens write
// them. Pure functions, so the screens only bind to their results.
class PurchaseFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor approvalColour READ approvalColour CONSTANT)

public:
    using QObject::QObject;

    static QColor approvalColour();
    // A status's colour (card icon, chip): draft amber, approved blue, received green,
    // cancelled red, slate for any other.
    Q_INVOKABLE static QColor statusColour(const QString &status);
    // The badge: {"label", "background", "foreground"}; a status the badge does not know
    // shows its stored text on the slate colours.
    Q_INVOKABLE static QVariantMap statusBadge(const QString &status, bool dark);
    // The list's chips, "View All" first (value ""): {"value", "label", "colour"}.
    Q_INVOKABLE static QVariantList statusChips();
    // A quantity in the shortest form of its number, whole numbers with ".0" (2.0, 1.5).
    Q_INVOKABLE static QString quantityText(double quantity);
};
