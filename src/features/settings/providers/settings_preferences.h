#pragma once

#include "devices/printing/printer_type.h"

#include <QObject>

class Preferences;

// The device preferences of the settings screen. Each starts from the stored value (its
// default when nothing is stored) and stores every change at once. Nothing resets them; a
// sign-out leaves them as they are.

// A stored on/off preference.
class StoredFlagNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    bool enabled() const { return m_enabled; }
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void enabledChanged();

protected:
    StoredFlagNotifier(Preferences &preferences, QString key, bool fallback, QObject *parent);

private:
    Preferences &m_preferences;
    const QString m_key;
    bool m_enabled;
};

// `printer_type`: the receipt printer's kind, Bluetooth by default.
class PrinterTypeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PrinterTypes::PrinterType type READ type NOTIFY typeChanged)

public:
    static inline const QString key = QStringLiteral("printer_type");

    explicit PrinterTypeNotifier(Preferences &preferences, QObject *parent = nullptr);

    PrinterType type() const { return m_type; }
    Q_INVOKABLE void setType(PrinterTypes::PrinterType type);

Q_SIGNALS:
    void typeChanged();

private:
    Preferences &m_preferences;
    PrinterType m_type;
};

// `auto_print_after_sale`: print the receipt after each sale; off by default.
class AutoPrintNotifier final : public StoredFlagNotifier
{
    Q_OBJECT

public:
    static inline const QString key = QStringLiteral("auto_print_after_sale");
    explicit AutoPrintNotifier(Preferences &preferences, QObject *parent = nullptr);
};

// `cash_drawer_after_sale`: open the cash drawer after each cash sale; on by default.
class CashDrawerNotifier final : public StoredFlagNotifier
{
    Q_OBJECT

public:
    static inline const QString key = QStringLiteral("cash_drawer_after_sale");
    explicit CashDrawerNotifier(Preferences &preferences, QObject *parent = nullptr);
};

// `auto_sync_enabled`: the position of the automatic-sync switch; on by default. It does
// not decide whether the change poll runs at start-up.
class AutoSyncNotifier final : public StoredFlagNotifier
{
    Q_OBJECT

public:
    static inline const QString key = QStringLiteral("auto_sync_enabled");
    explicit AutoSyncNotifier(Preferences &preferences, QObject *parent = nullptr);
};

// `require_shift_to_sell`: the sales screen offers only Open Shift until a shift is open; off
// by default.
class RequireShiftNotifier final : public StoredFlagNotifier
{
    Q_OBJECT

public:
    static inline const QString key = QStringLiteral("require_shift_to_sell");
    explicit RequireShiftNotifier(Preferences &preferences, QObject *parent = nullptr);
};
