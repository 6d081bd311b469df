#pragma once

#include <QObject>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <memory>

class AuthNotifier;
class AutoSyncNotifier;
class LocaleNotifier;
class LowStockThresholdNotifier;
class SecureStore;
class SyncCommands;
class SyncStateController;
class SyncQueueDao;
namespace db {
template <typename T> class Watch;
}

// The settings screen's actions on sync and sign-in, and the live count of unsent rows.
class SettingsController : public QObject
{
    Q_OBJECT
    // The rows the next push would take; undefined while loading.
    Q_PROPERTY(QVariant pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(bool pendingCountFailed READ pendingCountFailed NOTIFY pendingCountChanged)
    // The service's web site and support mailbox, from the deployment's base domain.
    Q_PROPERTY(QString websiteUrl READ websiteUrl CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    // The about row's version, the one the package carries.
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    // Whether the sign-in is kept in a file of the config folder (no keychain service runs);
    // known once the store has been used, which the sign-in has done before this screen.
    Q_PROPERTY(bool signInKeptInFile READ signInKeptInFile CONSTANT)
    // The sync row's title while a sync runs: what it fetches ("Fetching Products"), in the
    // active language.
    Q_PROPERTY(QString syncRunningText READ syncRunningText NOTIFY syncRunningTextChanged)

public:
    static constexpr int autoSyncRestartSeconds = 60;

    struct Services
    {
        SyncQueueDao &queue;
        AutoSyncNotifier &autoSync;
        AuthNotifier &auth;
        SyncCommands &commands;
        LowStockThresholdNotifier &threshold;
        QString serviceBaseDomain;
        const SecureStore &secureStore;
        LocaleNotifier &locale;
        SyncStateController &syncState;
    };

    explicit SettingsController(Services services, QObject *parent = nullptr);
    ~SettingsController() override;

    QVariant pendingCount() const;
    bool pendingCountFailed() const;
    QString websiteUrl() const;
    QString supportEmail() const;
    static QString appVersion();
    bool signInKeptInFile() const;
    QString syncRunningText() const;

    // "2026/03/05 09:07" and "09:07:03", in local time and the screen's digits (Formatters).
    Q_INVOKABLE static QString formatDateTime(const QDateTime &time);
    Q_INVOKABLE static QString formatTime(const QDateTime &time);
    // Opens a page of the web site ("" for its start, "/privacy", "/terms") or a mail to
    // the support mailbox; an address the platform cannot open is ignored.
    Q_INVOKABLE void openWebsite(const QString &path = {});
    Q_INVOKABLE void openSupportMail();

    // Stores the flipped value; stops the change poll when the switch was on, restarts it
    // 60 s ahead when it was off.
    Q_INVOKABLE void flipAutoSync();
    // A full sync; while signed out (AuthNotifier::isSignedOut) nothing can be sent, and
    // notice() says so instead.
    Q_INVOKABLE void syncNow();
    // The low-stock threshold as typed: a whole number of 1 or more is stored; anything
    // else (0, text, nothing) is ignored and the field shows the stored value again.
    Q_INVOKABLE void commitThreshold(const QString &text);
    // Failed rows back to pending, then a push; retried(count) once reset.
    Q_INVOKABLE void retryFailed();
    // Deletes the failed rows; cleared(count).
    Q_INVOKABLE void clearFailed();
    // Clears the sign-in only: the page stays, the data and the change poll stay.
    Q_INVOKABLE void logout();

Q_SIGNALS:
    void pendingCountChanged();
    void syncRunningTextChanged();
    void retried(int count);
    void cleared(int count);
    // A message for the snack bar, in the active language.
    void notice(const QString &message);

private:
    QCoro::Task<> retryFailedTask();
    QCoro::Task<> clearFailedTask();
    QCoro::Task<> logoutTask();

    Services m_services;
    std::unique_ptr<db::Watch<qint64>> m_pendingCount;
};
