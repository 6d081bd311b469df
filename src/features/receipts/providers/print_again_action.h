#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppScope;

// An order's "Print Again": its stored receipt on the receipt printer of the settings, as
// the print after a sale goes, for when that print failed. The outcome is told by reported().
class PrintAgainAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

public:
    explicit PrintAgainAction(QObject *parent = nullptr);
    PrintAgainAction(ScopeOf scope, QObject *parent);

    bool printing() const { return m_printing; }

    // Does nothing while a print runs.
    Q_INVOKABLE void print(const QString &orderId);
    QCoro::Task<> printTask(QString orderId);

Q_SIGNALS:
    void printingChanged();
    // In the active language.
    void reported(const QString &message, bool failure);

private:
    ScopeOf m_scope;
    bool m_printing = false;
};
