#pragma once

#include <memory>

class AppScope;
class AutoPrintNotifier;
class AutoSyncNotifier;
class PrinterTypeNotifier;
class SettingsController;
class SyncCommands;
class SyncLogController;

// The settings feature's objects in the container: scope.module<SettingsModule>(). Each
// is made at first use and lives for the rest of the run.
class SettingsModule
{
public:
    explicit SettingsModule(AppScope &scope);
    virtual ~SettingsModule();

    PrinterTypeNotifier &printerType();
    AutoPrintNotifier &autoPrint();
    AutoSyncNotifier &autoSync();
    SettingsController &settingsController();
    SyncLogController &syncLog();

    // The way to the sync engine; a test sets its own before first use.
    SyncCommands &syncCommands();
    void setSyncCommands(std::unique_ptr<SyncCommands> commands);

private:
    AppScope &m_scope;
    std::unique_ptr<SyncCommands> m_syncCommands;
    std::unique_ptr<PrinterTypeNotifier> m_printerType;
    std::unique_ptr<AutoPrintNotifier> m_autoPrint;
    std::unique_ptr<AutoSyncNotifier> m_autoSync;
    std::unique_ptr<SettingsController> m_settingsController;
    std::unique_ptr<SyncLogController> m_syncLog;
};
