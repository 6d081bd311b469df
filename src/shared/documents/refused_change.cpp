/*
 * Follows the one change of a record that the server refused for good, and lets a screen send it
 * again or withdraw it. Setting the type or id restarts a watch on the sync queue; the row it
 * delivers backs the message and decides whether withdrawing is possible. A withdrawal runs as a
 * coroutine: it undoes the change locally in a way chosen by the operation and the record's type,
 * starts a full sync when that succeeded, and reports the outcome if the object still exists. The
 * busy flag keeps a second withdrawal from starting meanwhile.
 */
#include "shared/documents/refused_change.h"

#include "core/db/database.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_times.h"
#include "core/sync/synced_entity.h"
#include "core/utils/error_message.h"
#include "shared/documents/document_rows.h"

RefusedChange::RefusedChange(QObject *parent, AppScope *scope) : QObject(parent), m_scope(this, scope) { }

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
    // Builds the two fields that refusalOf() reads from a document header, so the message is
    // extracted here just as it is for a header read from the database.
    return m_row ? documentrows::refusalOf(
               {{QStringLiteral("syncRefusal"), m_row->error}, {QStringLiteral("syncRefusalRow"), m_row->row}})
                 : QString();
}

void RefusedChange::follow()
{
    // The old watch goes before the row is cleared, so that a result for the previous record is
    // not taken for the new one. The signal is sent just when a message was showing.
    m_watch.reset();
    const bool had = m_row.has_value();
    m_row.reset();
    if (had)
        Q_EMIT messageChanged();
    if (m_recordId.isEmpty())
        return;
    // Type and id are copied into the query, which therefore holds no pointer to this object and
    // keeps asking for the record it was made for.
    m_watch = m_scope->appDatabase().watch({SyncQueueTable::instance().tableName()},
                                           [type = m_entityType, id = m_recordId](db::Connection &connection) {
                                               return SyncQueueDao::refusedChange(connection, type, id);
                                           });
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] {
        // The queue also changes for other records; an equal result is dropped so that the message
        // is not announced again.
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
    AppScope &scope = m_scope.get();
    const SyncedEntity *entity = scope.syncedEntities().entities()->find(m_row->entityType);
    const std::string_view table = entity ? entity->writeBack.table : std::string_view();
    // Copied before sending: the retry works on the queue this object watches, and an update may
    // replace or clear m_row.
    const bool removal = m_row->removal;
    sendAgain(scope, m_row->row, QString::fromLatin1(table.data(), qsizetype(table.size())), m_recordId);
    if (removal)
        Q_EMIT takenOffAgain(sentAgainText(scope.locale()));
}

QString RefusedChange::sentAgainText(const LocaleNotifier &locale)
{
    return BilingualText{QStringLiteral("Deletion sent again"), QStringLiteral("أُعيد إرسال الحذف")}.active(locale);
}

// Works from its arguments alone and touches no member, so it can finish after the object is gone.
// The push waits for the retry, and a retry that throws skips it.
QCoro::Task<> RefusedChange::sendAgain(AppScope &scope, qint64 row, QString table, QString recordId)
{
    QCoro::Task<> retrying = scope.syncQueueDao().retryRefused(row, std::move(table), std::move(recordId));
    co_await std::move(retrying);
    QCoro::Task<> pushing = scope.syncEngine().pushPending();
    co_await std::move(pushing);
}

bool RefusedChange::withdrawable() const
{
    if (!m_row)
        return false;
    // A refused update or deletion can be withdrawn whatever its type. A refused creation needs a
    // registered entity that supports undoing it, or a document kind of that name.
    if (m_row->operation != SyncQueueDao::createOperation)
        return true;
    const SyncedEntity *entity = m_scope->syncedEntities().entities()->find(m_row->entityType);
    return (entity && (entity->withdrawsCreation || entity->takesBack))
        || m_scope->documents().find(m_row->entityType) != nullptr;
}

void RefusedChange::withdraw()
{
    // The task is not kept: the coroutine runs on by itself, and its outcome arrives through the
    // signals.
    withdrawTask();
}

