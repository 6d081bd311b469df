/*
 * Makes and owns the settings feature's objects. Each getter builds its object on the first call,
 * from the scope's services and sometimes from other getters here, and returns the same object
 * afterwards, so everyone who asks shares one state. Nothing is built by the constructor, and
 * asking for one object may bring others into being. The getters take no lock and expect to be
 * called from one thread.
 */
#include "features/settings/settings_module.h"

#include "core/api/deployment_settings.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/settings/data/sync_commands.h"
#include "features/settings/providers/over_short_account.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/providers/settings_controller.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/providers/sync_log_controller.h"
#include "features/stock/stock_module.h"

SettingsModule::SettingsModule(AppScope &scope, std::shared_ptr<ReceiptPrinter> printer,
                               std::shared_ptr<BluetoothPrinterSearch> search) :
    m_scope(scope),
    m_printer(std::move(printer)),
    m_bluetoothSearch(std::move(search))
{
}

// Defined here because the header only forward-declares the owned types, and deleting them needs
// their full definitions.
SettingsModule::~SettingsModule() = default;

PrinterTypeNotifier &SettingsModule::printerType()
{
    if (!m_printerType)
        m_printerType = std::make_unique<PrinterTypeNotifier>(m_scope.preferences());
    return *m_printerType;
}

AutoPrintNotifier &SettingsModule::autoPrint()
{
    if (!m_autoPrint)
        m_autoPrint = std::make_unique<AutoPrintNotifier>(m_scope.preferences());
    return *m_autoPrint;
}

AutoSyncNotifier &SettingsModule::autoSync()
{
    if (!m_autoSync)
        m_autoSync = std::make_unique<AutoSyncNotifier>(m_scope.preferences());
    return *m_autoSync;
}

PrinterSettings &SettingsModule::printerSettings()
{
    // Goes through printerType(), so that these settings and whoever else asks for the type work
    // on the same notifier. m_printerType is declared earlier in the class and is therefore
    // destroyed later than the settings built on it.
    if (!m_printerSettings)
        m_printerSettings = std::make_unique<PrinterSettings>(m_scope.preferences(), printerType());
    return *m_printerSettings;
}

ReceiptSettings &SettingsModule::receiptSettings()
{
    if (!m_receiptSettings)
        m_receiptSettings = std::make_unique<ReceiptSettings>(m_scope.preferences(), m_scope.locale());
    return *m_receiptSettings;
}

CashDrawerNotifier &SettingsModule::cashDrawer()
{
    if (!m_cashDrawer)
        m_cashDrawer = std::make_unique<CashDrawerNotifier>(m_scope.preferences());
    return *m_cashDrawer;
}

// Puts together a new bundle on each call instead of keeping one. The printer and the search are
// passed on as they were given, null included.
PrinterSetupController::Services SettingsModule::printerSetupServices()
{
    return {printerSettings(), m_scope.locale(), m_printer, m_bluetoothSearch};
}

SettingsController &SettingsModule::settingsController()
{
    // The Services type is spelled out because make_unique can't deduce a bare brace list. Its
    // values are matched by position, so their order must follow the struct's fields.
    if (!m_settingsController)
        m_settingsController = std::make_unique<SettingsController>(SettingsController::Services{
            m_scope.syncQueueDao(), autoSync(), m_scope.authNotifier(), syncCommands(),
            m_scope.module<StockModule>().threshold(), m_scope.deploymentSettings().serviceBaseDomain(),
            m_scope.secureStore(), m_scope.locale(), m_scope.syncState()});
    return *m_settingsController;
}

SyncLogController &SettingsModule::syncLog()
{
    // Building the log starts its queue watch, so the table is first watched when something asks
    // for this object.
    if (!m_syncLog)
        m_syncLog = std::make_unique<SyncLogController>(
            SyncLogController::Services{m_scope.syncQueueDao(), m_scope.syncActivity(), m_scope.locale(),
                                        m_scope.clock(), syncCommands(), m_scope.syncedEntities().entities()});
    return *m_syncLog;
}

// Falls back to the engine's commands only when none have been set, which is what lets
// setSyncCommands() put others in their place.
SyncCommands &SettingsModule::syncCommands()
{
    if (!m_syncCommands)
        m_syncCommands = std::make_unique<EngineSyncCommands>(m_scope.syncEntryPoints(), m_scope.syncEngine());
    return *m_syncCommands;
}

// Destroys the commands held so far. SyncLogController keeps a reference to them, so this must
// come before the first syncLog(); settingsController() is handed them as well. Setting null makes
// the next syncCommands() build the engine's own.
void SettingsModule::setSyncCommands(std::unique_ptr<SyncCommands> commands)
{
    m_syncCommands = std::move(commands);
}

RequireShiftNotifier &SettingsModule::requireShift()
{
    if (!m_requireShift)
        m_requireShift = std::make_unique<RequireShiftNotifier>(m_scope.preferences());
    return *m_requireShift;
}

OverShortAccount &SettingsModule::overShortAccount()
{
    // isRtl() is asked once, when the object is made; a later language change doesn't make it
    // again.
    if (!m_overShortAccount)
        m_overShortAccount =
            std::make_unique<OverShortAccount>(m_scope.appDatabase(), m_scope.preferences(), m_scope.locale().isRtl());
    return *m_overShortAccount;
}
