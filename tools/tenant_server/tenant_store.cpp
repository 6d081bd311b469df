/*
 * Keeps a tenant's data in memory, with an entry and an undo record for changes made to it. A
 * changing call first saves the old state through remember(), then hands an entry to changed(),
 * which numbers it for the callback or, inside an open Unit, collects it. replay() takes such
 * entries back through apply(), which shares put(), drop() and keepReport() with the live path but
 * tells nothing and records no undo. toJson() and fromJson() carry the whole state, including the
 * last change number that replay() compares against.
 */
#include "tenant_server/tenant_store.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <stdexcept>

namespace {
// Used by both keepSyncReport() and keepReport(): the undo record must foresee exactly when the
// append will push out the oldest report.
constexpr qsizetype keptSyncReports = 1000;

// A missing or non-string member reads as an empty text instead of throwing, which localKey()
// relies on for items without a "local_id".
QString text(const TenantStore::Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

std::string utf8(const QString &value)
{
    return value.toStdString();
}

// Puts back the value a key had, or its absence.
template <typename Map, typename Value> void restore(Map &map, const QString &key, const std::optional<Value> &value)
{
    if (value)
        map.insert(key, *value);
    else
        map.remove(key);
}

// Takes its list by value, so the caller's keys are sorted in a copy.
QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}
} // namespace

// The clock is in place from the start, so stamp() works without a call to setClock().
TenantStore::TenantStore() : m_clock([] { return QDateTime::currentDateTimeUtc(); }) { }

// m_owner is read from m_inUnit before the body sets it, so just the outermost unit becomes the
// owner. The marks note how long both lists are now. If the outer unit has made two changes, an
// inner one starts at 2 and 2, and undoing it leaves those two alone.
TenantStore::Unit::Unit(TenantStore &store) : m_store(store), m_owner(!store.m_inUnit)
{
    if (m_owner) {
        m_store.m_inUnit = true;
        m_store.m_unitChanges = Json::array();
        m_store.m_undos.clear();
    }
    m_undoMark = m_store.m_undos.size();
    m_changeMark = m_store.m_unitChanges.size();
}

// Without a commit, everything from this unit's marks on is undone. For the owner that includes
// the changes of inner units already committed, since their records still lie in the shared lists.
TenantStore::Unit::~Unit()
{
    if (m_done)
        return;
    m_store.rollBackTo(m_undoMark, m_changeMark);
    if (m_owner)
        m_store.m_inUnit = false;
}

void TenantStore::Unit::commit()
{
    if (m_done)
        return;
    // Set before the changes are told, so the destructor will not roll back a unit whose commit
    // has begun.
    m_done = true;
    if (m_owner)
        m_store.commitUnit();
}

void TenantStore::Unit::discard()
{
    if (!m_done)
        m_store.rollBackTo(m_undoMark, m_changeMark);
}

void TenantStore::commitUnit()
{
    // Must be cleared before changed() is called below, or the finished record would be collected
    // into the unit again instead of getting a number and reaching the callback.
    m_inUnit = false;
    m_undos.clear();
    Json changes = std::exchange(m_unitChanges, Json());
    // A unit that changed nothing uses up no number and tells nothing; one with three changes uses
    // a single number.
    if (!changes.empty())
        changed({{"changes", std::move(changes)}});
}

// Undoes newest first, because each record holds the state just before its own change. If a new
// counter went to 1 and then 2, the first undo puts back 1 and the second removes the counter. The
// two lists are cut by separate marks, since a change that throws between remember() and changed()
// leaves an undo but no entry.
void TenantStore::rollBackTo(size_t undoMark, size_t changeMark)
{
    while (m_undos.size() > undoMark) {
        undo(m_undos.back());
        m_undos.pop_back();
    }
    if (m_unitChanges.size() > changeMark)
        m_unitChanges.erase(m_unitChanges.begin() + qsizetype(changeMark), m_unitChanges.end());
}

// Outside a unit nothing can be rolled back, so the record is dropped.
void TenantStore::remember(Undo undo)
{
    if (m_inUnit)
        m_undos.push_back(std::move(undo));
}

