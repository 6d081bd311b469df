#include "features/settings/settings_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/settings/settings_module.h"

namespace {
SettingsModule &settingsModule()
{
    return AppScope::instance().module<SettingsModule>();
}
} // namespace

PrinterTypeNotifier *PrinterTypeNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().printerType());
}

AutoPrintNotifier *AutoPrintNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().autoPrint());
}

AutoSyncNotifier *AutoSyncNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().autoSync());
}

SettingsController *SettingsControllerQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().settingsController());
}

SyncLogController *SyncLogControllerQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().syncLog());
}

CashDrawerNotifier *CashDrawerNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().cashDrawer());
}

OverShortAccount *OverShortAccountQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().overShortAccount());
}

RequireShiftNotifier *RequireShiftNotifierQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().requireShift());
}

PrinterSettings *PrinterSettingsQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().printerSettings());
}

ReceiptSettings *ReceiptSettingsQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule().receiptSettings());
}
