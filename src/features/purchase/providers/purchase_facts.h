#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the purchase order screens show beside an order's stored values: the approval's
// colour and the numbers written as the screens write them. Pure functions, so the screens
// only bind to their results.
class PurchaseFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor approvalColour READ approvalColour CONSTANT)

public:
    using QObject::QObject;

    static QColor approvalColour();
    // A quantity in the shortest form of its number, whole numbers with ".0" (2.0, 1.5).
    Q_INVOKABLE static QString quantityText(double quantity);
    // The same with its unit's name after it ("2.0 Box"); alone without a name.
    static QString quantityOfUnit(double quantity, const QString &unitName);
};
