/*
 * Replaces the held sync state or fetch progress whole, then signals, so directly connected slots
 * read the new values.
 */
#include "core/sync/sync_state_controller.h"

namespace {
template <typename T> QVariant orNull(const std::optional<T> &value)
{
    // An invalid QVariant would reach QML as undefined, not null.
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}
} // namespace

SyncStateController::SyncStateController(QObject *parent) : QObject(parent) { }

void SyncStateController::publish(SyncState state)
{
    m_state = std::move(state);
    const bool fetchEnded = !m_state.isSyncing && m_fetching;
    // Cleared before either signal, so a stateChanged slot that reads fetching() already finds
    // none.
    if (fetchEnded)
        m_fetching.reset();
    Q_EMIT stateChanged(m_state);
    if (fetchEnded)
        Q_EMIT fetchingChanged();
}

void SyncStateController::publishFetch(SyncFetch fetch)
{
    m_fetching = std::move(fetch);
    Q_EMIT fetchingChanged();
}

QVariant SyncStateController::phase() const
{
    return orNull(m_state.phase);
}

QVariant SyncStateController::error() const
{
    return orNull(m_state.error);
}

QVariant SyncStateController::lastSyncAt() const
{
    return orNull(m_state.lastSyncAt);
}
