#include "features/receipts/providers/print_again_action.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "devices/printing/printer_errors.h"
#include "features/receipts/data/receipt_repository.h"
#include "features/receipts/receipts_module.h"

#include <QPointer>

PrintAgainAction::PrintAgainAction(QObject *parent) : PrintAgainAction(ScopeOf(), parent) { }

PrintAgainAction::PrintAgainAction(ScopeOf scope, QObject *parent) : QObject(parent), m_scope(scope, this) { }

void PrintAgainAction::print(const QString &orderId)
{
    printTask(orderId);
}

QCoro::Task<> PrintAgainAction::printTask(QString orderId)
{
    if (m_printing)
        co_return;
    m_printing = true;
    Q_EMIT printingChanged();
    const QPointer<PrintAgainAction> self(this);
    // The container outlives the screen, which may be gone once the printer answers.
    AppScope &scope = *m_scope;
    ReceiptsModule &receipts = scope.module<ReceiptsModule>();
    QString message = tr("Receipt printed successfully");
    bool failure = false;
    try {
        auto reading = receipts.repository().receiptOfOrder(std::move(orderId), scope.locale().isRtl());
        std::optional<ReceiptData> receipt = co_await std::move(reading);
        if (receipt) {
            auto printing = receipts.printAfterSale(std::move(*receipt));
            co_await std::move(printing);
        }
    } catch (const std::exception &error) {
        failure = true;
        message = printFailureText(error, scope.locale().activeLanguage());
    }
    if (!self)
        co_return;
    m_printing = false;
    Q_EMIT printingChanged();
    Q_EMIT reported(message, failure);
}
