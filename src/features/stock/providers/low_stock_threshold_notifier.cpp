/*
 * Holds the threshold in memory and mirrors it to the preferences; the stored value and a newly
 * set one both pass through apply(), which signals only a real change.
 */
#include "features/stock/providers/low_stock_threshold_notifier.h"

#include "core/storage/preferences.h"

#include <QTimer>

LowStockThresholdNotifier::LowStockThresholdNotifier(Preferences &preferences, QObject *parent) :
    QObject(parent),
    m_preferences(preferences)
{
    // The zero delay runs load() from the event loop, so the code that creates the notifier can
    // connect to thresholdChanged first.
    QTimer::singleShot(0, this, &LowStockThresholdNotifier::load);
}

void LowStockThresholdNotifier::load()
{
    if (m_preferences.contains(preferenceKey))
        apply(m_preferences.integer(preferenceKey, m_threshold));
}

void LowStockThresholdNotifier::setThreshold(qint64 value)
{
    if (value < 0)
        return;
    apply(value);
    m_preferences.setInteger(preferenceKey, value);
}

void LowStockThresholdNotifier::apply(qint64 value)
{
    if (value == m_threshold)
        return;
    m_threshold = value;
    Q_EMIT thresholdChanged();
}
