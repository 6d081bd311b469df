#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class AppDatabase;
class CurrentUserProfileNotifier;
class Preferences;
class SyncQueueDao;

// A sign-in to another tenant than the one whose data this device holds.
struct TenantSwitch
{
    QString ownerDomain; // the tenant that filled the local database
    QString newDomain;
    qint64 unsentRows = 0; // queued changes of the owner not pushed yet
};

// Asks the user whether to drop the other tenant's unsent changes; true to go on.
using ConfirmTenantSwitch = std::function<QCoro::Task<bool>(TenantSwitch)>;

// The local database, the push queue and the sync times belong to the tenant that filled
// them, recorded in the preference `local_data_tenant_domain`. Signing in to another tenant
// first empties them, so that tenant never sees or receives the first one's data.
class TenantDataGuard
{
public:
    static inline const QString ownerKey = QStringLiteral("local_data_tenant_domain");

    TenantDataGuard(AppDatabase &database, SyncQueueDao &queue, Preferences &preferences,
                    CurrentUserProfileNotifier &profile);

    std::optional<QString> ownerDomain() const;

    // Makes the local data ready for `domain` before its sign-in is stored. No owner yet, or
    // the same one: it is recorded and nothing else changes. Another owner: when unsent rows
    // exist `confirm` is asked first; a refusal gives false and changes nothing, else every
    // table (queue included), the sync times and the cached profile are cleared, then
    // `domain` becomes the owner. Throws when the database fails.
    QCoro::Task<bool> prepareFor(QString domain, ConfirmTenantSwitch confirm);

private:
    QCoro::Task<void> clearLocalData();

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    Preferences &m_preferences;
    CurrentUserProfileNotifier &m_profile;
};