// Must run before put() or drop(), because it copies the item and the collection's change time as
// they stand now. An item not found is recorded as absent, so undoing an insert erases it.
void TenantStore::remember(const QString &collection, qint64 id, bool deletion)
{
    if (!m_inUnit)
        return;
    const Json *before = find(collection, id);
    const auto time = m_changeTimes.constFind(collection);
    remember(Undo{.kind = Undo::Item,
                  .name = collection,
                  .id = id,
                  .item = before ? std::optional(*before) : std::nullopt,
                  .changeTime = time == m_changeTimes.cend() ? std::nullopt : std::optional(*time),
                  .deletion = deletion});
}

// Stamps and ids handed out stay used: a later change gets new ones.
void TenantStore::undo(const Undo &undo)
{
    switch (undo.kind) {
    case Undo::Item: {
        Items &items = m_collections[undo.name];
        if (const auto found = items.find(undo.id); found != items.end()) {
            // The key is computed from the stored item, so the index entry has to go before the
            // item is erased.
            m_localIds.remove(localKey(undo.name, found->second));
            items.erase(found);
        }
        if (undo.item) {
            items.emplace(undo.id, *undo.item);
            if (const QString key = localKey(undo.name, *undo.item); !key.isEmpty())
                m_localIds.insert(key, undo.id);
        }
        // Taking the last deletion is right because undos run newest first: later deletions have
        // already been removed.
        if (undo.deletion)
            m_deletions.removeLast();
        restore(m_changeTimes, undo.name, undo.changeTime);
        break;
    }
    case Undo::Booking:
        restore(m_booked, undo.name, undo.booked);
        break;
    case Undo::Token:
        m_tokens.remove(undo.name);
        break;
    case Undo::Report:
        // The new report sits at the end, and a report it pushed out goes back to the front, which
        // restores the old order.
        m_syncReports.removeLast();
        if (undo.droppedReport)
            m_syncReports.prepend(*undo.droppedReport);
        break;
    case Undo::Counter:
        restore(m_counters, undo.name, undo.counter);
        break;
    }
}

// Stamps have a fixed width, so comparing them as texts compares them in time. If the last stamp
// ends in "05.000Z" and the clock gives the same or an earlier time, the result ends in "05.001Z".
// A clock set back therefore keeps counting up from the last stamp by a millisecond per call.
QString TenantStore::stamp()
{
    QDateTime now = m_clock().toUTC();
    QString formatted = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
    // Two changes in one millisecond still get distinct, rising stamps.
    if (formatted <= m_lastStamp) {
        now = QDateTime::fromString(m_lastStamp, Qt::ISODateWithMs).addMSecs(1);
        formatted = now.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
    }
    m_lastStamp = formatted;
    return formatted;
}

qint64 TenantStore::insert(const QString &collection, Json item)
{
    const qint64 id = m_nextId++;
    const QString at = stamp();
    // The id goes in first and so leads the ordered object; an "id" inside the given item is
    // ignored.
    Json stored{{"id", id}};
    for (auto &[key, value] : item.items()) {
        if (key != "id")
            stored[key] = std::move(value);
    }
    if (!stored.contains("version"))
        stored["version"] = 1;
    if (!stored.contains("created_at"))
        stored["created_at"] = utf8(at);
    // Overwrites a given "updated_at", unlike "created_at" and "version", since put() takes the
    // collection's change time from it.
    stored["updated_at"] = utf8(at);
    remember(collection, id, false);
    put(collection, stored);
    changed({{"put", utf8(collection)}, {"item", std::move(stored)}});
    return id;
}

std::optional<TenantStore::Json> TenantStore::update(const QString &collection, qint64 id, const Json &changes)
{
    const Json *current = find(collection, id);
    if (!current)
        return std::nullopt;
    // Works on a copy, so the stored item is still the old one when remember() reads it.
    Json item = *current;
    for (const auto &[key, value] : changes.items()) {
        if (key != "id")
            item[key] = value;
    }
    // Read after the merge, so a "version" among the changes is the base: 3 becomes 4, but a given
    // 7 becomes 8. A missing or non-integer version counts as 1 and becomes 2.
    const Json version = item.value("version", Json(1));
    item["version"] = (version.is_number_integer() ? version.get<qint64>() : 1) + 1;
    item["updated_at"] = utf8(stamp());
    remember(collection, id, false);
    put(collection, item);
    changed({{"put", utf8(collection)}, {"item", item}});
    return item;
}

