#pragma once

#include "core/storage/in_memory_secure_store.h"

namespace QKeychain {
class Job;
}

// The platform keychain through QtKeychain (the data-protection store on Windows), without
// its plain-text fallback. Where no keychain service runs, the values live in memory for
// this run only, and the log says so once.
class KeychainSecureStore final : public SecureStore
{
public:
    explicit KeychainSecureStore(QString serviceName);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    bool keptInMemory() const { return m_keptInMemory; }

private:
    // Runs the job (owned by the caller); true when it succeeded, false when it found no entry. A missing keychain
    // switches the store to memory and returns false; any other failure throws.
    QCoro::Task<bool> run(QKeychain::Job *job);
    void switchToMemory(const QString &reason);

    QString m_serviceName;
    bool m_keptInMemory = false;
    InMemorySecureStore m_memory;
};
