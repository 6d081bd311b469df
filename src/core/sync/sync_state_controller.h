#pragma once

#include "core/sync/sync_state.h"

#include <QObject>
#include <QVariant>

// Holds the one SyncState of the container and is the only way to publish a new one.
// Starts at the initial value (not syncing, progress 0, the rest empty) and is never stored.
class SyncStateController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY stateChanged)
    Q_PROPERTY(QVariant phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(int progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(QVariant error READ error NOTIFY stateChanged)
    Q_PROPERTY(QVariant lastSyncAt READ lastSyncAt NOTIFY stateChanged)

public:
    // QML reaches the container's controller through SyncStateControllerQml (sync_qml.h).
    explicit SyncStateController(QObject *parent = nullptr);

    const SyncState &state() const { return m_state; }
    // A publication that is not syncing ends the fetch told before (fetching() is none).
    void publish(SyncState state);
    // The full pull's page progress, apart from the phases so each page costs one signal.
    const std::optional<SyncFetch> &fetching() const { return m_fetching; }
    void publishFetch(SyncFetch fetch);

    bool isSyncing() const { return m_state.isSyncing; }
    int progress() const { return m_state.progress; }
    // For QML: null when the field is empty.
    QVariant phase() const;
    QVariant error() const;
    QVariant lastSyncAt() const;

Q_SIGNALS:
    // After every publication, also one equal to the value before.
    void stateChanged(const SyncState &state);
    // After every publishFetch, and when a publication ends the fetch.
    void fetchingChanged();

private:
    SyncState m_state;
    std::optional<SyncFetch> m_fetching;
};
