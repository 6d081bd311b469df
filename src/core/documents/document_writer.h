#pragma once

#include "core/documents/document_kind.h"
#include "core/sync/immediate_push.h"
#include "core/sync/sync_queue_dao.h"

#include <memory>
#include <optional>

class Clock;

// The one writer of documents, run on a kind's descriptor. Each operation is one transaction
// with its queue row; when the kind sends at once and the server can be named, the same
// request then goes under the queue row's Idempotency-Key (ImmediatePush), else the push
// sends it. The queue is held as a value (SyncQueueWriter): a job never reaches a UI-thread
// object. The synchronous forms run inside a caller's transaction.
class DocumentWriter
{
public:
    struct Services
    {
        AppDatabase &database;
        SyncQueueWriter queue;
        ImmediatePush &push;
        std::shared_ptr<Clock> clock;
    };

    // A creation's request body, built from the rows as stored; `resolved`: every reference
    // it names has a server id, so it may be sent at once.
    struct Payload
    {
        QString body;
        bool resolved = true;
    };
    // What a new document writes: its header (under the row's id, number and initial status)
    // and its lines, then the body of its creation. What writeRows throws refuses it.
    struct Draft
    {
        std::function<void(db::Connection &connection, const DocumentRow &row)> writeRows;
        std::function<Payload(db::Connection &connection, const DocumentRow &row)> payload;
        // The number when the draft gives its own (a period's); empty: the kind's next one.
        QString number = {};
        // Undoes writeRows (by the document's local id) when the server refuses the creation
        // sent at once, in the transaction that removes its queue row; none: a refusal is left
        // to the push, which records it.
        std::function<void(db::Connection &connection, const QString &id)> takeBack = {};
    };
    // A new document's local id and how its creation's sending went.
    struct Created
    {
        QString id;
        ImmediatePush::Result sent;
    };

    DocumentWriter(Services services, std::shared_ptr<const DocumentKind> kind);

    const DocumentKind &kind() const { return *m_kind; }

    // A new document with its lines and its creation's queue row; gives its local id. A kind
    // that sends at once first asks whether the device can send (ImmediatePush::canSendNow),
    // so that a creation made offline is queued for the push in its own transaction, one
    // commit; else it is queued in progress and sent once committed.
    QCoro::Task<QString> create(Draft draft);
    // create(), giving also how the sending went (the answer, a refusal taken back, or left
    // to the push).
    QCoro::Task<Created> createAndSend(Draft draft);
    // Runs `action` on the document: the table checked against its status, the new status
    // claimed by a conditional update (a document changed meanwhile is refused), the
    // transition's hook run, its request queued or sent. Refusals throw, writing nothing; a
    // document with a refused change takes no step (DocumentChangeRefusedException).
    QCoro::Task<> apply(QString id, QString action);
    // Runs the transition that removes the document from its status: its lines and header
    // go; the server is told once it knows the document, an unsent creation is withdrawn.
    QCoro::Task<> remove(QString id);

    // What withdrawRefused did.
    enum class Withdrawal {
        None,         // the document had no refused change
        ToServerCopy, // the server holds the document: its copy comes with the next pull
        Removed,      // the server never received it: taken back on the device, its rows gone
    };
    // Withdraws the document's change that the server refused for good, in one transaction;
    // the change goes to the sync archive (listed in the sync log, never dropped unseen).
    // Of a document the server holds, the document is marked synced, so the next pull of its
    // kind (its sync time cleared, a full one) puts the server's copy in its place. Of one
    // whose creation it refused, what the document moved is undone (the kind's takeBack), its
    // waiting steps and its rows removed. Refused (RefusalNotWithdrawnException) for a refused
    // step of a document whose creation still waits.
    QCoro::Task<Withdrawal> withdrawRefused(QString id);

    // The document's change the server refused for good: of the kind's own entity type, else
    // of a step queued under one of its own (a voucher's reversal); none when none.
    static std::optional<SyncQueueDao::Refused> refusedChange(db::Connection &connection, const DocumentKind &kind,
                                                              const QString &id);
    // Throws DocumentChangeRefusedException while the document has a refused change: every
    // writer of a document's step or lines (a stock take's count) asks it first.
    static void refuseWhileRefused(db::Connection &connection, const DocumentKind &kind, const QString &id);
    // The stored facts of a document; none when there is none.
    static std::optional<DocumentRow> read(db::Connection &connection, const DocumentKind &kind, const QString &id);
    // A document the server never received taken off the device in the caller's transaction:
    // what it moved undone (the kind's takeBack), its waiting rows and its own rows removed;
    // one that is not there: nothing.
    static void takeBackUnsent(db::Connection &connection, const DocumentKind &kind, const QString &id);
    // The synchronous forms, for a caller's transaction; hand the result to send().
    // `canSend` false: the device cannot send now, the creation is queued for the push.
    static ImmediatePush::Committed createIn(db::Connection &connection, const DocumentKind &kind,
                                             const SyncQueueWriter &queue, const Draft &draft, const QString &id,
                                             const QDateTime &now, bool canSend = true);
    // `action` empty: the removing transition.
    static std::optional<ImmediatePush::Committed> applyIn(db::Connection &connection, const DocumentKind &kind,
                                                           const SyncQueueWriter &queue, const QString &id,
                                                           const QString &action, const QDateTime &now);
    // Sends a committed change now when it was recorded so; logs how it went.
    QCoro::Task<ImmediatePush::Result> send(std::optional<ImmediatePush::Committed> committed,
                                            ImmediatePush::Options options = {});

private:
    Services m_services;
    std::shared_ptr<const DocumentKind> m_kind;
};
