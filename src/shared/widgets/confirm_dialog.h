#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <QColor>
#include <QVariantMap>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)

// Asks the user to confirm: a modal dialog over the window of `context` with the title,
// the message, "Cancel" and the confirm action (`confirmLabel`, else "Confirm"; in the
// error colour when `destructive`). Completes with true only when the user confirms;
// cancelling, tapping outside, the back action or the window going away give false.
//
//   C++:  if (co_await ConfirmDialog::ask(item, title, message)) ...
//   QML:  LConfirmDialog.show(page, title, message).then(confirmed => { ... })
class ConfirmDialog : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LConfirmDialog)
    QML_SINGLETON

public:
    explicit ConfirmDialog(QObject *parent = nullptr);

    static QCoro::Task<bool> ask(QQuickItem *context, QString title, QString message, QString confirmLabel = {},
                                 bool destructive = false);
    // As ask(), the confirm action's text in `confirmColour` (the theme's primary colour
    // when it is not valid).
    static QCoro::Task<bool> askColoured(QQuickItem *context, QString title, QString message, QString confirmLabel,
                                         QColor confirmColour);

    Q_INVOKABLE QCoro::QmlTask show(QQuickItem *context, const QString &title, const QString &message,
                                    const QString &confirmLabel = {}, bool destructive = false);

private:
    // The dialog with these properties besides its answer, open until it answers.
    static QCoro::Task<bool> open(QQuickItem *context, QVariantMap properties);
};
