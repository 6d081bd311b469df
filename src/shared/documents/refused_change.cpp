#include "shared/documents/refused_change.h"

#include "core/db/database.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"
#include "shared/documents/document_rows.h"

RefusedChange::RefusedChange(QObject *parent) : QObject(parent) { }

RefusedChange::~RefusedChange() = default;

void RefusedChange::setEntityType(const QString &type)
{
    if (type == m_entityType)
        return;
    m_entityType = type;
    Q_EMIT recordChanged();
    follow();
}

void RefusedChange::setRecordId(const QString &id)
{
    if (id == m_recordId)
        return;
    m_recordId = id;
    Q_EMIT recordChanged();
    follow();
}

QString RefusedChange::message() const
{
    return m_row ? documentrows::refusalOf(
               {{QStringLiteral("syncRefusal"), m_row->error}, {QStringLiteral("syncRefusalRow"), m_row->row}})
                 : QString();
}

void RefusedChange::follow()
{
    m_watch.reset();
    const bool had = m_row.has_value();
    m_row.reset();
    if (had)
        Q_EMIT messageChanged();
    if (m_recordId.isEmpty())
        return;
    m_watch = AppScope::instance().appDatabase().watch(
        {SyncQueueTable::instance().tableName()}, [type = m_entityType, id = m_recordId](db::Connection &connection) {
            return SyncQueueDao::refusedChange(connection, type, id);
        });
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] {
        if (m_watch->value() == m_row)
            return;
        m_row = m_watch->value();
        Q_EMIT messageChanged();
    });
}

void RefusedChange::sendAgain()
{
    if (!m_row)
        return;
    const SyncedEntity *entity = AppScope::instance().syncedEntities().entities()->find(m_row->entityType);
    const std::string_view table = entity ? entity->writeBack.table : std::string_view();
    sendAgain(m_row->row, QString::fromLatin1(table.data(), qsizetype(table.size())), m_recordId);
}

QCoro::Task<> RefusedChange::sendAgain(qint64 row, QString table, QString recordId)
{
    QCoro::Task<> retrying =
        AppScope::instance().syncQueueDao().retryRefused(row, std::move(table), std::move(recordId));
    co_await std::move(retrying);
    QCoro::Task<> pushing = AppScope::instance().syncEngine().pushPending();
    co_await std::move(pushing);
}
