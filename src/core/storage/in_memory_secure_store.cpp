/*
 * Serves reads, writes and removals from one hash in memory. Each operation checks the failure
 * switch before it touches the hash, so one that fails changes nothing, and its error reaches the
 * caller through the awaited task.
 */
#include "core/storage/in_memory_secure_store.h"

void InMemorySecureStore::throwIfFailing() const
{
    if (m_failing)
        throw SecureStoreError();
}

QCoro::Task<std::optional<QString>> InMemorySecureStore::read(QString key)
{
    throwIfFailing();
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        co_return std::nullopt;
    co_return *found;
}

QCoro::Task<void> InMemorySecureStore::write(QString key, QString value)
{
    throwIfFailing();
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<void> InMemorySecureStore::remove(QString key)
{
    throwIfFailing();
    m_values.remove(key);
    co_return;
}
