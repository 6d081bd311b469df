#pragma once

// The database object without the table declarations: a file that uses one table includes
// this and that table's header ("core/db/tables/products_table.h"); "core/db/app_database.h"
// gives the object with every table.
#include "core/db/connection.h"
#include "core/db/database_errors.h"
#include "core/db/query_watch.h"
#include "core/db/statements.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>

class FeatureManifests;

namespace db {
class DatabaseWorker;
}

// Every table of the file, in the order a new file creates them: accessor and table class.
#define LEDROVA_APP_DATABASE_TABLES(TABLE)                     \
    TABLE(products, ProductsTable)                             \
    TABLE(categories, CategoriesTable)                         \
    TABLE(contacts, ContactsTable)                             \
    TABLE(accounts, AccountsTable)                             \
    TABLE(orders, OrdersTable)                                 \
    TABLE(orderItems, OrderItemsTable)                         \
    TABLE(vouchers, VouchersTable)                             \
    TABLE(voucherItems, VoucherItemsTable)                     \
    TABLE(syncQueue, SyncQueueTable)                           \
    TABLE(brands, BrandsTable)                                 \
    TABLE(units, UnitsTable)                                   \
    TABLE(unitConversions, UnitConversionsTable)               \
    TABLE(purchaseOrders, PurchaseOrdersTable)                 \
    TABLE(purchaseOrderItems, PurchaseOrderItemsTable)         \
    TABLE(stockTakes, StockTakesTable)                         \
    TABLE(stockTakeItems, StockTakeItemsTable)                 \
    TABLE(employeeSalaries, EmployeeSalariesTable)             \
    TABLE(attendances, AttendancesTable)                       \
    TABLE(payrolls, PayrollsTable)                             \
    TABLE(payrollItems, PayrollItemsTable)                     \
    TABLE(fixedAssets, FixedAssetsTable)                       \
    TABLE(salesReturns, SalesReturnsTable)                     \
    TABLE(salesReturnItems, SalesReturnItemsTable)             \
    TABLE(purchaseReturns, PurchaseReturnsTable)               \
    TABLE(purchaseReturnItems, PurchaseReturnItemsTable)       \
    TABLE(adminRoles, AdminRolesTable)                         \
    TABLE(subscriptionTypes, SubscriptionTypesTable)           \
    TABLE(customerSubscriptions, CustomerSubscriptionsTable)   \
    TABLE(subscriptionInvoices, SubscriptionInvoicesTable)     \
    TABLE(currencies, CurrenciesTable)                         \
    TABLE(syncArchive, SyncArchiveTable)                       \
    TABLE(goodsReceivedNotes, GoodsReceivedNotesTable)         \
    TABLE(goodsReceivedNoteItems, GoodsReceivedNoteItemsTable) \
    TABLE(ledgerDaySums, LedgerDaySumsTable)                   \
    TABLE(ledgerBlockSums, LedgerBlockSumsTable)               \
    TABLE(syncHeldRows, SyncHeldRowsTable)                     \
    TABLE(syncEffects, SyncEffectsTable)                       \
    TABLE(contactHistory, ContactHistoryTable)                 \
    TABLE(shifts, ShiftsTable)                                 \
    TABLE(shiftCashMoves, ShiftCashMovesTable)                 \
    TABLE(shiftDocuments, ShiftDocumentsTable)                 \
    TABLE(syncServerFigures, SyncServerFiguresTable)

#define LEDROVA_DB_FORWARD_TABLE(accessor, TableClass) class TableClass;
LEDROVA_APP_DATABASE_TABLES(LEDROVA_DB_FORWARD_TABLE)
#undef LEDROVA_DB_FORWARD_TABLE

// The one database object: the file "ledrova_pos.db", reached through a background worker
// that owns the only SQLite connection. Every operation is a job run there, one at a time
// in the order issued, and is awaited by the caller. The file is opened by the first job.
class AppDatabase : public QObject, public db::QueryApi<AppDatabase>
{
    Q_OBJECT

public:
    static inline const QString fileName = QStringLiteral("ledrova_pos.db");

    // `manifests` (the features' tables, upgrade steps and numbered documents) outlives it.
    AppDatabase(db::ConnectionOptions connection, const FeatureManifests &manifests, QObject *parent = nullptr);
    ~AppDatabase() override;

    // What the features declared of the schema, as the composition handed it over.
    const FeatureManifests &manifests() const { return m_manifests; }
    // The version a file is brought to: the last of core's upgrade steps and the features'.
    static int schemaVersion(const FeatureManifests &manifests);

    // The table classes, the same object every time; using one needs its table header.
#define LEDROVA_DB_ACCESSOR(accessor, TableClass) const TableClass &accessor() const;
    LEDROVA_APP_DATABASE_TABLES(LEDROVA_DB_ACCESSOR)
#undef LEDROVA_DB_ACCESSOR

    // Every table class, in creation order: core's, then those the manifests declare.
    static QList<const db::TableBase *> allSchemaEntities(const FeatureManifests &manifests);
    // Creation of a new file and the upgrade of an older one.
    static db::MigrationStrategy migration(const FeatureManifests &manifests);

    // Runs `work(connection)` as one job on the worker and gives its result.
    template <typename F, typename R = std::invoke_result_t<F &, db::Connection &>> QCoro::Task<R> run(F work);

