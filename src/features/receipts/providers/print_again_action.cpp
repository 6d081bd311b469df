/*
 * Reads the order's receipt from the repository, passes it to the print used after a sale and
 * turns the course of it into a report for the screen. `scope` is held by reference and used after
 * the awaits, so it has to outlive the task.
 */
#include "features/receipts/providers/print_again_action.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "devices/printing/printer_errors.h"
#include "features/receipts/data/receipt_repository.h"
#include "features/receipts/receipts_module.h"

QCoro::Task<OrdersModule::ReceiptPrinting::Report> PrintAgainAction::print(AppScope &scope, QString orderId)
{
    ReceiptsModule &receipts = scope.module<ReceiptsModule>();
    OrdersModule::ReceiptPrinting::Report report{tr("Receipt printed successfully")};
    try {
        auto reading = receipts.repository().receiptOfOrder(std::move(orderId), scope.locale().isRtl());
        std::optional<ReceiptData> receipt = co_await std::move(reading);
        if (receipt) {
            auto printing = receipts.printAfterSale(std::move(*receipt));
            co_await std::move(printing);
        }
    } catch (const std::exception &error) {
        // Catches failures of the reading as well as of the printing. The language is asked for
        // here, after the waiting, so the message follows the one active when the failure is told.
        report = {printFailureText(error, scope.locale().activeLanguage()), true};
    }
    co_return report;
}
