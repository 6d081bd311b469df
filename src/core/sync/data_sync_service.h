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
class Preferences;
namespace db {
class Connection;
}

// Server id → local row id of one table.
using ServerIdMap = QHash<QString, QString>;

// The nine maps every pull of the service shares (see DataSyncService).
struct ServerIdMaps {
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
// of that page. Two pulls of one service must not interleave: the orchestration holds the
// pulling guard for the length of its run.
class DataSyncService : public QObject {
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    // Holds the service's pulling flag until destroyed; move-only.
    class PullingGuard {
    public:
        explicit PullingGuard(DataSyncService &service);
        PullingGuard(PullingGuard &&other) noexcept;
        PullingGuard &operator=(PullingGuard &&) = delete;
        ~PullingGuard();

    private:
        QPointer<DataSyncService> m_service;
    };

    static constexpr int productPageSize = 200;

    DataSyncService(std::shared_ptr<HttpClient> client, AppDatabase &database, Preferences &preferences,
        std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~DataSyncService() override;

    // Told the outcome of each entity pull run by the orchestration.
    std::function<void(const QString &key, int count, std::optional<QString> error)> onPullLogged;
    // Given the profile answer.
    std::function<void(const Json &profile)> onProfile;
    // Given the currency list as received, before it is stored.
    std::function<void(const QList<Json> &currencies)> onCurrencies;

    // None while a run holds the flag already.
    std::optional<PullingGuard> tryStartPulling();
    bool isPulling() const { return m_pulling; }

    const ServerIdMaps &maps() const { return m_maps; }
    void clearMaps();
    SyncTimes &syncTimes() { return m_times; }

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

private:
    template <typename Tbl> struct RegisterPull;

    // The common pull sequence: request, upsert in one transaction, prune on a complete
    // full list, sync time.
    template <typename Tbl> QCoro::Task<> pullRegister(RegisterPull<Tbl> pull);
    QCoro::Task<> syncSubcategoriesForParent(QString parentServerId, QString parentLocalId);
    // Fills `map` from the table when `always` or when it is empty.
    template <typename Tbl> QCoro::Task<> fillMap(const Tbl &table, ServerIdMap &map, bool always);
    // Writes one page of products in one transaction; gives how many items it listed.
    QCoro::Task<> writeProductPage(QList<const Json *> items, QSet<QString> &listed);

    QList<QPair<QString, QString>> listQuery(
        int limit, std::optional<int> page, const std::optional<QString> &since) const;

    std::shared_ptr<HttpClient> m_client;
    AppDatabase &m_db;
    SyncTimes m_times;
    std::shared_ptr<Clock> m_clock;
    ServerIdMaps m_maps;
    bool m_pulling = false;
};
