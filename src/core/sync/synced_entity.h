#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

class DataSyncService;
namespace db {
class Connection;
}

// The phases of the full pull, in order (pull_phases.h gives what each publishes).
enum class PullPhaseId : int { MasterData, ContactsAccounts, Products, Orders, Grn, Returns };

// Everything the pull, the push and the server's deletions know of one synced entity, owned
// by the entity's feature and registered into the container's SyncedEntityRegistry by the
// feature's setup. Core runs descriptors; it names no entity. Every part is optional: an
// entity only pushed has no pull, one only pulled no write-back.
struct SyncedEntity
{
    using Json = nlohmann::ordered_json;

    // The queue rows' entity type and the pull's key in the activity log (singular snake case).
    QString name = {};
    // What the sync log calls one record of it, in English and Arabic, and its icon's name;
    // empty: the log shows the name and the default icon.
    QString labelEn = {};
    QString labelAr = {};
    QString icon = {};

    // The pull: its place in the full pull (phase, then `order` within it, lower first), the
    // change key under which the change poll names it (empty: only the full pull runs it)
    // and the pull itself. A registered pull without a function is not built yet: the full
    // pull and the change poll skip it with a log line. The function takes the service as
    // its context (fetch, maps, sync times; pull_steps.h holds the shared steps) and is
    // awaited while the caller keeps the service alive.
    struct Pull
    {
        PullPhaseId phase = PullPhaseId::MasterData;
        int order = 0;
        QString changeKey = {};
        QCoro::Task<> (*run)(DataSyncService &service) = nullptr;
    };
    std::optional<Pull> pull = {};

    // The server's deletions: the plural table name the deletion list gives, and what goes
    // for one of its entries: the rows of `table` with that server id, and first the lines of
    // that row (the rows of `linesTable` whose `linesParentColumn` holds its id; a document's
    // lines, a tree row's direct children). With lines, two local rows sharing the
    // server id are a fault: the entry fails and nothing of it goes.
    QString deletionType = {};
    struct Deletes
    {
        std::string_view table = {};
        std::string_view linesTable = {};
        std::string_view linesParentColumn = {};
    };
    Deletes deletes = {};

    // The push's write-back: the table holding the row whose id is the queue row's entity
    // id (empty: nothing is written back, and the own id cannot be resolved), whether it
    // keeps the server's id and version, and the lines marked synced with their parent row.
    struct WriteBack
    {
        std::string_view table = {};
        bool keepsServerId = false;
        bool keepsVersion = false;
        std::string_view linesTable = {};
        std::string_view linesParentColumn = {};
    };
    WriteBack writeBack = {};

    // The payload keys through which queued payloads name a row of this entity: resolved to
    // the row's server id (through writeBack.table) before any payload is sent, at the top
    // level and in each object of "items". A payload's own "id" resolves through its own
    // entity's table when it keeps server ids.
    std::vector<const char *> referenceKeys = {};
    std::vector<const char *> itemReferenceKeys = {};
    // The keys of this entity's own payloads that name another row of the same entity (a
    // parent): resolved through its own table like the own "id", and in no other payload.
    std::vector<const char *> ownReferenceKeys = {};

    // The endpoint names the row by the same id as the payload's own "id": the row's server
    // id, or its local id while it has none. Once the row has a server id the push puts it
    // in both places, as text under "id", so a change queued before the creation was pushed
    // reaches the row the creation made.
    bool ownIdInPath = false;
    // Its endpoints take its own server id under "id" as a number (where the id reads as
    // one), as its direct requests send it, not as the text its paths hold.
    bool ownIdAsNumber = false;

    // Creations of this entity may go to the server together in one batch.
    bool batchable = true;

    // A register's record (a category, a unit, an account): its creation refused for good is
    // withdrawn by taking its row of writeBack.table off the device, as the server never had
    // it. Off: such a creation waits to be sent again (a product or contact the device's sales
    // and documents are built on; a document's kind takes its own back).
    bool withdrawsCreation = false;
    // Of a register kept as a tree (categories, accounts): the column of writeBack.table naming
    // a row's parent; a refused creation is not withdrawn while a row names the record there.
    std::string_view parentColumn = {};
    // What withdrawing a refused change of it takes back on the device besides its queue row,
    // in the withdrawal's transaction, from the refused row's payload: a stock adjustment its
    // quantity, so the stock stands as the server holds it before the next pull; a purchase
    // invoice the vouchers that follow it. Null: nothing.
    using TakeBack = std::function<void(db::Connection &connection, const QString &recordId, const QString &payload)>;
    TakeBack takesBack = {};
    // The tables whose entities are pulled whole after such a withdrawal, besides writeBack's.
    std::vector<std::string_view> takesBackIn = {};

    // Where the answer to a creation of this entity holds the server's id besides "id"
    // (looked at first unless the list places it) and "data"."id" (looked at last), in
    // order: a member, or the member `nestedKey` of an object under `key`.
    struct AnswerId
    {
        const char *key = nullptr;
        const char *nestedKey = nullptr;
    };
    std::vector<AnswerId> answerIds = {};

    // What the answer to a successful push writes besides the write-back, told at the
    // settlement (it may log what it found); the write runs in the settlement transaction
    // with the time of that write, and its failure fails the settlement. Null: nothing.
    using AnswerWrite = std::function<void(db::Connection &connection, const QDateTime &now)>;
    std::function<AnswerWrite(const QString &localId, const Json &answer)> answerWrite = {};

    // Given at once each list the entity's pull hands out as received (before it stores
    // it), such as a list kept in memory; what it raises is logged, never raised.
    // Null: nothing.
    std::function<void(const QList<Json> &items)> received = {};
};

// The registered entities, fixed once made: every holder (the pull service, the push, the
// jobs they post) keeps its own shared copy.
class SyncedEntities
{
public:
    explicit SyncedEntities(QList<SyncedEntity> entities);
    Q_DISABLE_COPY_MOVE(SyncedEntities)

    // In registration order.
    const QList<SyncedEntity> &all() const { return m_entities; }
    // The entities with a pull, in the order of the full pull.
    const QList<const SyncedEntity *> &pulls() const { return m_pulls; }
    // None for an unknown name.
    const SyncedEntity *find(const QString &name) const;
    // The one whose deletion type is `deletionType`; none when no entity has it.
    const SyncedEntity *findDeletion(const QString &deletionType) const;
    // What the sync log calls one record of the entity `name` and its icon's name: its label,
    // else the name itself; its icon, else the default one.
    QString labelEn(const QString &name) const;
    QString labelAr(const QString &name) const;
    QString icon(const QString &name) const;
    static inline const QString defaultIcon = QStringLiteral("sync");

private:
    QList<SyncedEntity> m_entities;
    QList<const SyncedEntity *> m_pulls;
};

// Where the features register their synced entities (the container owns one). Registration
// happens while the container is set up, before the pull service or the push is made.
class SyncedEntityRegistry
{
public:
    // Asserts that the name is new.
    void add(SyncedEntity entity);
    // The entities registered so far.
    std::shared_ptr<const SyncedEntities> entities() const;

private:
    QList<SyncedEntity> m_added;
    mutable std::shared_ptr<const SyncedEntities> m_made;
};