// The item is looked up before a stamp is taken, so removing an unknown id leaves no deletion,
// entry or used stamp.
bool TenantStore::remove(const QString &collection, qint64 id)
{
    if (!find(collection, id))
        return false;
    const QString at = stamp();
    remember(collection, id, true);
    drop(collection, id, at);
    changed({{"remove", utf8(collection)}, {"id", id}, {"at", utf8(at)}});
    return true;
}

// Sets the item as it stands after an insert or an update: its change time is its "updated_at".
void TenantStore::put(const QString &collection, const Json &item)
{
    const qint64 id = item.at("id").get<qint64>();
    Items &items = m_collections[collection];
    // The old key is removed first because an update may change or clear "local_id", and the index
    // would otherwise still lead from the old one to this item.
    if (const auto found = items.find(id); found != items.end())
        m_localIds.remove(localKey(collection, found->second));
    if (const QString key = localKey(collection, item); !key.isEmpty())
        m_localIds.insert(key, id);
    items.insert_or_assign(id, item);
    const QString at = text(item.value("updated_at", Json()));
    m_changeTimes.insert(collection, at);
    // These two lines matter for replayed entries, which carry their own stamps and ids. After an
    // item with id 41 is replayed, the next insert gets at least 42 and a later stamp.
    m_lastStamp = std::max(m_lastStamp, at);
    m_nextId = std::max(m_nextId, id + 1);
}

void TenantStore::drop(const QString &collection, qint64 id, const QString &at)
{
    Items &items = m_collections[collection];
    if (const auto found = items.find(id); found != items.end()) {
        m_localIds.remove(localKey(collection, found->second));
        items.erase(found);
    }
    // Listed even if the item was not there; the stamp comes from the caller, so a replayed
    // removal keeps its original time.
    m_deletions.append(Deletion{collection, id, at});
    m_changeTimes.insert(collection, at);
    m_lastStamp = std::max(m_lastStamp, at);
}

// Looks up without creating the collection. The pointer leads into the map: a later put() of the
// same id changes what it shows, and removing the item ends its validity.
const TenantStore::Json *TenantStore::find(const QString &collection, qint64 id) const
{
    const auto list = m_collections.find(collection);
    if (list == m_collections.end())
        return nullptr;
    const auto found = list->second.find(id);
    return found == list->second.end() ? nullptr : &found->second;
}

std::optional<qint64> TenantStore::idOfLocal(const QString &collection, const QString &localId) const
{
    const auto found = m_localIds.constFind(collection + u'\n' + localId);
    if (found == m_localIds.cend())
        return std::nullopt;
    return *found;
}

// The line break keeps the two parts apart, so "ab" with "c" and "a" with "bc" give different
// keys. An item without a usable "local_id" gives an empty key, which callers must not put in the
// index.
QString TenantStore::localKey(const QString &collection, const Json &item)
{
    const QString localId = text(item.value("local_id", Json()));
    return localId.isEmpty() ? QString() : collection + u'\n' + localId;
}

const TenantStore::Items &TenantStore::items(const QString &collection) const
{
    // Shared empty map, so the returned reference stays valid for an unknown collection.
    static const Items none;
    const auto found = m_collections.find(collection);
    return found == m_collections.end() ? none : found->second;
}

// Gives an empty text when no collection has a change time; the greatest text is the latest time.
QString TenantStore::lastChange() const
{
    QString latest;
    for (const QString &at : m_changeTimes)
        latest = std::max(latest, at);
    return latest;
}

std::optional<TenantStore::BookedAnswer> TenantStore::bookedAnswer(const QString &idempotencyKey) const
{
    const auto found = m_booked.constFind(idempotencyKey);
    if (found == m_booked.cend())
        return std::nullopt;
    return *found;
}

void TenantStore::book(const QString &idempotencyKey, BookedAnswer answer)
{
    remember(Undo{.kind = Undo::Booking, .name = idempotencyKey, .booked = bookedAnswer(idempotencyKey)});
    // The entry copies the answer's body, so it is built before the answer is moved into the map.
    changed({{"book", utf8(idempotencyKey)}, {"status", answer.status}, {"body", answer.body}});
    m_booked.insert(idempotencyKey, std::move(answer));
}

// The token is two UUIDs of 36 characters joined, 72 in all. The caller gets the only plain copy;
// the set, the undo record and the entry hold its digest.
QString TenantStore::issueToken()
{
    const QString token =
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString digest = tokenDigest(token);
    remember(Undo{.kind = Undo::Token, .name = digest});
    m_tokens.insert(digest);
    changed({{"token", utf8(digest)}});
    return token;
}

