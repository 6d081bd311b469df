#pragma once

#include "core/utils/app_error.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class SecureStoreError : public AppError
{
public:
    // `reason`: what the system said, when it said something (a full disk, a read-only folder).
    explicit SecureStoreError(QString reason = {}) :
        AppError(QStringLiteral("The secure store could not be used"), QStringLiteral("تعذّر استخدام المخزن الآمن")),
        m_reason(std::move(reason))
    {
    }

    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// The secure key-value store of secrets (the sign-in token, the tenant domain, the user's
// profile). Every operation is asynchronous and throws SecureStoreError when it fails.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The stored text, or nothing when the key is not stored.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a key that is not stored succeeds.
    virtual QCoro::Task<void> remove(QString key) = 0;
    // Whether the values are kept in a file of the user's config folder (readable by the
    // user alone) because no keychain service runs.
    virtual bool keptInUserFile() const { return false; }
};
