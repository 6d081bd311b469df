#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// How a sales return gives the money back: the stored values ("cash", "bank",
// "receivable") and their labels in the screen's language, for the form's choices and the
// detail's row.
class RefundMethods : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // [{"value", "label"}] in the form's order.
    Q_INVOKABLE static QVariantList choices();
    // The label of a stored value; the value itself for one the server sent that none names.
    Q_INVOKABLE static QString label(const QString &value);
};