bool TenantStore::knowsToken(const QString &token) const
{
    return m_tokens.contains(tokenDigest(token));
}

// Only digests are kept, so the file holds no token that could be replayed.
QString TenantStore::tokenDigest(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// `atLeast` counts only while the counter is absent: with 41 the first call gives 42, and the next
// gives 43 whatever is passed.
qint64 TenantStore::next(const QString &counter, qint64 atLeast)
{
    const auto found = m_counters.constFind(counter);
    remember(Undo{.kind = Undo::Counter,
                  .name = counter,
                  .counter = found == m_counters.cend() ? std::nullopt : std::optional(*found)});
    const qint64 value = (found == m_counters.cend() ? atLeast : *found) + 1;
    m_counters.insert(counter, value);
    changed({{"count", utf8(counter)}, {"value", value}});
    return value;
}

void TenantStore::keepSyncReport(const Json &entries)
{
    // With 1000 reports held, the append below makes 1001 and drops the first, so that one is
    // saved here for the undo.
    remember(Undo{.kind = Undo::Report,
                  .droppedReport =
                      m_syncReports.size() >= keptSyncReports ? std::optional(m_syncReports.first()) : std::nullopt});
    keepReport(entries);
    changed({{"report", entries}});
}

void TenantStore::keepReport(const Json &entries)
{
    m_syncReports.append(entries);
    if (m_syncReports.size() > keptSyncReports)
        m_syncReports.removeFirst();
}

void TenantStore::changed(Json change)
{
    if (m_inUnit) {
        m_unitChanges.push_back(std::move(change));
        return;
    }
    // The number rises even when no callback is set. Entries inside a unit carry none, because the
    // record made at its commit is numbered as a whole.
    change["number"] = ++m_changes;
    if (m_onChanged)
        m_onChanged(change);
}

void TenantStore::replay(const Json &change)
{
    try {
        const qint64 number = change.at("number").get<qint64>();
        // If the loaded file holds change 12, entries 11 and 12 are skipped and 13 is applied.
        if (number <= m_changes)
            return;
        if (change.contains("changes")) {
            for (const Json &part : change["changes"])
                apply(part);
        } else {
            apply(change);
        }
        // Moved on only after every part has been applied, and to the entry's own number, so later
        // live changes continue from there.
        m_changes = number;
    } catch (const Json::exception &error) {
        throw std::runtime_error(std::string("TenantStore: damaged change: ") + error.what());
    }
}

// The member present decides the kind, so a new kind of entry told through changed() also needs a
// branch here, or replay() throws on it.
void TenantStore::apply(const Json &change)
{
    if (change.contains("put"))
        put(text(change["put"]), change.at("item"));
    else if (change.contains("remove"))
        drop(text(change["remove"]), change.at("id").get<qint64>(), text(change.at("at")));
    else if (change.contains("book"))
        m_booked.insert(text(change["book"]), BookedAnswer{change.at("status").get<int>(), change.at("body")});
    else if (change.contains("token"))
        m_tokens.insert(text(change["token"]));
    else if (change.contains("report"))
        keepReport(change["report"]);
    else if (change.contains("count"))
        m_counters.insert(text(change["count"]), change.at("value").get<qint64>());
    else
        throw std::runtime_error("TenantStore: a change of an unknown kind");
}

TenantStore::Json TenantStore::toJson() const
{
    Json collections = Json::object();
    for (const auto &[name, list] : m_collections) {
        Json items = Json::array();
        for (const auto &[id, item] : list)
            items.push_back(item);
        collections[utf8(name)] = std::move(items);
    }
    Json deletions = Json::array();
    for (const Deletion &deletion : m_deletions)
        deletions.push_back({{"entity_type", utf8(deletion.entityType)},
                             {"entity_id", deletion.entityId},
                             {"deleted_at", utf8(deletion.deletedAt)}});
    // The hashed members are written in key order: a hash's own order depends on its seed and
    // on the order of insertion, and the same store must make the same file.
    Json changes = Json::object();
    for (const QString &entity : sorted(m_changeTimes.keys()))
        changes[utf8(entity)] = utf8(m_changeTimes.value(entity));
    Json booked = Json::object();
    for (const QString &key : sorted(m_booked.keys())) {
        const BookedAnswer &answer = *m_booked.constFind(key);
        booked[utf8(key)] = {{"status", answer.status}, {"body", answer.body}};
    }
    Json tokens = Json::array();
    for (const QString &token : sorted(m_tokens.values()))
        tokens.push_back(utf8(token));
    Json reports = Json::array();
    for (const Json &report : m_syncReports)
        reports.push_back(report);
    // A QMap already runs in key order, so the counters need no sorting.
    Json counters = Json::object();
    for (auto counter = m_counters.cbegin(); counter != m_counters.cend(); ++counter)
        counters[utf8(counter.key())] = counter.value();
    return {{"format", 1},
            {"next_id", m_nextId},
            {"change_number", m_changes},
            {"last_stamp", utf8(m_lastStamp)},
            {"collections", collections},
            {"deletions", deletions},
            {"change_times", changes},
            {"idempotency", booked},
            {"tokens", tokens},
            {"sync_reports", reports},
            {"counters", counters}};
}

void TenantStore::fromJson(const Json &document)
{
    if (!document.is_object() || document.value("format", 0) != 1 || !document.value("collections", Json()).is_object())
        throw std::runtime_error("TenantStore: not a tenant file of a known format");
    try {
        // "next_id" and "collections" are required; the other sections may be absent and then
        // start empty or at zero.
        m_nextId = document.at("next_id").get<qint64>();
        m_changes = document.value("change_number", qint64(0));
        m_lastStamp = text(document.value("last_stamp", Json()));
        m_collections.clear();
        m_localIds.clear();
        for (const auto &[name, list] : document.at("collections").items()) {
            const QString collection = QString::fromStdString(name);
            Items &items = m_collections[collection];
            for (const Json &item : list) {
                const qint64 id = item.at("id").get<qint64>();
                // Fills the map directly instead of through put(), since change times, the last
                // stamp and the next id have their own places in the document. The local id index
                // is not saved and is rebuilt here.
                items.emplace(id, item);
                if (const QString key = localKey(collection, item); !key.isEmpty())
                    m_localIds.insert(key, id);
            }
        }
        m_deletions.clear();
        for (const Json &deletion : document.value("deletions", Json::array()))
            m_deletions.append(Deletion{text(deletion.at("entity_type")), deletion.at("entity_id").get<qint64>(),
                                        text(deletion.at("deleted_at"))});
        m_changeTimes.clear();
        // Kept in a named variable because items() merely refers to the object, and a temporary
        // from value() could be gone before the loop runs.
        const Json changeTimes = document.value("change_times", Json::object());
        for (const auto &[name, at] : changeTimes.items())
            m_changeTimes.insert(QString::fromStdString(name), text(at));
        m_booked.clear();
        const Json booked = document.value("idempotency", Json::object());
        for (const auto &[key, answer] : booked.items())
            m_booked.insert(QString::fromStdString(key),
                            BookedAnswer{answer.at("status").get<int>(), answer.at("body")});
        m_tokens.clear();
        for (const Json &token : document.value("tokens", Json::array()))
            m_tokens.insert(text(token));
        m_syncReports.clear();
        for (const Json &report : document.value("sync_reports", Json::array()))
            m_syncReports.append(report);
        m_counters.clear();
        const Json counters = document.value("counters", Json::object());
        for (const auto &[name, value] : counters.items())
            m_counters.insert(QString::fromStdString(name), value.get<qint64>());
    } catch (const Json::exception &error) {
        throw std::runtime_error(std::string("TenantStore: damaged tenant file: ") + error.what());
    }
}

// A missing file leaves the store as it was, so the caller can start with a new one. An empty file
// does not count as missing: it fails to parse and throws.
bool TenantStore::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("TenantStore: cannot read " + utf8(path));
    const QByteArray bytes = file.readAll();
    const Json document = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded())
        throw std::runtime_error("TenantStore: " + utf8(path) + " is not JSON");
    fromJson(document);
    return true;
}

void TenantStore::saveFile(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target at commit(). If opening,
    // writing or committing fails, the previous file stays in place.
    QSaveFile file(path);
    const std::string bytes = toJson().dump();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !file.commit())
        throw std::runtime_error("TenantStore: cannot write " + utf8(path));
}
