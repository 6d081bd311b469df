#pragma once

#include "core/providers/qml_scope.h"
#include <QDateTime>

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AppScope;

namespace db {
template <typename T> class Watch;
}

// What the shell shows besides its menus, for as long as the shell is shown: which entry
// and tab the current page belongs to, the live count of changes waiting to be pushed and
// of pending orders, the phone layout's back action, and a full sync whenever the
// application becomes active again.
class MainShellState : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // The sidebar entry of the current page; empty when none is.
    Q_PROPERTY(QString currentSidebarPath READ currentSidebarPath NOTIFY locationChanged)
    // The phone bar's selected tab: 0 Home, 1 Orders, 2 Accounts, 3 More.
    Q_PROPERTY(int phoneTabIndex READ phoneTabIndex NOTIFY locationChanged)
    // Queue rows the next push would take; 0 until the first count arrives.
    Q_PROPERTY(qint64 pendingSyncCount READ pendingSyncCount NOTIFY pendingSyncCountChanged)
    // The phone bar's four tabs, each { path, label, iconName }, in the active language.
    Q_PROPERTY(QVariantList phoneTabs READ phoneTabs NOTIFY languageChanged)
    // The badge on "Orders": empty for none, the number up to 99, "99+" above.
    Q_PROPERTY(QString pendingOrdersBadge READ pendingOrdersBadge NOTIFY pendingOrdersCountChanged)
    // Why the shop's data cannot be opened, in the active language; empty while it can.
    Q_PROPERTY(QString databaseError READ databaseError NOTIFY databaseErrorChanged)
    // The database cannot be opened, the last pull ended with a failure, or a queue row was
    // given up (failed at the retry limit: it waits for a retry in the sync log).
    Q_PROPERTY(bool syncFailed READ syncFailed NOTIFY syncFailedChanged)
    // A sync runs, or none has ended since the program started (the first one is still to
    // come or under way): nothing can be called complete yet.
    Q_PROPERTY(bool syncRunning READ syncRunning NOTIFY syncFailedChanged)
    // The changes the server refused for good (or that ran out of retries): each shows on its
    // record and waits there, or in the sync log, to be sent again.
    Q_PROPERTY(qint64 refusedCount READ refusedCount NOTIFY syncFailedChanged)
    // A sign-in of this run has ended and no other has begun: the banner over every page
    // says so, in the active language, and leads to the login screen.
    Q_PROPERTY(bool signedOut READ signedOut NOTIFY signedOutChanged)
    Q_PROPERTY(QString signedOutNotice READ signedOutNotice NOTIFY languageChanged)
    // The progress of a long full pull, in the active language (ShellSyncProgress::view).
    Q_PROPERTY(QVariantMap syncProgress READ syncProgress NOTIFY syncProgressChanged)
    // The sync status row's text while a sync runs (ShellSyncProgress::runningText).
    Q_PROPERTY(QString syncRunningText READ syncRunningText NOTIFY syncProgressChanged)

public:
    // What a back action on the phone layout did.
    enum BackAnswer { WentToDashboard, ShowExitHint, Exit };
    Q_ENUM(BackAnswer)

    static constexpr qint64 exitHintMilliseconds = 2000;

    explicit MainShellState(QObject *parent = nullptr);
    MainShellState(AppScope &scope, QObject *parent);
    ~MainShellState() override;

    QString currentSidebarPath() const;
    int phoneTabIndex() const;
    QVariantList phoneTabs() const;
    qint64 pendingSyncCount() const { return m_pendingSyncCount; }
    qint64 pendingOrdersCount() const { return m_pendingOrdersCount; }
    QString pendingOrdersBadge() const { return badgeText(m_pendingOrdersCount); }
    QString databaseError() const;
    bool syncFailed() const;
    bool syncRunning() const;
    qint64 refusedCount() const { return m_givenUpCount; }
    bool signedOut() const;
    QString signedOutNotice() const;
    QVariantMap syncProgress() const;
    QString syncRunningText() const;

    static QString badgeText(qint64 count);

    // Opens a tab of the phone bar; an index outside 0 to 3 does nothing.
    Q_INVOKABLE void openTab(int index);
    // Away from the dashboard: back to it. On the dashboard: the exit hint, and a second
    // back within 2 s of it answers Exit.
    Q_INVOKABLE BackAnswer handleBack();
    // Ends the program (the answer to a second back within 2 s).
    Q_INVOKABLE void closeApplication();

    // The application's state as the platform reports it; turning active starts a full sync.
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    void locationChanged();
    void languageChanged();
    void pendingSyncCountChanged();
    void pendingOrdersCountChanged();
    void databaseErrorChanged();
    void syncFailedChanged();
    void signedOutChanged();
    void syncProgressChanged();
    // A small file beside the database could not be written (StorageNotices): said once, in
    // the active language, as it comes or when the shell first shows.
    void storageNotice(const QString &text);

private:
    void begin() override;
    void tellStorageNotices();

    std::unique_ptr<db::Watch<qint64>> m_pendingSync;
    std::unique_ptr<db::Watch<qint64>> m_pendingOrders;
    std::unique_ptr<db::Watch<qint64>> m_givenUp;
    qint64 m_pendingSyncCount = 0;
    qint64 m_pendingOrdersCount = 0;
    qint64 m_givenUpCount = 0;
    Qt::ApplicationState m_applicationState = Qt::ApplicationActive;
    std::optional<QDateTime> m_exitHintShownAt;
};
