/*
 * Creates the print dialog from QML, gives it a controller holding the receipt and the current
 * print settings, and lets it delete itself once closed. openForOrder first reads the stored
 * receipt and then goes through open, so both ways share the same checks and ownership. The
 * modules are reached through the scope of the item's QML engine, which is why an item without an
 * engine is turned away first.
 */
#include "features/receipts/providers/print_dialogs.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/receipts/data/receipt_repository.h"
#include "features/receipts/providers/print_dialog_controller.h"
#include "features/receipts/receipts_module.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/settings_module.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcPrintDialogs, "ledrova.receipts.printdialog")

namespace {
const QUrl dialogUrl(QStringLiteral("qrc:/qt/qml/Ledrova/features/receipts/ui/widgets/PrintDialog.qml"));
} // namespace

bool PrintDialogs::open(QQuickItem *context, ReceiptData receipt)
{
    // The null test comes first so that neither the engine nor the window is asked of a missing
    // item.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window()) {
        qCWarning(lcPrintDialogs) << "PrintDialogs: the context item is not shown in a window";
        return false;
    }
    AppScope &scope = qmlscope::of(engine);
    ReceiptsModule &receipts = scope.module<ReceiptsModule>();
    // Made without a parent, so it belongs to this function until the dialog exists. The shop's
    // details, the printer and the language are taken from the settings now; later changes there
    // do not reach an open dialog.
    auto *controller =
        new PrintDialogController(receipts.printService(), scope.locale(), receipts.namingTheShop(std::move(receipt)),
                                  scope.module<SettingsModule>().printerSettings().setup(), receipts.printLanguage());
    QQmlComponent component(engine, dialogUrl);
    // Initial properties are set before creation completes, so the dialog's bindings find their
    // controller from the start. The parent is the window's content item, which lets the dialog
    // cover the window instead of the context item.
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(context->window()->contentItem())},
         {QStringLiteral("controller"), QVariant::fromValue(controller)}},
        qmlContext(context));
    if (!dialog) {
        qCWarning(lcPrintDialogs).noquote() << "PrintDialogs:" << component.errorString();
        // No dialog has taken the controller over yet, so it is deleted by hand.
        delete controller;
        return false;
    }
    // From here the controller lives and dies with the dialog.
    controller->setParent(dialog);
    // The dialog was made without an owner, so its closing is what frees it. The signal, the slot
    // and open are named as strings because the QML object is known here just as a QObject.
    // Connecting comes before opening so that no closing is missed.
    QObject::connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
    QMetaObject::invokeMethod(dialog, "open");
    return true;
}

QCoro::Task<bool> PrintDialogs::openForOrder(QQuickItem *context, QString orderId)
{
    // The item may be destroyed while the order is read; the QPointer then turns null, where the
    // plain pointer would dangle.
    const QPointer<QQuickItem> shown(context);
    if (!context || !qmlEngine(context)) {
        qCWarning(lcPrintDialogs) << "PrintDialogs: the context item was not made by a QML engine";
        co_return false;
    }
    AppScope &scope = qmlscope::of(context);
    QCoro::Task<std::optional<ReceiptData>> reading =
        scope.module<ReceiptsModule>().repository().receiptOfOrder(std::move(orderId), scope.locale().isRtl());
    std::optional<ReceiptData> receipt = co_await std::move(reading);
    // Evaluated from left to right: without a receipt or a living item, open is not called. open
    // checks the window again, since the item may have left it during the reading.
    co_return receipt &&shown &&open(shown, std::move(*receipt));
}