    // One job: BEGIN, body(connection), COMMIT, or ROLLBACK and the body's exception rethrown
    // to the caller unchanged. Watchers of the written tables are told after the commit.
    template <typename F, typename R = std::invoke_result_t<F &, db::Connection &>> QCoro::Task<R> transaction(F body)
    {
        return run(
            [body = std::move(body)](db::Connection &connection) mutable -> R { return connection.transaction(body); });
    }

    // One job of a batch (db::Connection::inBatch): the body's writes commit with the batch's
    // other jobs, once it holds `rowsPerCommit` changed rows or at endBatch().
    template <typename F, typename R = std::invoke_result_t<F &, db::Connection &>>
    QCoro::Task<R> inBatch(qint64 rowsPerCommit, F body)
    {
        return run([rowsPerCommit, body = std::move(body)](db::Connection &connection) mutable -> R {
            return connection.inBatch(rowsPerCommit, body);
        });
    }
    // Commits what the open batch holds; fails when its pages were lost.
    QCoro::Task<> endBatch()
    {
        return run([](db::Connection &connection) { connection.endBatch(); });
    }

    // A query that runs now and again after each commit that writes one of `tables`.
    template <typename F, typename T = std::invoke_result_t<F &, db::Connection &>>
    std::unique_ptr<db::Watch<T>> watch(QSet<QString> tables, F query)
    {
        auto watch = std::make_unique<db::Watch<T>>(*this, std::move(tables), std::move(query));
        watch->refresh();
        return watch;
    }

    // Lets the jobs already issued finish, then closes the connection; every later
    // statement fails with DatabaseClosedException.
    QCoro::Task<> close();
    bool isClosed() const
    {
        return m_closed;
    }

    // Why the file could not be opened or upgraded, once a job found it so; none before the
    // first job and while it opens fine. Every later job fails as well; the file is left
    // as it was.
    const std::optional<db::DatabaseOpenException> &openFailure() const
    {
        return m_openFailure;
    }

    // Runs `work` on the worker; `deliver` runs on this object's thread afterwards (with the
    // job's failure, if any), unless `context` is given and has been destroyed by then. When
    // this object is destroyed first, the jobs not yet run are dropped and every `deliver`
    // still waiting gets DatabaseClosedException at once.
    void post(std::function<void(db::Connection &)> work, QObject *context,
              std::function<void(std::exception_ptr)> deliver);

    // How many committed jobs have written one of `tables` so far, as known on this object's
    // thread: a job's writes count before any later job's caller resumes. A read made of
    // several jobs compares it between them to see that nothing it reads changed meanwhile.
    quint64 writesTo(const QStringList &tables) const;

Q_SIGNALS:
    // Once, when a job finds that the file cannot be opened.
    void openFailed();

private:
    friend class db::QueryWatch;

    // A job's caller, waiting on this object's thread.
    struct Delivery
    {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void(std::exception_ptr)> deliver;
    };

    void addWatch(db::QueryWatch *watch);
    void removeWatch(db::QueryWatch *watch);
    void finishJob(quint64 job, db::Connection::Outcome outcome, std::exception_ptr error, bool openFailed);
    void keepOpenFailure(std::exception_ptr error);
    void publish(db::Connection::Outcome outcome);
    void rerunStaleWatches();
    void stopWorker();

    db::ConnectionOptions m_options;
    const FeatureManifests &m_manifests;
    std::unique_ptr<db::DatabaseWorker> m_worker;
    bool m_closed = false;
    std::optional<db::DatabaseOpenException> m_openFailure;
    QList<db::QueryWatch *> m_watches;
    bool m_rerunScheduled = false;
    QMap<quint64, Delivery> m_deliveries; // by job, in the order issued
    quint64 m_lastJob = 0;
    QHash<QString, quint64> m_writes; // by table
};

// Opens nothing: the file "ledrova_pos.db" in `documentsDir` is found and opened by the first
// statement. An empty folder fails that first statement.
db::ConnectionOptions openConnection(const QString &documentsDir);

namespace db::detail {

template <typename R> struct JobResult
{
    std::optional<R> value;
    std::exception_ptr error;
    void take(std::function<R(Connection &)> &work, Connection &connection) { value.emplace(work(connection)); }
    R get() { return std::move(*value); }
};

template <> struct JobResult<void>
{
    std::exception_ptr error;
    void take(std::function<void(Connection &)> &work, Connection &connection) { work(connection); }
    void get() { }
};

// Awaits one job: posts it when the caller suspends and resumes the caller on the database
// object's thread once it has run.
template <typename R> class JobAwaiter
{
public:
    JobAwaiter(AppDatabase &database, std::function<R(Connection &)> work) :
        m_database(&database),
        m_work(std::move(work)),
        m_result(std::make_shared<JobResult<R>>())
    {
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> caller)
    {
        m_database->post([work = std::move(m_work),
                          result = m_result](Connection &connection) mutable { result->take(work, connection); },
                         nullptr,
                         [result = m_result, caller](std::exception_ptr error) {
                             result->error = error;
                             caller.resume();
                         });
    }
    R await_resume()
    {
        if (m_result->error)
            std::rethrow_exception(m_result->error);
        return m_result->get();
    }

private:
    AppDatabase *m_database;
    std::function<R(Connection &)> m_work;
    std::shared_ptr<JobResult<R>> m_result;
};

} // namespace db::detail

template <typename F, typename R> QCoro::Task<R> AppDatabase::run(F work)
{
    if (m_closed)
        throw db::DatabaseClosedException();
    co_return co_await db::detail::JobAwaiter<R>(*this, std::function<R(db::Connection &)>(std::move(work)));
}
