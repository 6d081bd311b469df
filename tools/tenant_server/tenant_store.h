#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

// The state of one tenant: its entities by collection ("products", "categories", ...), the
// deletions and change times the sync endpoints report, the answers booked under each
// Idempotency-Key, the issued tokens and the sync reports received. It can be kept in one
// JSON file, written atomically, so a restart finds the same shop. Each change is also
// told as an entry that replay() applies again (a journal kept beside that file), numbered
// so that an entry the file already holds is skipped.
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
    std::function<void(const Json &)> m_onChanged;
};
