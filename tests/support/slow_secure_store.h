#pragma once

#include "core/storage/in_memory_secure_store.h"

#include <qcoro/qcorotimer.h>

// A store whose reads take a while, as a keychain may at start-up, and give the value as
// it was when they were asked. Writes and removals are immediate.
class SlowSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        auto value = co_await m_values.read(key);
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        ++finishedReads;
        co_return value;
    }
    QCoro::Task<void> write(QString key, QString value) override { return m_values.write(key, value); }
    QCoro::Task<void> remove(QString key) override { return m_values.remove(key); }

    int finishedReads = 0;

private:
    InMemorySecureStore m_values;
};
