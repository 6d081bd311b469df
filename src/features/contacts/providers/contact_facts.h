#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the contact screens show beside the stored values: pure functions, so the rows only
// bind to their results (the amounts' and statements' own are LedgerFacts').
class ContactFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The avatar's letter: the name's first character in upper case, "?" for an empty name.
    Q_INVOKABLE static QString initialOf(const QString &name);
};
