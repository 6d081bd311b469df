#pragma once

#include "core/l10n/print_language.h"
#include "features/receipts/printing/print_outcome.h"

#include <qcoro/qcorotask.h>

#include <memory>

class AppScope;
class BluetoothPrinterSearch;
class PlatformPrintDialog;
class ReceiptPrinter;
class PrintService;
class ReceiptRepository;
struct ReceiptData;

// The receipts feature's objects in the container: scope.module<ReceiptsModule>(). Each is
// made at first use and lives for the rest of the run.
class ReceiptsModule
{
public:
    // The receipt printer and the Bluetooth search may be null (none).
    explicit ReceiptsModule(AppScope &scope, std::shared_ptr<ReceiptPrinter> printer = nullptr,
                            std::shared_ptr<BluetoothPrinterSearch> search = nullptr);
    ~ReceiptsModule();

    ReceiptRepository &repository();
    PrintService &printService();

    // The platform's print dialog; a test sets its own before first use.
    PlatformPrintDialog &printDialog();
    void setPrintDialog(std::unique_ptr<PlatformPrintDialog> dialog);

    // The print after a sale, and Print Again, on the receipt printer of the settings, naming
    // the shop and in the language the settings give; its real outcome.
    QCoro::Task<PrintOutcome> printAfterSale(ReceiptData receipt);
    // `receipt` with the shop as the settings name it.
    ReceiptData namingTheShop(ReceiptData receipt);
    // The language the settings print receipts in now.
    PrintLanguage printLanguage();

private:
    AppScope &m_scope;
    std::shared_ptr<ReceiptPrinter> m_printer;
    std::shared_ptr<BluetoothPrinterSearch> m_bluetoothSearch;
    std::unique_ptr<PlatformPrintDialog> m_printDialog;
    std::unique_ptr<PrintService> m_printService;
    std::unique_ptr<ReceiptRepository> m_repository;
};
