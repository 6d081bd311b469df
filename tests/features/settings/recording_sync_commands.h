#pragma once

#include "features/settings/data/sync_commands.h"

#include <QStringList>

// Records what the screens asked of the sync engine, as "fullSync", "push", "poll 60", "stop".
class RecordingSyncCommands final : public SyncCommands
{
public:
    explicit RecordingSyncCommands(QStringList &calls) : m_calls(calls) { }

    void startFullSync() override { m_calls << QStringLiteral("fullSync"); }
    void startPushPending() override { m_calls << QStringLiteral("push"); }
    void startPeriodicSync(int seconds) override { m_calls << QStringLiteral("poll %1").arg(seconds); }
    void stopPeriodicSync() override { m_calls << QStringLiteral("stop"); }

private:
    QStringList &m_calls;
};
