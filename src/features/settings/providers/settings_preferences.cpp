/*
 * Keeps the settings screen's device choices in memory and in Preferences together. Construction
 * reads the stored value or a default; a change goes to the store first and only then out as a
 * signal, so whoever reacts to the signal finds the new value already handed to Preferences. The
 * four flag classes differ only in the key and default they give the shared base.
 */
#include "features/settings/providers/settings_preferences.h"

#include "core/storage/preferences.h"

// The flag is read through m_key because key has been moved from by then; this relies on m_key
// being declared before m_enabled.
StoredFlagNotifier::StoredFlagNotifier(Preferences &preferences, QString key, bool fallback, QObject *parent) :
    QObject(parent),
    m_preferences(preferences),
    m_key(std::move(key)),
    m_enabled(preferences.flag(m_key, fallback))
{
}

void StoredFlagNotifier::toggle()
{
    m_enabled = !m_enabled;
    m_preferences.setFlag(m_key, m_enabled);
    Q_EMIT enabledChanged();
}

PrinterTypeNotifier::PrinterTypeNotifier(Preferences &preferences, QObject *parent) :
    QObject(parent),
    m_preferences(preferences),
    m_type(PrinterTypes::fromName(preferences.text(key, PrinterTypes::name(PrinterType::Bluetooth))))
{
}

void PrinterTypeNotifier::setType(PrinterType type)
{
    if (!PrinterTypes::isType(type))
        return; // an empty or unknown pick
    m_preferences.setText(key, PrinterTypes::name(type));
    // The store is written before this test, so picking the current type again still saves its
    // name but sends no signal.
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT typeChanged();
}

AutoPrintNotifier::AutoPrintNotifier(Preferences &preferences, QObject *parent) :
    StoredFlagNotifier(preferences, key, false, parent)
{
}

CashDrawerNotifier::CashDrawerNotifier(Preferences &preferences, QObject *parent) :
    StoredFlagNotifier(preferences, key, true, parent)
{
}

AutoSyncNotifier::AutoSyncNotifier(Preferences &preferences, QObject *parent) :
    StoredFlagNotifier(preferences, key, true, parent)
{
}

RequireShiftNotifier::RequireShiftNotifier(Preferences &preferences, QObject *parent) :
    StoredFlagNotifier(preferences, key, false, parent)
{
}
