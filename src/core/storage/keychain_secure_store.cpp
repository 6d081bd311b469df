/*
 * Tries each operation on the platform keychain first and moves to the file store when the job's
 * error says the keychain cannot serve. The three operations each build their own job and hand it
 * to run(), which awaits it and sorts the outcome into success, no entry, a switch to the file, or
 * an exception. The switch lasts as long as the object, so later calls go straight to the file.
 */
#include "core/storage/keychain_secure_store.h"

#include <QLoggingCategory>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "ledrova.securestore")

KeychainSecureStore::KeychainSecureStore(QString serviceName, QString fallbackFile, QString signInKey,
                                         std::shared_ptr<FileWriter> writer) :
    m_serviceName(std::move(serviceName)),
    m_file(std::move(fallbackFile), std::move(signInKey), std::move(writer))
{
}

void KeychainSecureStore::switchToFile(const QString &reason)
{
    if (m_keptInFile)
        return;
    m_keptInFile = true;
    qCWarning(lcSecureStore).noquote() << "SecureStore: no keychain service (" + reason
            + "); the sign-in is kept in the file " + m_file.path() + ", readable by this user only";
}

QCoro::Task<bool> KeychainSecureStore::run(QKeychain::Job *job)
{
    // The caller's unique_ptr owns the job and read() takes the text from it after run() returns,
    // so the job must not delete itself on finishing.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // Listening before the start, in case a backend finishes at once.
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
    switch (job->error()) {
    case QKeychain::NoError:
        co_return true;
    case QKeychain::EntryNotFound:
        co_return false;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        switchToFile(job->errorString());
        co_return false;
    default:
        qCWarning(lcSecureStore).noquote() << "SecureStore: keychain failure:" << job->errorString();
        throw SecureStoreError();
    }
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    if (!m_keptInFile) {
        const auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_serviceName);
        job->setKey(key);
        const bool found = co_await run(job.get());
        if (found)
            co_return job->textData();
        // False from run() means either no entry or a switch to the file made during the await.
        // The flag, read again here, tells them apart: only after a switch is the file asked.
        if (!m_keptInFile)
            co_return std::nullopt;
    }
    co_return co_await m_file.read(key);
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    if (!m_keptInFile) {
        const auto job = std::make_unique<QKeychain::WritePasswordJob>(m_serviceName);
        job->setKey(key);
        job->setTextData(value);
        if (co_await run(job.get()))
            co_return;
    }
    co_await m_file.write(key, value);
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    if (!m_keptInFile) {
        const auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_serviceName);
        job->setKey(key);
        const bool done = co_await run(job.get());
        // With the keychain still in use, false means there was no entry, which counts as removed;
        // the file is tried only after a switch.
        if (done || !m_keptInFile)
            co_return;
    }
    co_await m_file.remove(key);
}
