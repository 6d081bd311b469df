#pragma once

#include "features/settings/providers/printer_setup_controller.h"

#include <memory>

class AppScope;
class AutoPrintNotifier;
class AutoSyncNotifier;
class BluetoothPrinterSearch;
class CashDrawerNotifier;
class RequireShiftNotifier;
class OverShortAccount;
class PrinterSettings;
class PrinterTypeNotifier;
class ReceiptPrinter;
class ReceiptSettings;
class SettingsController;
class SyncCommands;
class SyncLogController;

// The settings feature's objects in the container: scope.module<SettingsModule>(). Each
// is made at first use and lives for the rest of the run.
class SettingsModule
{
public:
    // The receipt printer and the Bluetooth search (either may be null: none), with which the
    // printer settings print their test page and search.
    explicit SettingsModule(AppScope &scope, std::shared_ptr<ReceiptPrinter> printer = nullptr,
                            std::shared_ptr<BluetoothPrinterSearch> search = nullptr);
    virtual ~SettingsModule();

    PrinterTypeNotifier &printerType();
    AutoPrintNotifier &autoPrint();
    AutoSyncNotifier &autoSync();
    PrinterSettings &printerSettings();
    ReceiptSettings &receiptSettings();
    CashDrawerNotifier &cashDrawer();
    RequireShiftNotifier &requireShift();
    // The account a till's count difference is booked against.
    OverShortAccount &overShortAccount();
    SettingsController &settingsController();
    SyncLogController &syncLog();

    // The way to the sync engine; a test sets its own before first use.
    SyncCommands &syncCommands();
    void setSyncCommands(std::unique_ptr<SyncCommands> commands);

    PrinterSetupController::Services printerSetupServices();

private:
    AppScope &m_scope;
    std::shared_ptr<ReceiptPrinter> m_printer;
    std::shared_ptr<BluetoothPrinterSearch> m_bluetoothSearch;
    std::unique_ptr<SyncCommands> m_syncCommands;
    std::unique_ptr<PrinterTypeNotifier> m_printerType;
    std::unique_ptr<AutoPrintNotifier> m_autoPrint;
    std::unique_ptr<AutoSyncNotifier> m_autoSync;
    std::unique_ptr<PrinterSettings> m_printerSettings;
    std::unique_ptr<ReceiptSettings> m_receiptSettings;
    std::unique_ptr<CashDrawerNotifier> m_cashDrawer;
    std::unique_ptr<RequireShiftNotifier> m_requireShift;
    std::unique_ptr<OverShortAccount> m_overShortAccount;
    std::unique_ptr<SettingsController> m_settingsController;
    std::unique_ptr<SyncLogController> m_syncLog;
};
