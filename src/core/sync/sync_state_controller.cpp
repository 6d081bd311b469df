#include "core/sync/sync_state_controller.h"

namespace {
template <typename T> QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}
} // namespace

SyncStateController::SyncStateController(QObject *parent) : QObject(parent) { }

void SyncStateController::publish(SyncState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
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
