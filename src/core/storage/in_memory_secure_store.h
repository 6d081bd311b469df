#pragma once

#include "core/storage/secure_store.h"

#include <QHash>

// A secure store that keeps its values for the life of the process: the store of tests,
// and where the platform offers no keychain service.
class InMemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // While set, every operation fails as a broken store would.
    void setFailing(bool failing) { m_failing = failing; }
    bool contains(const QString &key) const { return m_values.contains(key); }

private:
    void throwIfFailing() const;

    QHash<QString, QString> m_values;
    bool m_failing = false;
};
