#pragma once

#include "features/receipts/data/receipt_data.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

class QQuickItem;

// Opens the print dialog of a receipt over the window of `context`: the choice between the
// A4 page and a thermal printer. The dialog gives no result; it goes away when closed.
//
//   C++:  PrintDialogs::open(page, receipt);
//   QML:  PrintDialogs.openForOrder(page, orderId).then(found => { ... })
class PrintDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // False when `context` is not shown in a window or the dialog cannot be made.
    static bool open(QQuickItem *context, ReceiptData receipt);
    // The receipt of the stored order `orderId`; false when there is no such order.
    static QCoro::Task<bool> openForOrder(QQuickItem *context, QString orderId);
    Q_INVOKABLE QCoro::QmlTask showForOrder(QQuickItem *context, const QString &orderId);
};
