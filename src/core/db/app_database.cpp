#include "core/db/app_database.h"

#include "core/db/database_worker.h"
#include "core/db/ledger_day_sums.h"
#include "core/db/product_search.h"
#include "core/db/schema_indexes.h"
#include "core/db/schema_upgrade.h"
#include "core/db/trigram_index.h"
#include "core/db/waiting_effects.h"
#include "core/manifest/feature_manifest.h"

#include <QDir>

namespace {

// A failure that says the file itself is damaged (a page a statement needed was missing or
// garbled), found after an opening that went through.
bool isDamagedFile(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::SqliteException &failure) {
        return failure.code() == SQLITE_CORRUPT || failure.code() == SQLITE_NOTADB;
    } catch (...) {
        return false;
    }
}

} // namespace

AppDatabase::AppDatabase(db::ConnectionOptions connection, const FeatureManifests &manifests, QObject *parent) :
    QObject(parent),
    m_options(std::move(connection)),
    m_manifests(manifests)
{
}

int AppDatabase::schemaVersion(const FeatureManifests &manifests)
{
    return SchemaUpgrade::lastVersion(manifests);
}

AppDatabase::~AppDatabase()
{
    m_closed = true;
    // Jobs not yet begun are dropped; their callers, and the caller of a job whose result
    // had not been handed back yet, are told the database is closed.
    if (m_worker)
        m_worker->abandon();
    m_worker.reset();
    // A resumed caller may issue another job; it is told the same before this goes.
    while (!m_deliveries.isEmpty()) {
        const QMap<quint64, Delivery> waiting = std::exchange(m_deliveries, {});
        for (const Delivery &delivery : waiting) {
            if (!delivery.hasContext || delivery.context)
                delivery.deliver(std::make_exception_ptr(db::DatabaseClosedException()));
        }
    }
    for (db::QueryWatch *watch : std::as_const(m_watches))
        watch->m_database = nullptr;
}

#define LEDROVA_DB_ACCESSOR(accessor, TableClass)   \
    const TableClass &AppDatabase::accessor() const \
    {                                               \
        return TableClass::instance();              \
    }
LEDROVA_APP_DATABASE_TABLES(LEDROVA_DB_ACCESSOR)
#undef LEDROVA_DB_ACCESSOR

// Core's tables (LEDROVA_APP_DATABASE_TABLES), then those the features' manifests declare.
QList<const db::TableBase *> AppDatabase::allSchemaEntities(const FeatureManifests &manifests)
{
#define LEDROVA_DB_ENTITY(accessor, TableClass) &TableClass::instance(),
    QList<const db::TableBase *> tables{LEDROVA_APP_DATABASE_TABLES(LEDROVA_DB_ENTITY)};
#undef LEDROVA_DB_ENTITY
    for (const db::TableBase *table : manifests.every(&FeatureManifest::tables))
        tables.append(table);
    return tables;
}

db::MigrationStrategy AppDatabase::migration(const FeatureManifests &manifests)
{
    db::MigrationStrategy strategy;
    strategy.schemaVersion = schemaVersion(manifests);
    strategy.onCreate = [&manifests](db::Connection &connection) {
        for (const db::TableBase *table : allSchemaEntities(manifests))
            connection.rawStatement(table->createTableStatement());
        for (const QString &statement : ledgerdaysums::triggerStatements() + ledgerdaysums::blockTriggerStatements())
            connection.rawStatement(statement);
        for (const QString &statement : productsearch::index().createStatements())
            connection.rawStatement(statement);
        for (const QString &statement : waitingeffects::createStatements())
            connection.rawStatement(statement);
        for (const QString &statement : shiftdocuments::triggerStatements())
            connection.rawStatement(statement);
    };
    strategy.onUpgrade = [&manifests](db::Connection &connection, int from, int) {
        SchemaUpgrade::run(connection, from, manifests);
    };
    // What a first sync left out to build after its rows, when the app stopped before it was
    // built (DataSyncService::FirstSyncWrites), is built before anything reads by it.
    strategy.afterVersionCheck = [&manifests](db::Connection &connection) {
        productsearch::index().ensureBuilt(connection);
        SchemaIndexes::ensure(connection, manifests);
    };
    strategy.beforeCommit = &waitingeffects::beforeCommit;
    return strategy;
}

