#pragma once

#include "core/sync/sync_times.h"
#include "core/utils/ids.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

class AppDatabase;
class Clock;
class SyncedEntities;
class HttpClient;
class HttpError;
struct HttpResponse;
class Preferences;
class SyncStateController;
struct SyncedEntity;
class TimerSource;
enum class PullPhaseId : int;
namespace db {
class Connection;
}

// Server id → local row id of one table.
using ServerIdMap = QHash<QString, QString>;

// The server-id maps every pull of the service shares, one per table, by table name. A
// table's map stays where it is while others are added.
class ServerIdMaps
{
public:
    // The table's map; empty when no pull filled it.
    ServerIdMap of(std::string_view table) const
    {
        const auto found = m_maps.find(table);
        return found == m_maps.end() ? ServerIdMap() : found->second;
    }
    ServerIdMap &of(std::string_view table) { return m_maps[std::string(table)]; }

private:
    std::map<std::string, ServerIdMap, std::less<>> m_maps;
};

// The pull service: brings the server's rows into the local tables by running the pulls of
// the registered synced entities (synced_entity.h). A pull fills its table's server-id map
// at its start and adds the rows it inserts; later pulls turn the server's references into local ids through these
// maps, filling those they read when empty. The full pull empties them when it starts and when it ends (clearMaps()). A
// pull's rows go into the database one transaction per answer (per page for paged lists), so watchers rerun once per
// page and a failure writes nothing of that page. Two pulls of one service must not interleave: every run of pulls (the
// full pull, the pulls of a change notice, the deletions) holds the pulling guard while it runs.
class DataSyncService : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    // Holds the service's pulling flag until destroyed; move-only.
    class PullingGuard
    {
    public:
        explicit PullingGuard(DataSyncService &service);
        PullingGuard(PullingGuard &&other) noexcept;
        PullingGuard &operator=(PullingGuard &&) = delete;
        ~PullingGuard();

    private:
        QPointer<DataSyncService> m_service;
    };

    // Thrown at a run's next step once the service is closed; deliberately no
    // std::exception, so that no pull's own error handling goes on with the run.
    struct Closed
    {
    };

    DataSyncService(std::shared_ptr<HttpClient> client, AppDatabase &database, Preferences &preferences,
                    std::shared_ptr<Clock> clock, std::shared_ptr<TimerSource> timers,
                    std::shared_ptr<const SyncedEntities> entities, QObject *parent = nullptr);
    ~DataSyncService() override;

    // Told the outcome of each entity pull run by the orchestration.
    std::function<void(const QString &key, int count, std::optional<QString> error)> onPullLogged;
    // Told each entity pull the full pull or a change skips because this build has none.
    std::function<void(const QString &key)> onPullSkipped;
    // Given the profile answer.
    std::function<void(const Json &profile)> onProfile;
    // Given a list as received, before it is stored, by the pulls that hand theirs out
    // (received()), with the entity's name.
    std::function<void(const QString &entity, const QList<Json> &items)> onReceived;

    // How the full pull writes a list it holds no sync time for (the first sync, or one
    // resumed after the app stopped): its pages commit together every `rowsPerCommit` changed
    // rows (db::Connection::inBatch), and before its sync time moves; 0: each page commits
    // alone, as the pulls of changes always do. With `indexesAfterRows`, the batch's first page
    // of a list drops what the list leaves out (LeftOut: the indexes no pull reads by, the
    // search index) and the pull builds it after the list's last rows: built whole at once, an
    // index is written once, where every batch would write again the pages its rows scatter over.
    // With `idsInKeyOrder`, the rows a batched page inserts take ids in key order (rowIds).
    struct FirstSyncWrites
    {
        qint64 rowsPerCommit = 100'000;
        bool indexesAfterRows = true;
        bool idsInKeyOrder = true;
    };
    void setFirstSyncWrites(FirstSyncWrites writes) { m_firstSyncWrites = writes; }

    // Called when the container goes: the runs still under way stop at their next step
    // instead of touching the database and preferences that go with it.
    void close() { m_closed = true; }

    // None while a run holds the flag already.
    std::optional<PullingGuard> tryStartPulling();
    // Waits until no run holds the flag, then takes it.
    QCoro::Task<PullingGuard> startPulling();
    bool isPulling() const { return m_pulling; }

    const ServerIdMaps &maps() const { return m_maps; }
    ServerIdMaps &maps() { return m_maps; }
    void clearMaps();
    SyncTimes &syncTimes() { return m_times; }
    AppDatabase &database() { return m_db; }
    Clock &clock() const { return *m_clock; }

    // The full pull: the profile, then every entity pull phase by phase (pull_phases.h),
    // each outcome told to onPullLogged, progress published on `state`; its last
    // publication names the first pull that failed, if one did. False when a lost
    // connection ended it (published as the device offline) or a sign-in the server could
    // not renew (published as the failure); raises nothing. The caller holds the pulling guard.
    QCoro::Task<bool> syncAll(SyncStateController &state);
    // Hands the profile to onProfile; a failure is logged, never raised.
    QCoro::Task<> syncCurrentUserProfile();
    // The pulls that a change key names, in order, each outcome told to onPullLogged; their
    // errors reach the caller. An unknown key is logged and skipped.
    QCoro::Task<> syncEntityByName(QString key);
    // Removes the rows the server deleted since the last run, in one transaction; a failure
    // is logged, never raised, and leaves the position for the next run.
    QCoro::Task<> syncDeletions();

    // The pull of the entity named `name`, without a log entry; its errors reach the
    // caller. An entity without a pull does nothing.
    QCoro::Task<> pull(QString name);

    // The building blocks of the entities' pulls (pull_steps.h holds the rest).
    // GET on the service's client; throws Closed when the service closed meanwhile. Counts
    // the objects of the answer's list towards the running pull's log entry.
    QCoro::Task<HttpResponse> fetch(QString path, QList<QPair<QString, QString>> query = {});
    void throwIfClosed() const;
    // The changed rows at which the batch that a page of a list goes into commits
    // (pull::writePage): in the full pull, a list asked whole for the first time
    // (`firstListing`) is batched (FirstSyncWrites); 0: the page is a transaction of its own.
    qint64 pageBatchRows(bool firstListing);
    // What gives the ids of the rows a page of a list inserts: in key order (OrderedIds) when
    // the page goes into the first sync's batch (FirstSyncWrites::idsInKeyOrder), random
    // otherwise. It reads nothing of the service's but the ids' count, so a pool thread may
    // call it while the page waits on it.
    std::function<QString()> rowIds(bool firstListing);
    // What a batched page leaves out until its list is whole (FirstSyncWrites::indexesAfterRows):
    // dropped by the list's first page, its name's statements `builds` run in one transaction
    // after the list's rows. What one left out when the app stopped is built when the file opens.
    struct LeftOut
    {
        QString name;
        QStringList drops;
        QStringList builds;
    };
    // The indexes of `tables` no pull reads by (SchemaIndexes::afterFirstSync).
    QList<LeftOut> indexesOf(const QStringList &tables) const;
    // The statements that drop what of `leftOut` this pull has not dropped yet.
    QStringList leaveOut(const QList<LeftOut> &leftOut);
    // Commits the pages the batch holds, if any, and builds the indexes they left out; a pull
    // does so before its sync time moves.
    QCoro::Task<> commitPages();
    // The query of a list request: limit, the page as offset when given, updated_since.
    static QList<QPair<QString, QString>> listQuery(int limit, std::optional<int> page,
                                                    const std::optional<QString> &since);
    // Hands a list as received to its entity's `received` (synced_entity.h) and to onReceived.
    void received(const QString &entity, const QList<const Json *> &items) const;

