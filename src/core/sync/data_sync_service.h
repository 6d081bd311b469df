#pragma once

#include "core/sync/sync_times.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class AppDatabase;
class Clock;
class HttpClient;
struct HttpResponse;
class Preferences;
class SyncStateController;
class TimerSource;
namespace db {
class Connection;
}

// Server id → local row id of one table.
using ServerIdMap = QHash<QString, QString>;

// The nine maps every pull of the service shares (see DataSyncService).
struct ServerIdMaps
{
    ServerIdMap categories;
    ServerIdMap brands;
    ServerIdMap units;
    ServerIdMap contacts;
    ServerIdMap accounts;
    ServerIdMap products;
    ServerIdMap roles;
    ServerIdMap subscriptionTypes;
    ServerIdMap customerSubscriptions;
};

// The pull service: brings the server's rows into the local tables, one coroutine per
// entity. A pull fills its table's server-id map at its start and adds the rows it inserts;
// later pulls turn the server's references into local ids through these maps. Only
// clearMaps() empties them. A pull's rows go into the database one transaction per answer
// (per page for paged lists), so watchers rerun once per page and a failure writes nothing
// of that page. Two pulls of one service must not interleave: every run of pulls (the full
// pull, the pulls of a change notice, the deletions) holds the pulling guard while it runs.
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

    static constexpr int productPageSize = 200;

    DataSyncService(std::shared_ptr<HttpClient> client, AppDatabase &database, Preferences &preferences,
                    std::shared_ptr<Clock> clock, std::shared_ptr<TimerSource> timers, QObject *parent = nullptr);
    ~DataSyncService() override;

    // Told the outcome of each entity pull run by the orchestration.
    std::function<void(const QString &key, int count, std::optional<QString> error)> onPullLogged;
    // Told each entity pull the full pull or a change skips because this build has none.
    std::function<void(const QString &key)> onPullSkipped;
    // Given the profile answer.
    std::function<void(const Json &profile)> onProfile;
    // Given the currency list as received, before it is stored.
    std::function<void(const QList<Json> &currencies)> onCurrencies;

    // Called when the container goes: the runs still under way stop at their next step
    // instead of touching the database and preferences that go with it.
    void close() { m_closed = true; }

    // None while a run holds the flag already.
    std::optional<PullingGuard> tryStartPulling();
    // Waits until no run holds the flag, then takes it.
    QCoro::Task<PullingGuard> startPulling();
    bool isPulling() const { return m_pulling; }

    const ServerIdMaps &maps() const { return m_maps; }
    void clearMaps();
    SyncTimes &syncTimes() { return m_times; }

    // The full pull: the profile, then every entity pull phase by phase (entity_pulls.h),
    // each outcome told to onPullLogged, progress published on `state`; its last
    // publication names the first pull that failed, if one did. False when a lost
    // connection ended it; raises nothing. The caller holds the pulling guard.
    QCoro::Task<bool> syncAll(SyncStateController &state);
    // Hands the profile to onProfile; a failure is logged, never raised.
    QCoro::Task<> syncCurrentUserProfile();
    // The pulls that a change key names, in order, each outcome told to onPullLogged; their
    // errors reach the caller. An unknown key is logged and skipped.
    QCoro::Task<> syncEntityByName(QString key);
    // Removes the rows the server deleted since the last run, in one transaction; a failure
    // is logged, never raised, and leaves the position for the next run.
    QCoro::Task<> syncDeletions();

    // Request and database failures of these reach the caller, except where said.
    QCoro::Task<> syncRoles();
    QCoro::Task<> syncCurrencies();
    QCoro::Task<> syncBrands();
    QCoro::Task<> syncUnits();
    // Keeps the HTTP client's failures to itself (logged).
    QCoro::Task<> syncUnitConversions();
    QCoro::Task<> syncCategories();
    // Every top-level category's subcategories; one parent's failure is logged, never raised.
    QCoro::Task<> syncSubcategories();
    QCoro::Task<> syncProducts();
    // Categories, then, when they came through, their subcategories.
    QCoro::Task<> syncCategoryTree();

Q_SIGNALS:
    // On the turn of the event loop after the flag came free.
    void pullingReleased();

private:
    template <typename Tbl> struct RegisterPull;

    // One phase of syncAll; false when the connection was lost. The first pull that failed
    // otherwise is told in `firstFailure`, unless it holds one already.
    QCoro::Task<bool> runPhase(int phase, std::optional<QString> &firstFailure);
    // Runs one entity pull and tells onPullLogged how it went; its error goes on.
    QCoro::Task<> withLog(QString key, QCoro::Task<> (DataSyncService::*pull)());
    void logPulled(const QString &key, const std::optional<QString> &error);
    void logSkipped(const QString &key);

    // The common pull sequence: request, upsert in one transaction, prune on a complete
    // full list, sync time.
    template <typename Tbl> QCoro::Task<> pullRegister(RegisterPull<Tbl> pull);
    QCoro::Task<> syncSubcategoriesForParent(QString parentServerId, QString parentLocalId);
    // Those of `candidates` (pull::originCandidates) that name a row of `table` without a
    // server id.
    template <typename Tbl> QCoro::Task<QSet<QString>> findOrigins(const Tbl &table, QStringList candidates);
    // Fills `map` from the table when `always` or when it is empty.
    template <typename Tbl> QCoro::Task<> fillMap(const Tbl &table, ServerIdMap &map, bool always);
    // What a product pull has read so far: the text form of every listed id, and the
    // items it could not store.
    struct ProductPullRun;
    // Writes one page of products in one transaction; adds to `run`.
    QCoro::Task<> writeProductPage(QList<const Json *> items, ProductPullRun &run);

    // GET on the service's client; throws Closed when the service closed meanwhile.
    QCoro::Task<HttpResponse> fetch(QString path, QList<QPair<QString, QString>> query = {});
    void throwIfClosed() const;

    QList<QPair<QString, QString>> listQuery(int limit, std::optional<int> page,
                                             const std::optional<QString> &since) const;

    std::shared_ptr<HttpClient> m_client;
    AppDatabase &m_db;
    SyncTimes m_times;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<TimerSource> m_timers;
    ServerIdMaps m_maps;
    bool m_pulling = false;
    bool m_closed = false;
    // The objects the lists of the running entity pull brought (every fetch adds its own).
    int m_pulledItems = 0;
};