QCoro::Task<> RefusedChange::withdrawTask()
{
    // withdrawable() is false without a row, which is what makes the dereference of m_row below
    // valid.
    if (m_busy || !withdrawable())
        co_return;
    // The row and id are copied before the first wait, during which the watch may replace m_row or
    // the screen may set another record.
    const SyncQueueDao::Refused refused = *m_row;
    const QString recordId = m_recordId;
    // The container outlives the screen: kept for after a wait that this object may not see.
    AppScope &scope = m_scope.get();
    const SyncedEntity *entity = scope.syncedEntities().entities()->find(refused.entityType);
    const std::string_view written = entity ? entity->writeBack.table : std::string_view();
    const QString table = QString::fromLatin1(written.data(), qsizetype(written.size()));
    const std::shared_ptr<const DocumentKind> kind = scope.documents().find(refused.entityType);
    // Turns null when the object is destroyed during a wait; members are used after the waits only
    // once it has been checked.
    const QPointer<RefusedChange> self(this);
    setBusy(true);
    std::optional<QString> failure;
    bool takenOff = false;
    QStringList pulled{table};
    try {
        // A kind with tables of its own takes its document back; one without (a purchase
        // invoice, booked in vouchers) is withdrawn as any other record.
        if (kind && !kind->tables.header.empty()) {
            QCoro::Task<DocumentWriter::Withdrawal> withdrawing =
                scope.documents().writer(kind->name).withdrawRefused(recordId);
            // The writer decides whether the document went or stayed; just the first case leads to
            // removed() at the end.
            takenOff = co_await std::move(withdrawing) == DocumentWriter::Withdrawal::Removed;
            for (const std::string_view moved : kind->takesBackIn)
                pulled.append(QString::fromLatin1(moved.data(), qsizetype(moved.size())));
        } else {
            // withdrawable(): a creation only of a register's record, which goes, or of a
            // record with no row of its own. A record the server no longer holds goes too:
            // no pull would bring a copy in its place.
            takenOff = refused.operation == SyncQueueDao::createOperation || (refused.gone && !table.isEmpty());
            if (entity) {
                for (const std::string_view moved : entity->takesBackIn)
                    pulled.append(QString::fromLatin1(moved.data(), qsizetype(moved.size())));
            }
            QCoro::Task<> withdrawing = scope.appDatabase().transaction(
                [row = refused.row, table, recordId, takenOff,
                 takesBack = entity ? entity->takesBack : SyncedEntity::TakeBack(),
                 parentColumn = entity ? entity->parentColumn : std::string_view()](db::Connection &connection) {
                    // Read first: the row goes to the archive before what follows it is taken back.
                    const QString payload = SyncQueueDao::payloadOf(connection, row);
                    // A refused creation with no table takes the first branch, and one with a
                    // table the second. An update refused because the record is gone also takes
                    // the second, while an update of a record the server still holds goes back to
                    // the server's copy.
                    if (takenOff && table.isEmpty())
                        SyncQueueDao::withdrawRefusedCreate(connection, recordId, row);
                    else if (takenOff)
                        SyncQueueDao::takeBackRefusedCreate(connection, row, table, recordId, parentColumn);
                    else
                        SyncQueueDao::withdrawToServerCopy(connection, row, table, recordId);
                    // Runs in the same transaction as the withdrawal, so that a failure here
                    // undoes both. An entity without this hook holds an empty function, which is
                    // skipped.
                    if (takesBack)
                        takesBack(connection, recordId, payload);
                });
            co_await std::move(withdrawing);
        }
    } catch (const std::exception &error) {
        // Kept as text and reported further down, so that the busy flag is reset on failure too.
        failure = errorMessage(error, scope.locale().activeLanguage());
    }
    // Comes before the check of self: the sync is needed even when the screen was closed during
    // the wait, and it uses nothing but the container.
    if (!failure)
        pullWhole(scope, pulled);
    if (!self)
        co_return;
    setBusy(false);
    if (failure) {
        Q_EMIT done(*failure, true);
        co_return;
    }
    Q_EMIT done(withdrawnText(scope.locale(), takenOff, refused.removal, refused.gone), false);
    // Checked once more, since a slot connected to done() may have deleted this object.
    if (takenOff && self)
        Q_EMIT removed();
}

QString RefusedChange::withdrawnText(const LocaleNotifier &locale, bool removed, bool removal, bool gone)
{
    // The order of the tests matters: an update of a record gone from the server is both removed
    // and gone, and the next test alone would claim that the server never received it. A refused
    // deletion of a record still held there falls through to the third text.
    if (removed && gone)
        return BilingualText{QStringLiteral("Withdrawn: the record was deleted on the server, and it is removed from "
                                            "this device"),
                             QStringLiteral("سُحب: حُذف السجل على الخادم، وأُزيل من هذا الجهاز")}
            .active(locale);
    if (removed)
        return BilingualText{QStringLiteral("Withdrawn: the server never received it, and it is taken back on this "
                                            "device"),
                             QStringLiteral("سُحب: لم يتسلّمه الخادم، وأُلغي على هذا الجهاز")}
            .active(locale);
    if (removal)
        return BilingualText{QStringLiteral("Deletion withdrawn: it stays as the server holds it"),
                             QStringLiteral("سُحب الحذف: يبقى كما هو لدى الخادم")}
            .active(locale);
    return BilingualText{QStringLiteral("Change withdrawn: the server's copy comes with this sync"),
                         QStringLiteral("سُحب التغيير: تصل نسخة الخادم مع هذه المزامنة")}
        .active(locale);
}

void RefusedChange::pullWhole(AppScope &scope, const QStringList &tables)
{
    // The whole lists again: the server's copy may be older than the last pull, which kept
    // the device's own values in its place.
    SyncTimes times(scope.preferences());
    for (const SyncedEntity &entity : scope.syncedEntities().entities()->all()) {
        const std::string_view written = entity.writeBack.table;
        // Entities without a pull have no time to clear. More than one entity may write to the
        // same table, so the loop goes on after a match.
        if (entity.pull && tables.contains(QString::fromLatin1(written.data(), qsizetype(written.size()))))
            times.clear(entity.pull->changeKey);
    }
    // Started after the times are cleared, so that this sync already finds them gone.
    scope.syncEngine().fullSync();
}

void RefusedChange::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
