/*
 * Holds the current profile in memory and keeps its JSON text in the secure store. Construction
 * starts the cached read, which may end later; an API answer or a clear changes the memory first
 * and the store afterwards, so listeners do not wait for the store. Each change goes through
 * setProfile, whose counter tells the cached read that it has been overtaken.
 */
#include "core/auth/current_user_profile_notifier.h"

#include "core/storage/secure_store.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcProfile, "ledrova.auth.profile")

namespace {
QString roleIdText(const CurrentUserProfile &profile)
{
    return profile.roleId ? QString::number(*profile.roleId) : QStringLiteral("null");
}
} // namespace

CurrentUserProfileNotifier::CurrentUserProfileNotifier(std::shared_ptr<SecureStore> store, QObject *parent) :
    QObject(parent),
    m_store(std::move(store))
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
    // being awaited.
    loadCached();
}

CurrentUserProfileNotifier::~CurrentUserProfileNotifier() = default;

bool CurrentUserProfileNotifier::hasPermission(const QString &moduleKey) const
{
    const auto permission = ModulePermissions::fromKey(moduleKey);
    return permission && m_profile.hasPermission(*permission);
}

void CurrentUserProfileNotifier::setProfile(CurrentUserProfile profile)
{
    // Counted before the comparison, so that clearing an already empty profile still stops a
    // cached read in progress from bringing the old user back.
    ++m_changes;
    if (profile == m_profile)
        return;
    m_profile = std::move(profile);
    Q_EMIT profileChanged();
}

QCoro::Task<void> CurrentUserProfileNotifier::loadCached()
{
    // The notifier may be destroyed while the read is suspended. The QPointer then turns null, and
    // the copied shared pointer keeps the store alive until the read ends.
    const QPointer<CurrentUserProfileNotifier> self(this);
    const auto store = m_store;
    const quint64 changesAtStart = m_changes;
    std::optional<CurrentUserProfile> cached;
    try {
        if (const auto text = co_await store->read(cacheKey)) {
            const auto json = nlohmann::ordered_json::parse(text->toStdString());
            cached = CurrentUserProfile::fromJson(json);
        }
    } catch (const std::exception &error) {
        qCWarning(lcProfile).noquote() << "CurrentUserProfile: failed to load cached profile:" << error.what();
    }
    // `self` must be tested first, since m_changes is a member and cannot be read once the
    // notifier is gone.
    if (!self || !cached || m_changes != changesAtStart)
        co_return;
    setProfile(std::move(*cached));
    qCInfo(lcProfile).noquote() << QStringLiteral("CurrentUserProfile: loaded from cache (role_id=%1, permissions=%2)")
                                       .arg(roleIdText(m_profile))
                                       .arg(m_profile.permissions.size());
}

QCoro::Task<void> CurrentUserProfileNotifier::setFromApiResponse(nlohmann::ordered_json body)
{
    // After the co_await below only locals are used, so the write can finish even if the notifier
    // has been destroyed meanwhile.
    const auto store = m_store;
    CurrentUserProfile profile = CurrentUserProfile::fromApiResponse(body);
    const QString cached = QString::fromStdString(profile.toJson().dump());
    setProfile(profile);
    try {
        co_await store->write(cacheKey, cached);
    } catch (const std::exception &error) {
        qCWarning(lcProfile).noquote() << "CurrentUserProfile: could not cache the profile:" << error.what();
    }
    const QString permissions = profile.isSuperAdmin()
        ? QStringLiteral("SUPER ADMIN")
        : QStringLiteral("permissions=%1").arg(profile.permissions.size());
    qCInfo(lcProfile).noquote()
        << QStringLiteral("CurrentUserProfile: set from API (role_id=%1, %2)").arg(roleIdText(profile), permissions);
}

QCoro::Task<void> CurrentUserProfileNotifier::clear()
{
    const auto store = m_store;
    setProfile(CurrentUserProfile{});
    try {
        co_await store->remove(cacheKey);
    } catch (const std::exception &error) {
        qCWarning(lcProfile).noquote() << "CurrentUserProfile: could not delete the cached profile:" << error.what();
    }
}
