/*
 * Shows the QML confirmation popup and turns its answer into an awaitable bool. The public
 * functions only collect the popup's properties; open() creates it over the window, waits for the
 * first answer and then disposes of it. The popup and this coroutine share a ConfirmDialogAnswer,
 * which the popup owns once it exists. Failing to show the dialog counts as a refusal.
 */
#include "shared/widgets/confirm_dialog.h"

#include "shared/widgets/confirm_dialog_answer.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <qcoro/qcoroqml.h>
#include <qcoro/qcorosignal.h>

Q_LOGGING_CATEGORY(lcConfirmDialog, "ledrova.confirmdialog")

namespace {
const QUrl kPopupUrl(QStringLiteral("qrc:/qt/qml/Ledrova/shared/widgets/ConfirmDialogPopup.qml"));
} // namespace

ConfirmDialog::ConfirmDialog(QObject *parent) : QObject(parent)
{
    // A function-local static runs its initialiser once per process, however many instances are
    // made. QML needs the registration to use the task that show() returns.
    static const bool registered = [] {
        QCoro::Qml::registerTypes();
        return true;
    }();
    Q_UNUSED(registered);
}

QCoro::Task<bool> ConfirmDialog::ask(QQuickItem *context, QString title, QString message, QString confirmLabel,
                                     bool destructive)
{
    return open(context,
                {{QStringLiteral("title"), title},
                 {QStringLiteral("message"), message},
                 {QStringLiteral("confirmLabel"), confirmLabel},
                 {QStringLiteral("destructive"), destructive}});
}

QCoro::Task<bool> ConfirmDialog::askColoured(QQuickItem *context, QString title, QString message, QString confirmLabel,
                                             QColor confirmColour)
{
    QVariantMap properties{{QStringLiteral("title"), title},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("confirmLabel"), confirmLabel}};
    // An invalid colour is left out altogether, so the popup's own default stays in force.
    if (confirmColour.isValid())
        properties.insert(QStringLiteral("confirmColor"), confirmColour);
    return open(context, std::move(properties));
}

QCoro::Task<bool> ConfirmDialog::open(QQuickItem *context, QVariantMap properties)
{
    // Three cases end here: a null context, an item without a QML engine and an item that is in no
    // window.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) {
        qCWarning(lcConfirmDialog) << "ConfirmDialog: the context item is not shown in a window";
        co_return false;
    }
    // The answer belongs to the dialog, not to this frame: this coroutine ends right after the
    // first answer while the dialog is still closing, and its close gives the answer again.
    auto *answer = new ConfirmDialogAnswer;
    QQmlComponent component(engine, kPopupUrl);
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(context->window()->contentItem()));
    properties.insert(QStringLiteral("answer"), QVariant::fromValue(answer));
    QPointer<QObject> popup = component.createWithInitialProperties(properties, qmlContext(context));
    if (!popup) {
        // The answer has no parent yet, so it has to be deleted by hand on this path.
        delete answer;
        qCWarning(lcConfirmDialog).noquote() << "ConfirmDialog:" << component.errorString();
        co_return false;
    }
    // From here the answer lives as long as the popup. QObject emits destroyed before it deletes
    // its children, so the handler below can still use it.
    answer->setParent(popup);
    // A dialog that disappears without closing (its window went away) is no confirmation.
    QObject::connect(popup, &QObject::destroyed, answer, [answer] { answer->give(false); });
    QMetaObject::invokeMethod(popup, "open");
    const bool confirmed = co_await qCoro(answer, &ConfirmDialogAnswer::given);
    // The popup is already gone when its destruction gave the answer. Otherwise deleteLater()
    // waits for the event loop, because the answer may have come from the popup's own running
    // code.
    if (popup)
        popup->deleteLater();
    co_return confirmed;
}

QCoro::QmlTask ConfirmDialog::show(QQuickItem *context, const QString &title, const QString &message,
                                   const QString &confirmLabel, bool destructive)
{
    return ask(context, title, message, confirmLabel, destructive);
}
