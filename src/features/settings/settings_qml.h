/*
 * Registers the settings feature's classes as QML singletons without putting QML macros into the
 * classes themselves. Each small struct names a foreign class, the name QML sees and a create()
 * function; the struct is never instantiated here and serves only the registration. The full
 * headers are included because the registration needs the complete foreign types.
 */
#pragma once

#include "features/settings/providers/over_short_account.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/providers/settings_controller.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/providers/sync_log_controller.h"

#include <QtQml/qqml.h>

// Forward declarations are enough, as create() takes only pointers to the engines.
class QJSEngine;
class QQmlEngine;

// The QML singletons of the settings feature, each the module's object (see "Wiring a
// feature" in docs/architecture.md).

// QML's PrinterType.Bluetooth, .Usb, .Network, .Serial.
namespace PrinterTypesQml {
// Gives this namespace a meta-object, on which the registration of the foreign namespace hangs.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(PrinterTypes)
QML_NAMED_ELEMENT(PrinterType)
} // namespace PrinterTypesQml

struct PrinterTypeNotifierQml
{
    // Provides the meta-object that carries the QML macros below; a plain struct has none.
    Q_GADGET
    QML_FOREIGN(PrinterTypeNotifier)
    QML_NAMED_ELEMENT(PrinterTypeNotifier)
    QML_SINGLETON

public:
    // QML looks for a static create() with just this signature. The notifier has no default
    // constructor, as it needs a Preferences, so the engine couldn't make one by itself.
    static PrinterTypeNotifier *create(QQmlEngine *, QJSEngine *);
};

struct AutoPrintNotifierQml
{
    Q_GADGET
    QML_FOREIGN(AutoPrintNotifier)
    QML_NAMED_ELEMENT(AutoPrintNotifier)
    QML_SINGLETON

public:
    static AutoPrintNotifier *create(QQmlEngine *, QJSEngine *);
};

// QML gets enabled and toggle() from the StoredFlagNotifier base, as it does for the other flag
// notifiers.
struct CashDrawerNotifierQml
{
    Q_GADGET
    QML_FOREIGN(CashDrawerNotifier)
    QML_NAMED_ELEMENT(CashDrawerNotifier)
    QML_SINGLETON

public:
    static CashDrawerNotifier *create(QQmlEngine *, QJSEngine *);
};

struct OverShortAccountQml
{
    Q_GADGET
    QML_FOREIGN(OverShortAccount)
    QML_NAMED_ELEMENT(OverShortAccount)
    QML_SINGLETON

public:
    static OverShortAccount *create(QQmlEngine *, QJSEngine *);
};

struct RequireShiftNotifierQml
{
    Q_GADGET
    QML_FOREIGN(RequireShiftNotifier)
    QML_NAMED_ELEMENT(RequireShiftNotifier)
    QML_SINGLETON

public:
    static RequireShiftNotifier *create(QQmlEngine *, QJSEngine *);
};

struct PrinterSettingsQml
{
    Q_GADGET
    QML_FOREIGN(PrinterSettings)
    QML_NAMED_ELEMENT(PrinterSettings)
    QML_SINGLETON

public:
    static PrinterSettings *create(QQmlEngine *, QJSEngine *);
};

struct ReceiptSettingsQml
{
    Q_GADGET
    QML_FOREIGN(ReceiptSettings)
    QML_NAMED_ELEMENT(ReceiptSettings)
    QML_SINGLETON

public:
    static ReceiptSettings *create(QQmlEngine *, QJSEngine *);
};

struct AutoSyncNotifierQml
{
    Q_GADGET
    QML_FOREIGN(AutoSyncNotifier)
    QML_NAMED_ELEMENT(AutoSyncNotifier)
    QML_SINGLETON

public:
    static AutoSyncNotifier *create(QQmlEngine *, QJSEngine *);
};

struct SettingsControllerQml
{
    Q_GADGET
    QML_FOREIGN(SettingsController)
    QML_NAMED_ELEMENT(SettingsController)
    QML_SINGLETON

public:
    static SettingsController *create(QQmlEngine *, QJSEngine *);
};

struct SyncLogControllerQml
{
    Q_GADGET
    QML_FOREIGN(SyncLogController)
    QML_NAMED_ELEMENT(SyncLogController)
    QML_SINGLETON

public:
    static SyncLogController *create(QQmlEngine *, QJSEngine *);
};
