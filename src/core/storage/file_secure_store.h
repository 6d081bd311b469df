#pragma once

#include "core/storage/file_writer.h"
#include "core/storage/secure_store.h"

#include <QHash>

#include <memory>

// A secure store kept in one file that only the user may read or write (mode 0600): where
// the platform offers no keychain service, so a sign-in outlives the run. The values are
// read from the file at the first use and the whole file is replaced at every change. The
// file goes once nothing is left in it, and with everything in it when `signInKey` (the
// sign-in's token) is removed: a sign-out leaves no file behind. A write that fails leaves
// the file and the values as they were.
class FileSecureStore final : public SecureStore
{
public:
    explicit FileSecureStore(QString path, QString signInKey = {},
                             std::shared_ptr<FileWriter> writer = std::make_shared<FileWriter>());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
    bool keptInUserFile() const override { return true; }

    const QString &path() const { return m_path; }

private:
    void load();
    // Replaces the file with the values (or deletes it when there are none), then keeps them;
    // throws SecureStoreError, keeping the values before, when that fails.
    void replaceWith(QHash<QString, QString> values);

    QString m_path;
    QString m_signInKey;
    std::shared_ptr<FileWriter> m_writer;
    bool m_loaded = false;
    QHash<QString, QString> m_values;
};
