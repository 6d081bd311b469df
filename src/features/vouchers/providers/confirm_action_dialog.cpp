/*
 * Hands a confirmation request to the shared confirm dialog. C++ callers await the task of ask(),
 * and QML gets the same task wrapped by show().
 */
#include "features/vouchers/providers/confirm_action_dialog.h"

#include "shared/widgets/confirm_dialog.h"

#include <qcoro/qcoroqml.h>

ConfirmActionDialog::ConfirmActionDialog(QObject *parent) : QObject(parent)
{
    // show() hands QML a QmlTask, whose type QML must know.
    static const bool registered = [] {
        // The function-local static runs this once per process, however many instances are
        // constructed.
        QCoro::Qml::registerTypes();
        return true;
    }();
    Q_UNUSED(registered);
}

QCoro::Task<bool> ConfirmActionDialog::ask(QQuickItem *context, QString title, QString message, QString confirmLabel,
                                           QColor confirmColour)
{
    return ConfirmDialog::askColoured(context, std::move(title), std::move(message), std::move(confirmLabel),
                                      confirmColour);
}

QCoro::QmlTask ConfirmActionDialog::show(QQuickItem *context, const QColor &confirmColour, const QString &confirmLabel,
                                         const QString &message, const QString &title)
{
    // The order differs from show()'s own parameters; title, message and label are all strings, so
    // a swap would still compile.
    return ask(context, title, message, confirmLabel, confirmColour);
}