Q_SIGNALS:
    // On the turn of the event loop after the flag came free.
    void pullingReleased();

private:
    // One phase of syncAll; the failure that ends the full pull (the connection lost, or
    // the sign-in not renewed), if one did. The first pull that failed otherwise is told in
    // `firstFailure`, unless it holds one already.
    QCoro::Task<std::optional<HttpError>> runPhase(PullPhaseId phase, std::optional<QString> &firstFailure);
    // Runs one entity pull and tells onPullLogged how it went; its error goes on.
    QCoro::Task<> withLog(const SyncedEntity &entity);
    void logPulled(const QString &key, const std::optional<QString> &error);
    void logSkipped(const QString &key);
    // Tells the full pull's state how far the running entity's lists are, after a page.
    void tellFetched(const Json &body, qsizetype pageItems, std::optional<qint64> limit);

    std::shared_ptr<HttpClient> m_client;
    AppDatabase &m_db;
    SyncTimes m_times;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<TimerSource> m_timers;
    std::shared_ptr<const SyncedEntities> m_entities;
    ServerIdMaps m_maps;
    bool m_pulling = false;
    bool m_closed = false;
    bool m_inFullPull = false;
    bool m_pagesInBatch = false; // pages were written into the batch since its last commit
    QList<LeftOut> m_leftOut;    // dropped by the batch, to build after its list's rows
    FirstSyncWrites m_firstSyncWrites;
    OrderedIds m_orderedIds;
    // The objects the lists of the running entity pull brought (every fetch adds its own).
    int m_pulledItems = 0;
    // While the full pull runs: where its pages' progress goes, the entity pulled and
    // whether a list has run past one page.
    QPointer<SyncStateController> m_fetchState;
    const SyncedEntity *m_pulledEntity = nullptr;
    bool m_manyPages = false;
};
