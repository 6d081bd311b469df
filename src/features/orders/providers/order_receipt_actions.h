#pragma once

#include "core/providers/module_of.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

Q_MOC_INCLUDE(<QQuickItem>)

class OrdersModule;
class QQuickItem;

// An order detail's receipt actions, through the printing the orders module is given: the
// print dialog, and Print Again (its stored receipt on the receipt printer of the settings,
// for when the print after the sale failed), whose outcome is told by reported().
class OrderReceiptActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

public:
    explicit OrderReceiptActions(QObject *parent = nullptr);
    OrderReceiptActions(ModuleOf<OrdersModule> module, QObject *parent);

    bool printing() const { return m_printing; }

    Q_INVOKABLE void openPrintDialog(QQuickItem *context, const QString &orderId);
    // Does nothing while a print runs.
    Q_INVOKABLE void printAgain(const QString &orderId);
    QCoro::Task<> printAgainTask(QString orderId);

Q_SIGNALS:
    void printingChanged();
    // In the active language.
    void reported(const QString &message, bool failure);

private:
    ModuleOf<OrdersModule> m_module;
    bool m_printing = false;
};
