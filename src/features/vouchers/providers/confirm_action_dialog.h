#pragma once

#include <QColor>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// The confirmation of a voucher action (approve, reverse, delete; also purchasing's): the
// kit's confirm dialog over the window of `context` with the title, the message, "Cancel"
// and the confirm label in the action's colour. Completes with true only when the user
// confirms; Cancel, a tap outside or the dialog going away give false.
//
//   C++:  if (co_await ConfirmActionDialog::ask(item, title, message, label, colour)) ...
//   QML:  ConfirmActionDialog.show(page, colour, label, message, title).then(confirmed => ...)
class ConfirmActionDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ConfirmActionDialog(QObject *parent = nullptr);

    // An invalid colour leaves the label in the theme's primary colour.
    static QCoro::Task<bool> ask(QQuickItem *context, QString title, QString message, QString confirmLabel,
                                 QColor confirmColour);

    Q_INVOKABLE QCoro::QmlTask show(QQuickItem *context, const QColor &confirmColour, const QString &confirmLabel,
                                    const QString &message, const QString &title);
};
