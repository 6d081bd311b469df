/*
 * Ties the local data to one tenant. prepareFor compares the stored owner with the domain about to
 * sign in; on a mismatch it counts the queued rows, asks if there are some, and has clearLocalData
 * empty the tables, the sync times and the profile. The caller must await its answer before
 * storing the new sign-in, since false means the old owner's data is still in place.
 */
#include "features/auth/data/tenant_data_guard.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/db/database.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_times.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTenantDataGuard, "ledrova.auth.tenantdata")

TenantDataGuard::TenantDataGuard(AppDatabase &database, SyncQueueDao &queue, Preferences &preferences,
                                 CurrentUserProfileNotifier &profile) :
    m_database(database),
    m_queue(queue),
    m_preferences(preferences),
    m_profile(profile)
{
}

std::optional<QString> TenantDataGuard::ownerDomain() const
{
    return m_preferences.optionalText(ownerKey);
}

QCoro::Task<bool> TenantDataGuard::prepareFor(QString domain, ConfirmTenantSwitch confirm)
{
    const std::optional<QString> owner = ownerDomain();
    if (owner && *owner != domain) {
        // Reached only when an owner is recorded and differs, so a first sign-in or a return to
        // the same tenant neither reads the queue nor asks.
        const qint64 unsent = co_await m_queue.countUnsent();
        if (unsent > 0) {
            bool confirmed = false;
            // An empty `confirm` counts as a refusal: with 3 unsent rows and no function to ask,
            // the result is false and nothing is deleted.
            if (confirm) {
                QCoro::Task<bool> asked = confirm(TenantSwitch{*owner, domain, unsent});
                confirmed = co_await std::move(asked);
            }
            if (!confirmed) {
                qCInfo(lcTenantDataGuard).noquote()
                    << QStringLiteral("TenantDataGuard: %1 unsent changes kept, sign-in to another tenant refused")
                           .arg(unsent);
                co_return false;
            }
        }
        co_await clearLocalData();
        qCInfo(lcTenantDataGuard).noquote()
            << QStringLiteral("TenantDataGuard: local data of %1 cleared for %2 (%3 unsent changes dropped)")
                   .arg(*owner, domain)
                   .arg(unsent);
    }
    // Only after the clearing: an interrupted clearing is done again at the next sign-in.
    m_preferences.setText(ownerKey, domain);
    m_preferences.sync();
    co_return true;
}

QCoro::Task<void> TenantDataGuard::clearLocalData()
{
    // The task is made before it is awaited (GCC 12 mishandles a lambda inside co_await).
    QCoro::Task<void> cleared = m_database.transaction(
        [tables = AppDatabase::allSchemaEntities(m_database.manifests())](db::Connection &connection) {
            // All tables are emptied in one transaction, so a failure part way leaves no mix of
            // cleared and filled tables.
            for (const db::TableBase *table : tables)
                connection.deleteRows(*table, {});
        });
    co_await std::move(cleared);
    // Runs only once the rows are gone: a transaction that throws leaves the sync times, the
    // profile and the recorded owner as they were.
    SyncTimes(m_preferences).clearAll();
    co_await m_profile.clear();
}