void AppDatabase::post(std::function<void(db::Connection &)> work, QObject *context,
                       std::function<void(std::exception_ptr)> deliver)
{
    const quint64 job = ++m_lastJob;
    m_deliveries.insert(job, Delivery{QPointer<QObject>(context), context != nullptr, std::move(deliver)});
    if (m_closed) {
        // Delivered later, like every result: the caller may be suspending right now.
        QMetaObject::invokeMethod(
            this, [this, job] { finishJob(job, {}, std::make_exception_ptr(db::DatabaseClosedException()), false); },
            Qt::QueuedConnection);
        return;
    }
    if (!m_worker)
        m_worker =
            std::make_unique<db::DatabaseWorker>(std::make_unique<db::Connection>(m_options, migration(m_manifests)));
    // The job holds values only; `receiver` is the target of the queued hand-back and is
    // never used on the worker (the destructor waits for the worker before it goes).
    AppDatabase *const receiver = this;
    m_worker->post([receiver, job, work = std::move(work)](db::Connection &connection) {
        std::exception_ptr error;
        try {
            connection.ensureOpen();
            connection.runJob(work);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            receiver,
            [receiver, job, outcome = connection.takeOutcome(), error, openFailed = connection.openFailed()]() mutable {
                receiver->finishJob(job, std::move(outcome), error, openFailed);
            },
            Qt::QueuedConnection);
    });
}

void AppDatabase::finishJob(quint64 job, db::Connection::Outcome outcome, std::exception_ptr error, bool openFailed)
{
    if (error && !m_openFailure && (openFailed || isDamagedFile(error)))
        keepOpenFailure(error);
    publish(std::move(outcome));
    const Delivery delivery = m_deliveries.take(job);
    if (delivery.deliver && (!delivery.hasContext || delivery.context))
        delivery.deliver(error);
}

void AppDatabase::keepOpenFailure(std::exception_ptr error)
{
    QString reason;
    try {
        std::rethrow_exception(error);
    } catch (const db::UnusableFileException &failure) {
        m_openFailure.emplace(failure.reasonEn(), failure.reasonAr());
        Q_EMIT openFailed();
        return;
    } catch (const db::SqliteException &failure) {
        reason = failure.sqliteMessage();
    } catch (const std::exception &failure) {
        reason = QString::fromUtf8(failure.what());
    } catch (...) {
        reason = QStringLiteral("unknown error");
    }
    m_openFailure.emplace(reason);
    Q_EMIT openFailed();
}

void AppDatabase::publish(db::Connection::Outcome outcome)
{
    for (const auto &hook : std::as_const(outcome.hooks))
        hook();
    if (outcome.writtenTables.isEmpty() && outcome.writtenRows.isEmpty())
        return;
    for (const QString &table : std::as_const(outcome.writtenTables))
        ++m_writes[table];
    for (auto rows = outcome.writtenRows.cbegin(); rows != outcome.writtenRows.cend(); ++rows) {
        if (!outcome.writtenTables.contains(rows.key()))
            ++m_writes[rows.key()];
    }
    bool any = false;
    for (db::QueryWatch *watch : std::as_const(m_watches)) {
        if (watch->tables().intersects(outcome.writtenTables)) {
            watch->invalidate();
            any = true;
            continue;
        }
        for (auto rows = outcome.writtenRows.cbegin(); rows != outcome.writtenRows.cend(); ++rows) {
            if (watch->tables().contains(rows.key())) {
                watch->invalidateRows(rows.key(), rows.value());
                any = true;
            }
        }
    }
    if (any && !m_rerunScheduled) {
        m_rerunScheduled = true;
        QMetaObject::invokeMethod(this, &AppDatabase::rerunStaleWatches, Qt::QueuedConnection);
    }
}

quint64 AppDatabase::writesTo(const QStringList &tables) const
{
    quint64 writes = 0;
    for (const QString &table : tables)
        writes += m_writes.value(table);
    return writes;
}

void AppDatabase::rerunStaleWatches()
{
    m_rerunScheduled = false;
    // A copy: a listener may drop its watch while this runs.
    const QList<db::QueryWatch *> watches = m_watches;
    for (db::QueryWatch *watch : watches) {
        if (m_watches.contains(watch) && watch->isStale() && watch->hasListeners())
            watch->refresh();
    }
}

void AppDatabase::addWatch(db::QueryWatch *watch)
{
    m_watches.append(watch);
}

void AppDatabase::removeWatch(db::QueryWatch *watch)
{
    m_watches.removeOne(watch);
}

QCoro::Task<> AppDatabase::close()
{
    if (m_closed)
        co_return;
    if (m_worker) {
        // Waits for the jobs issued before; the worker is idle afterwards. A failed opening
        // fails this job too, and must not keep the database from closing.
        try {
            co_await run([](db::Connection &) {});
        } catch (const db::DatabaseException &) {
        }
    }
    m_closed = true;
    stopWorker();
}

void AppDatabase::stopWorker()
{
    if (m_worker) {
        m_worker->stop();
        m_worker.reset();
    }
}

db::ConnectionOptions openConnection(const QString &documentsDir)
{
    return {[documentsDir]() -> QString {
        if (documentsDir.isEmpty())
            throw db::SqliteException(SQLITE_CANTOPEN, SQLITE_CANTOPEN,
                                      QStringLiteral("no documents folder for the database file"), QString());
        return QDir(documentsDir).filePath(AppDatabase::fileName);
    }};
}
