#pragma once

#include "core/auth/current_user_profile.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>

class QJSEngine;
class QQmlEngine;
class SecureStore;

// Who is signed in: the profile as the tenant API last reported it, cached in the secure
// store so that the menus are right after a restart before any network traffic. The cache
// is read at creation; a profile set or cleared meanwhile wins over that late read.
class CurrentUserProfileNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY profileChanged)

public:
    static inline const QString cacheKey = QStringLiteral("current_user_profile");

    explicit CurrentUserProfileNotifier(std::shared_ptr<SecureStore> store, QObject *parent = nullptr);
    ~CurrentUserProfileNotifier() override;

    const CurrentUserProfile &profile() const { return m_profile; }
    QString name() const { return m_profile.name; }
    // Whether the user may open the module with this key; false for an unknown key.
    Q_INVOKABLE bool hasPermission(const QString &moduleKey) const;

    // Replaces the profile with the one of a `/profile` answer, then caches it (a failed
    // cache write is ignored). Throws ProfileFormatError, changing nothing, on a bad answer.
    QCoro::Task<void> setFromApiResponse(nlohmann::ordered_json body);
    // Back to the empty profile; the cache entry is deleted (a failure is ignored).
    QCoro::Task<void> clear();

Q_SIGNALS:
    void profileChanged();

private:
    QCoro::Task<void> loadCached();
    void setProfile(CurrentUserProfile profile);

    std::shared_ptr<SecureStore> m_store;
    CurrentUserProfile m_profile;
    // Counts the profiles set or cleared, so the cached read at creation never replaces one.
    quint64 m_changes = 0;
};
