/*
 * Writes documents and the queue rows that tell the server about them. createAndSend and apply run
 * createIn and applyIn as a transaction job, wait for it, then hand the committed change to send,
 * which transmits it only when it is marked for sending now. A refusal is thrown inside the job,
 * so send is not reached. The jobs capture the kind, the queue and plain values instead of this
 * object. A document is known by its local id throughout; whether it has a server id decides how a
 * removal or a withdrawal is carried out.
 */
#include "core/documents/document_writer.h"

#include "core/db/sql_builder.h"
#include "core/documents/document_errors.h"
#include "core/sync/held_rows.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"

#include <QLoggingCategory>
#include <QUrl>

// Debug lines (a request's whole payload: a customer, amounts) only when asked for by a
// logging rule.
Q_LOGGING_CATEGORY(lcDocuments, "ledrova.documents", QtInfoMsg)

namespace {

// A string_view need not end in a NUL, so its length is passed along.
QString text(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

[[noreturn]] void refuse(const DocumentKind &kind, const QString &action, const std::optional<QString> &status)
{
    // The kind's hook may throw an exception of its own; if it is unset or returns, the general
    // one below is thrown, which keeps the [[noreturn]] promise.
    if (kind.refuse)
        kind.refuse(action, status);
    throw DocumentRefusedException(action, status);
}

// The removing transition from `status`: the first whose `to` is empty.
const DocumentTransition *removalFrom(const DocumentKind &kind, const QString &status)
{
    // Table order decides when several transitions remove from this status; null means the
    // document cannot be removed from it.
    for (const DocumentTransition *step : kind.actionsFrom(status)) {
        if (step->to.isEmpty())
            return step;
    }
    return nullptr;
}

SyncQueueRequest requestOf(const DocumentKind &kind, const DocumentTransition &step, db::Connection &connection,
                           const DocumentRow &row, const QString &pathId)
{
    // An id goes into the path as one segment, whatever characters the server put in it.
    QString path = step.path;
    // With path "/items/{id}" and id "A/7" this gives "/items/A%2F7"; left raw, the slash would
    // split the id into two segments.
    path.replace(QLatin1String("{id}"), QString::fromLatin1(QUrl::toPercentEncoding(pathId)));
    // The builder reads through the caller's connection, so it sees what this transaction has
    // already changed, and the rows it needs must still be there.
    const QString payload = step.payload ? step.payload(connection, row)
                                         : PayloadWriter().text("id", pathId).text("status", step.to).toText();
    // The entity id is the local one even when the path carries the server's, so later lookups by
    // local id find this row.
    return {.entityType = step.entityType.isEmpty() ? kind.name : step.entityType,
            .entityId = row.id,
            .operation = step.operation,
            .endpoint = path,
            .method = step.method,
            .payload = payload,
            .priority = step.queuePriority.value_or(kind.queuePriority)};
}

// UPDATE header SET status = to, synced = 0 WHERE id = ? AND status = from: the status is
// claimed only from the one the table was checked against.
bool claimStatus(db::Connection &connection, const DocumentKind &kind, const DocumentRow &row, const QString &to)
{
    // Table and column names cannot be bound as parameters, so they are quoted into the text; the
    // values are bound.
    const QString header = db::quotedName(kind.tables.header);
    const QString status = db::quotedName(kind.tables.status);
    const int changed = connection.rawUpdate(
        QStringLiteral("UPDATE %1 SET %2 = ?1, synced = 0 WHERE id = ?2 AND %2 = ?3").arg(header, status),
        db::sqlValues(to, row.id, row.status), {});
    // The row is announced only when the update hit it. If the row was read as "draft" but now
    // holds "posted", the WHERE matches nothing, `changed` is 0 and the caller refuses the step.
    if (changed == 1)
        connection.notifyRowWritten(text(kind.tables.header), row.id);
    return changed == 1;
}

void deleteDocument(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    // Lines go before the header, so none is left pointing at a missing parent; a kind without a
    // lines table skips this.
    if (!kind.tables.lines.empty()) {
        connection.rawUpdate(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(db::quotedName(kind.tables.lines), db::quotedName(kind.tables.linesParent)),
                             db::sqlValues(id), {text(kind.tables.lines)});
    }
    connection.rawUpdate(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(db::quotedName(kind.tables.header)),
                         db::sqlValues(id), {text(kind.tables.header)});
}

} // namespace

DocumentWriter::DocumentWriter(Services services, std::shared_ptr<const DocumentKind> kind) :
    m_services(std::move(services)),
    m_kind(std::move(kind))
{
}

std::optional<DocumentRow> DocumentWriter::read(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    const QList<db::QueryRow> rows =
        connection.rawSelect(QStringLiteral("SELECT id, server_id, %1 AS number, %2 AS status FROM %3 WHERE id = ?")
                                 .arg(db::quotedName(kind.tables.number), db::quotedName(kind.tables.status),
                                      db::quotedName(kind.tables.header)),
                             db::sqlValues(id));
    if (rows.isEmpty())
        return std::nullopt;
    const db::QueryRow &row = rows.first();
    // A NULL number or status reads as empty text, but a NULL server_id stays nullopt, which the
    // callers take to mean that the document has no server copy yet.
    return DocumentRow{.id = row.read<QString>(QStringLiteral("id")),
                       .serverId = row.readNullable<QString>(QStringLiteral("server_id")),
                       .number = row.readNullable<QString>(QStringLiteral("number")).value_or(QString()),
                       .status = row.readNullable<QString>(QStringLiteral("status")).value_or(QString())};
}

ImmediatePush::Committed DocumentWriter::createIn(db::Connection &connection, const DocumentKind &kind,
                                                  const SyncQueueWriter &queue, const Draft &draft, const QString &id,
                                                  const QDateTime &now, bool canSend)
{
    // The number is drawn inside the transaction that stores the document, and only when the draft
    // brings none. The server id stays unset.
    const DocumentRow row{.id = id,
                          .number = draft.number.isEmpty() ? kind.makeNumber(connection) : draft.number,
                          .status = kind.initialStatus,
                          .at = now};
    // Rows come first because the payload is built from them as stored; a throw here leaves before
    // anything is queued.
    draft.writeRows(connection, row);
    const Payload payload = draft.payload ? draft.payload(connection, row) : Payload{};
    SyncQueueRequest request{.entityType = kind.name,
                             .entityId = id,
                             .operation = SyncQueueDao::createOperation,
                             .endpoint = kind.endpoint,
                             .method = QStringLiteral("POST"),
                             .payload = payload.body,
                             .priority = kind.queuePriority};
    // All three must hold to send now: a kind that sends at once whose payload names an unresolved
    // reference is still left to the push. A draft without a payload builder counts as resolved,
    // with an empty body.
    return queuedrecord::enqueueToSend(queue, connection, std::move(request),
                                       kind.sendsAtOnce && payload.resolved && canSend);
}

std::optional<ImmediatePush::Committed> DocumentWriter::applyIn(db::Connection &connection, const DocumentKind &kind,
                                                                const SyncQueueWriter &queue, const QString &id,
                                                                const QString &action, const QDateTime &now)
{
    std::optional<DocumentRow> row = read(connection, kind, id);
    // An empty action asks for removal; refusals name it "remove" so that the exception does not
    // carry an empty name.
    const QString named = action.isEmpty() ? QStringLiteral("remove") : action;
    if (!row)
        refuse(kind, named, std::nullopt);
    refuseWhileRefused(connection, kind, id);
    row->at = now;
    // The status just read picks the step, so a caller's older view of the document has no say in
    // what is allowed.
    const DocumentTransition *step =
        action.isEmpty() ? removalFrom(kind, row->status) : kind.transition(row->status, action);
    if (!step)
        refuse(kind, named, row->status);
    // The claim precedes the hook, so a step that lost its status moves nothing. A removal has no
    // new status to claim.
    if (!step->to.isEmpty() && !claimStatus(connection, kind, *row, step->to))
        refuse(kind, step->action, row->status);
    // `row` still holds the status from before the step, although the header may already store the
    // new one.
    if (step->moves)
        step->moves(connection, *row);
    if (!step->to.isEmpty()) {
        // A step without a path is local: the status and its moves stand, and nothing is queued.
        if (step->path.isEmpty())
            return std::nullopt;
        // Without a server id the request is queued for the push, even for a kind that sends at
        // once.
        return queuedrecord::enqueueToSend(queue, connection, requestOf(kind, *step, connection, *row, row->pathId()),
                                           kind.sendsAtOnce && row->serverId.has_value());
    }
    // Stays empty when the server need not be told. With a path and a server id, the removal is
    // requested under that id. With a path but no server id, the unsent creation is withdrawn, and
    // only one being sent at this moment leads to a request. Without a path there is no request at
    // all.
    std::optional<SyncQueueRequest> request;
    if (!step->path.isEmpty() && row->serverId)
        request = requestOf(kind, *step, connection, *row, *row->serverId);
    // Never reached the server: its creation is withdrawn. While a push sends it, the removal
    // names the local id, which the creation's answer replaces (SyncWriteBack::renamingWhenGone).
    else if (!step->path.isEmpty()
             && SyncQueueDao::withdrawUnsentCreate(connection, kind.name, id) == SyncQueueDao::UnsentCreate::BeingSent)
        request = requestOf(kind, *step, connection, *row, id);
    if (!request) {
        deleteDocument(connection, kind, id);
        return std::nullopt;
    }
    // Held with the removal until the server takes it: refused, the document comes back.
    std::vector<heldrows::Part> parts{{.table = kind.tables.header, .key = id}};
    if (!kind.tables.lines.empty())
        parts.push_back({.table = kind.tables.lines, .column = kind.tables.linesParent, .key = id});
    // Must follow requestOf, whose payload builder may still read the rows taken off here.
    request->heldRows = heldrows::takeOff(connection, parts, heldrows::Removal::Deletes);
    // A removal is never marked for sending at once, whatever the kind says; the push delivers it.
    return queuedrecord::enqueueToSend(queue, connection, std::move(*request), false);
}

QCoro::Task<QString> DocumentWriter::create(Draft draft)
{
    auto creating = createAndSend(std::move(draft));
    co_return (co_await std::move(creating)).id;
}

QCoro::Task<DocumentWriter::Created> DocumentWriter::createAndSend(Draft draft)
{
    // The id is made before the transaction because the take-back hook and the returned Created
    // need it as well.
    const QString id = newId();
    const QDateTime now = m_services.clock->now();
    // The starting value does not matter for a kind that never sends at once: createIn also checks
    // sendsAtOnce.
    bool canSend = true;
    if (m_kind->sendsAtOnce) {
        auto asking = m_services.push.canSendNow();
        canSend = co_await std::move(asking);
    }
    ImmediatePush::Options options{.deadline = m_kind->answerWait};
    // The hook is copied here because the draft is moved into the transaction job just below.
    if (draft.takeBack)
        options.takeBack = [takeBack = draft.takeBack, id](db::Connection &connection) { takeBack(connection, id); };
    auto write = m_services.database.transaction(
        [kind = m_kind, queue = m_services.queue, draft = std::move(draft), id, now,
         canSend](db::Connection &connection) { return createIn(connection, *kind, queue, draft, id, now, canSend); });
    // If the job throws, the exception surfaces here and nothing is sent.
    std::optional<ImmediatePush::Committed> committed = co_await std::move(write);
    auto sending = send(std::move(committed), std::move(options));
    co_return Created{.id = id, .sent = co_await std::move(sending)};
}

QCoro::Task<> DocumentWriter::apply(QString id, QString action)
{
    // The time is read when the job is built, not when it runs.
    auto write = m_services.database.transaction([kind = m_kind, queue = m_services.queue, id, action,
                                                  now = m_services.clock->now()](db::Connection &connection) {
        return applyIn(connection, *kind, queue, id, action, now);
    });
    std::optional<ImmediatePush::Committed> committed = co_await std::move(write);
    auto sending = send(std::move(committed));
    co_await std::move(sending);
}

std::optional<SyncQueueDao::Refused> DocumentWriter::refusedChange(db::Connection &connection, const DocumentKind &kind,
                                                                   const QString &id)
{
    // The kind's own entity type is asked first, so its refusal wins over one of a step queued
    // under another type.
    if (auto refused = SyncQueueDao::refusedChange(connection, kind.name, id))
        return refused;
    for (const DocumentTransition &step : kind.transitions) {
        if (step.entityType.isEmpty())
            continue;
        if (auto refused = SyncQueueDao::refusedChange(connection, step.entityType, id))
            return refused;
    }
    return std::nullopt;
}

void DocumentWriter::refuseWhileRefused(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    if (refusedChange(connection, kind, id))
        throw DocumentChangeRefusedException();
}

void DocumentWriter::takeBackUnsent(db::Connection &connection, const DocumentKind &kind, const QString &id)
{
    const std::optional<DocumentRow> row = read(connection, kind, id);
    if (!row)
        return;
    // Undone before the rows are deleted, so the hook can still read the document's lines.
    if (kind.takeBack)
        kind.takeBack(connection, *row);
    // Queue rows left behind would have the push send requests for a document that is gone.
    SyncQueueDao::dropWaiting(connection, id);
    deleteDocument(connection, kind, id);
}

QCoro::Task<DocumentWriter::Withdrawal> DocumentWriter::withdrawRefused(QString id)
{
    QCoro::Task<Withdrawal> job = m_services.database.transaction([kind = m_kind, id](db::Connection &connection) {
        const std::optional<DocumentRow> row = read(connection, *kind, id);
        if (!row)
            throw DocumentRefusedException(QStringLiteral("withdraw"), std::nullopt);
        // Looked up in the same transaction that withdraws it, so the refused row found is the one
        // acted on.
        const std::optional<SyncQueueDao::Refused> refused = SyncQueueDao::refusedChange(connection, kind->name, id);
        if (!refused)
            return Withdrawal::None;
        // No server id means there is no server copy to return to. If the refused change is the
        // creation, the document is taken back whole; if it is a later step, the withdrawal throws
        // and the document stays.
        if (!row->serverId) {
            if (refused->operation != SyncQueueDao::createOperation)
                throw RefusalNotWithdrawnException();
            // Undone while the creation still reads as refused, so what the undoing counts
            // (what is left to give back) leaves this document out.
            if (kind->takeBack)
                kind->takeBack(connection, *row);
            SyncQueueDao::withdrawRefusedCreate(connection, id, refused->row);
            deleteDocument(connection, *kind, id);
            return Withdrawal::Removed;
        }
        // The document's rows stay in place here; only the refused change is withdrawn and the
        // header handed over for marking.
        SyncQueueDao::withdrawToServerCopy(connection, refused->row, text(kind->tables.header), id);
        return Withdrawal::ToServerCopy;
    });
    co_return co_await std::move(job);
}

QCoro::Task<> DocumentWriter::remove(QString id)
{
    // The empty action is what makes applyIn look for the removing transition.
    return apply(std::move(id), QString());
}

QCoro::Task<ImmediatePush::Result> DocumentWriter::send(std::optional<ImmediatePush::Committed> committed,
                                                        ImmediatePush::Options options)
{
    // Nothing to send covers a local step, a document deleted on the device and a change left to
    // the push; each gives a default Result.
    if (!committed || !committed->sendNow)
        co_return ImmediatePush::Result{};
    // Copied because `committed` is moved into the sending, while the log lines after it still
    // need the request.
    const SyncQueueRequest queued = committed->queued;
    qCDebug(lcDocuments).noquote() << "DocumentWriter:" << queued.entityType << queued.method << queued.endpoint
                                   << "payload=" + queued.payload;
    auto sending = m_services.push.sendCommitted(std::move(*committed), std::move(options));
    const ImmediatePush::Result sent = co_await std::move(sending);
    // An outcome that is neither settled nor a failure logs nothing. A failure logs its status and
    // then the response body, as in "422:" followed by the body, or the exception's own text when
    // no response came.
    if (sent.outcome == ImmediatePush::Outcome::Settled)
        qCInfo(lcDocuments).noquote() << "DocumentWriter:" << queued.entityType << queued.operation << "sent";
    else if (sent.failure)
        qCInfo(lcDocuments).noquote() << "DocumentWriter:" << queued.entityType << queued.operation << "error"
                                      << QString::number(sent.failure->status()) + u':'
                                      << (sent.failure->hasResponse() ? SyncPushProtocol::bodyText(sent.failure->body())
                                                                      : QString::fromUtf8(sent.failure->what()));
    co_return sent;
}
