#pragma once

#include "core/storage/file_secure_store.h"

namespace QKeychain {
class Job;
}

// The platform keychain through QtKeychain (the data-protection store on Windows), without
// its plain-text fallback: the keychain stays the first choice. Where no keychain service
// runs, the values are kept in `fallbackFile` (FileSecureStore: readable by the user alone),
// so a sign-in outlives the run, and the log says so once.
class KeychainSecureStore final : public SecureStore
{
public:
    // `signInKey`: the key whose removal (a sign-out) takes the fallback file away.
    KeychainSecureStore(QString serviceName, QString fallbackFile, QString signInKey = {},
                        std::shared_ptr<FileWriter> writer = std::make_shared<FileWriter>());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    bool keptInUserFile() const override { return m_keptInFile; }

private:
    // Runs the job (owned by the caller); true when it succeeded, false when it found no entry. A missing keychain
    // switches the store to its file and returns false; any other failure throws.
    QCoro::Task<bool> run(QKeychain::Job *job);
    void switchToFile(const QString &reason);

    QString m_serviceName;
    bool m_keptInFile = false;
    FileSecureStore m_file;
};
