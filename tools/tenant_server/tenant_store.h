#pragma once

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// The state of one tenant: its entities by collection ("products", "categories", ...), the
// deletions and change times the sync endpoints report, the answers booked under each
// Idempotency-Key, the issued tokens, the sync reports received and the number counters
// (voucher numbers). It can be kept in one JSON file, written atomically, so a restart
// finds the same shop. Each change is also told as an entry that replay() applies again (a
// journal kept beside that file), numbered so that an entry the file already holds is
// skipped. The changes of one request are kept whole by a Unit: they are told as one
// record, or undone together.
class TenantStore
{
public:
    using Json = nlohmann::ordered_json;
    using Items = std::map<qint64, Json>; // by server id, in id order

    struct Deletion
    {
        QString entityType; // the collection ("products")
        qint64 entityId = 0;
        QString deletedAt;
    };

    struct BookedAnswer
    {
        int status = 0;
        Json body;
    };

    TenantStore();

    // The changes made while a Unit is open (one request's) are told to the owner as one
    // record {"number", "changes": [...]} when it is committed; a unit left without a commit
    // (a request that threw) undoes them in memory. A unit opened inside another is a part
    // of it that can be undone alone; its commit leaves its changes to the outer unit.
    class Unit
    {
    public:
        explicit Unit(TenantStore &store);
        ~Unit();
        Unit(const Unit &) = delete;
        Unit &operator=(const Unit &) = delete;

        void commit();
        // Undoes the unit's changes so far (a write refused part way); the unit stays open.
        void discard();

    private:
        TenantStore &m_store;
        bool m_owner;
        size_t m_undoMark;
        size_t m_changeMark;
        bool m_done = false;
    };

    // Time stamps are texts like "2026-12-13T14:05:00.000Z", each later than the one before.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QString stamp();

    // Adds `item` with a new id, "updated_at" and "version" 1 (unless given); gives the id.
    qint64 insert(const QString &collection, Json item);
    // Merges `changes` into the item, raises its version; nullopt when there is none.
    std::optional<Json> update(const QString &collection, qint64 id, const Json &changes);
    bool remove(const QString &collection, qint64 id);
    const Json *find(const QString &collection, qint64 id) const;
    // The item created from the device's row `localId` (its "local_id" member).
    std::optional<qint64> idOfLocal(const QString &collection, const QString &localId) const;
    const Items &items(const QString &collection) const;
    qsizetype count(const QString &collection) const { return items(collection).size(); }

    const QList<Deletion> &deletions() const { return m_deletions; }
    // The time of the last change per collection.
    const QHash<QString, QString> &changeTimes() const { return m_changeTimes; }
    QString lastChange() const;

    std::optional<BookedAnswer> bookedAnswer(const QString &idempotencyKey) const;
    void book(const QString &idempotencyKey, BookedAnswer answer);

    // The next value of a named counter, kept with the changes; a counter not yet kept starts
    // after `atLeast` (the highest number handed out before counters were kept).
    qint64 next(const QString &counter, qint64 atLeast = 0);
    bool hasCounter(const QString &counter) const { return m_counters.contains(counter); }

    QString issueToken();
    bool knowsToken(const QString &token) const;

    void keepSyncReport(const Json &entries);
    const QList<Json> &syncReports() const { return m_syncReports; }

    // Called after every change with its entry (the owner keeps it).
    void setOnChanged(std::function<void(const Json &change)> onChanged) { m_onChanged = std::move(onChanged); }
    // Applies a change entry as told to the owner, unless the store already holds it;
    // throws std::runtime_error on an entry of the wrong shape.
    void replay(const Json &change);

    Json toJson() const;
    // Replaces the whole state; throws std::runtime_error on a document of the wrong shape.
    void fromJson(const Json &document);
    // false when the file does not exist; throws on a file that cannot be read or parsed.
    bool loadFile(const QString &path);
    // Throws std::runtime_error when the file cannot be written.
    void saveFile(const QString &path) const;

private:
    // What undoes one change of an open unit.
    struct Undo
    {
        enum Kind { Item, Booking, Token, Report, Counter } kind;
        QString name{}; // the collection, key, token digest or counter
        qint64 id = 0;
        std::optional<Json> item{};           // the item before (none: it did not exist)
        std::optional<QString> changeTime{};  // the collection's change time before
        bool deletion = false;                // a deletion was listed
        std::optional<BookedAnswer> booked{}; // the answer booked before
        std::optional<Json> droppedReport{};  // the oldest report, let go for the new one
        std::optional<qint64> counter{};      // the counter's value before
    };

    void remember(Undo undo);
    void remember(const QString &collection, qint64 id, bool deletion);
    void undo(const Undo &undo);
    void rollBackTo(size_t undoMark, size_t changeMark);
    void commitUnit();
    void apply(const Json &change);
    void changed(Json change);
    void put(const QString &collection, const Json &item);
    void drop(const QString &collection, qint64 id, const QString &at);
    void keepReport(const Json &entries);
    static QString localKey(const QString &collection, const Json &item);
    static QString tokenDigest(const QString &token);

    std::function<QDateTime()> m_clock;
    QString m_lastStamp;
    qint64 m_nextId = 1;
    qint64 m_changes = 0; // the number of the last change
    std::map<QString, Items> m_collections;
    QList<Deletion> m_deletions;
    QHash<QString, QString> m_changeTimes;
    QHash<QString, qint64> m_localIds; // by localKey()
    QHash<QString, BookedAnswer> m_booked;
    QSet<QString> m_tokens; // digests of the issued tokens
    QList<Json> m_syncReports;
    QMap<QString, qint64> m_counters;
    std::function<void(const Json &)> m_onChanged;
    bool m_inUnit = false;
    Json m_unitChanges;        // told at the commit
    std::vector<Undo> m_undos; // in the order made
};
