/*
 * Creates the repository, the print dialog and the print service on first use and keeps them for
 * the module's lifetime. Settings are read afresh for a print instead of being stored, so a change
 * applies to the next receipt. Both the print after a sale and the print dialog draw on
 * namingTheShop and printLanguage, which gives their receipts the same shop details and language.
 */
#include "features/receipts/receipts_module.h"

#include "core/providers/app_scope.h"
#include "features/receipts/data/receipt_repository.h"
#include "features/receipts/printing/desktop_print_dialog.h"
#include "features/receipts/printing/print_service.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/settings_module.h"

ReceiptsModule::ReceiptsModule(AppScope &scope, std::shared_ptr<ReceiptPrinter> printer,
                               std::shared_ptr<BluetoothPrinterSearch> search) :
    m_scope(scope),
    m_printer(std::move(printer)),
    m_bluetoothSearch(std::move(search))
{
}

// Defined here, where the headers of the held classes are included, because a unique_ptr needs the
// complete type to delete its object.
ReceiptsModule::~ReceiptsModule() = default;

ReceiptRepository &ReceiptsModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<ReceiptRepository>(m_scope.appDatabase());
    return *m_repository;
}

PrintService &ReceiptsModule::printService()
{
    // Asking for the service also creates the desktop dialog if none has been set. The printer and
    // the search are copied as shared pointers, so the module and the service own them jointly.
    if (!m_printService)
        m_printService =
            std::make_unique<PrintService>(printDialog(), ThermalPrinterService(m_printer, m_bluetoothSearch));
    return *m_printService;
}

PlatformPrintDialog &ReceiptsModule::printDialog()
{
    if (!m_printDialog)
        m_printDialog = std::make_unique<DesktopPrintDialog>();
    return *m_printDialog;
}

void ReceiptsModule::setPrintDialog(std::unique_ptr<PlatformPrintDialog> dialog)
{
    // Call this before the first printService(): the service is built once, with the dialog
    // present at that moment, and the dialog replaced here is destroyed.
    m_printDialog = std::move(dialog);
}

QCoro::Task<PrintOutcome> ReceiptsModule::printAfterSale(ReceiptData receipt)
{
    // Prints straight on the printer of the settings, without showing a dialog; failures are left
    // to whoever awaits the task.
    return printService().printThermal(namingTheShop(std::move(receipt)),
                                       m_scope.module<SettingsModule>().printerSettings().setup(), printLanguage());
}

ReceiptData ReceiptsModule::namingTheShop(ReceiptData receipt)
{
    const ReceiptSettings &shop = m_scope.module<SettingsModule>().receiptSettings();
    // Replaces the whole shop part of the receipt, whatever it held before. The values are given
    // by position, so their order has to follow ReceiptShop's.
    receipt.shop = {shop.text(ReceiptSettings::ShopName), shop.text(ReceiptSettings::Address),
                    shop.text(ReceiptSettings::Phone), shop.text(ReceiptSettings::TaxNumber),
                    shop.text(ReceiptSettings::Footer)};
    return receipt;
}

PrintLanguage ReceiptsModule::printLanguage()
{
    return m_scope.module<SettingsModule>().receiptSettings().printLanguage();
}
