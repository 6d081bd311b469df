/*
 * Hands the settings module's objects to QML as singletons. Each create() finds the module through
 * the engine's scope and calls the matching getter, which builds the object if need be. QML and
 * C++ therefore work on the same instance, and the module's unique_ptr remains its owner.
 */
#include "features/settings/settings_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/settings/settings_module.h"

namespace {
// The module is looked up from the engine, not from a global, so the objects belong to the scope
// of the engine that asks.
SettingsModule &settingsModule(QJSEngine *engine)
{
    return qmlscope::of(engine).module<SettingsModule>();
}
} // namespace

PrinterTypeNotifier *PrinterTypeNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).printerType());
}

AutoPrintNotifier *AutoPrintNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).autoPrint());
}

AutoSyncNotifier *AutoSyncNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).autoSync());
}

// The first use from QML also builds the automatic-sync notifier and the sync commands, which the
// controller takes.
SettingsController *SettingsControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).settingsController());
}

// The first use from QML starts the queue watch, as the controller begins watching in its
// constructor.
SyncLogController *SyncLogControllerQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).syncLog());
}

CashDrawerNotifier *CashDrawerNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).cashDrawer());
}

OverShortAccount *OverShortAccountQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).overShortAccount());
}

RequireShiftNotifier *RequireShiftNotifierQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).requireShift());
}

PrinterSettings *PrinterSettingsQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).printerSettings());
}

ReceiptSettings *ReceiptSettingsQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(settingsModule(engine).receiptSettings());
}
