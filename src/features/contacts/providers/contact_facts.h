#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the contact screens show beside the stored values: pure functions, so the rows only
// bind to their results.
class ContactFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The avatar's letter: the name's first character in upper case, "?" for an empty name.
    Q_INVOKABLE static QString initialOf(const QString &name);
    // Where an amount stands once rounded to cents: 1 above 0, 0 at 0, -1 below.
    Q_INVOKABLE static int signOf(double amount);
    // An order's short number: the last 8 characters of its id in upper case (all of a
    // shorter id).
    Q_INVOKABLE static QString shortOrderId(const QString &orderId);
    // The colours of a voucher type's badge: {"label", "background", "foreground"}; the label
    // is the type in upper case, the colours those of RV, PV, JV, CV and SALE, neutral else.
    Q_INVOKABLE static QVariantMap voucherTypeBadge(const QString &type);
};
