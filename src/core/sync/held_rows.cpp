/*
 * Keeps the rows that a queued deletion takes out of the local tables as JSON text, and later
 * writes them back or takes them off again. A deletion starts with takeOff, or with capture when
 * the writer removes the rows itself; the returned text records the kind of removal and, for each
 * part, its table, column, key and rows. Afterwards putBack and takeOffAgain start from a queue
 * row's id, read that text through heldOf and do nothing when it yields none. No function here
 * opens a transaction, so reading and removing hold together only inside the caller's.
 */
#include "core/sync/held_rows.h"

#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/sync/sync_logging.h"
#include "core/sync/sync_queue_dao.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// Both words are stored in the held text. Readers compare only with "deactivates" and take
// whatever else stands there as a deletion, so renaming that word would make rows already held as
// inactive be inserted instead of updated.
const char *const deletes = "deletes";
const char *const deactivates = "deactivates";

QString text(std::string_view name)
{
    // A string_view need not end in a null character, so the length has to go along.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The table's columns as the file has them now; none when there is no such table. Held
// names are used in a statement only when the table has them.
QStringList columnsOf(db::Connection &connection, const QString &table)
{
    QStringList columns;
    for (const db::QueryRow &row :
         connection.rawSelect(QStringLiteral("SELECT name FROM pragma_table_info(?)"), db::sqlValues(table)))
        columns.append(row.read<QString>(QStringLiteral("name")));
    return columns;
}

// Integers, reals and text keep their kind; whatever else the value holds becomes JSON null, which
// valueOf turns into SQL NULL.
Json jsonOf(const db::SqlValue &value)
{
    if (const auto *whole = std::get_if<qint64>(&value))
        return *whole;
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    if (const auto *string = std::get_if<QString>(&value))
        return string->toStdString();
    return nullptr;
}

db::SqlValue valueOf(const Json &value)
{
    // This test must come before is_number, which is also true for integers: 3 goes back as an
    // integer, while 3.0 is dumped as "3.0" and goes back as a real.
    if (value.is_number_integer())
        return qint64(value.get<std::int64_t>());
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // jsonOf writes no booleans; one found in the text is stored as 1 or 0, as SQLite has no
    // boolean type.
    if (value.is_boolean())
        return qint64(value.get<bool>() ? 1 : 0);
    return std::monostate{};
}

// Gives the end of a statement from the table name on, with one placeholder that the caller binds
// to the part's key.
QString whereEquals(const QString &table, const QString &column)
{
    return QStringLiteral("%1 WHERE %2 = ?")
        .arg(db::quotedName(table.toStdString()), db::quotedName(column.toStdString()));
}

// A part that matches no row gives an empty array, so its entry still stands in the held text and
// the first part stays first.
Json rowsOf(db::Connection &connection, const heldrows::Part &part)
{
    Json rows = Json::array();
    const QStringList columns = columnsOf(connection, text(part.table));
    for (const db::QueryRow &row :
         connection.rawSelect(QStringLiteral("SELECT * FROM ") + whereEquals(text(part.table), text(part.column)),
                              db::sqlValues(part.key))) {
        Json held = Json::object();
        for (const QString &column : columns) {
            if (const int index = row.indexOf(column); index >= 0)
                held[column.toStdString()] = jsonOf(row.at(index));
        }
        rows.push_back(std::move(held));
    }
    return rows;
}

// Must run after the part's rows were captured: the update overwrites `active` and `synced`, and
// the deletion leaves nothing to read.
void takeOffPart(db::Connection &connection, const heldrows::Part &part, heldrows::Removal removal)
{
    const QString table = text(part.table);
    const QString target = whereEquals(table, text(part.column));
    connection.rawUpdate(removal == heldrows::Removal::Deletes
                             ? QStringLiteral("DELETE FROM ") + target
                             : QStringLiteral("UPDATE %1 SET active = 0, synced = 0 WHERE %2 = ?")
                                   .arg(db::quotedName(part.table), db::quotedName(part.column)),
                         db::sqlValues(part.key), {table});
}

// The held rows of a queue row and the record it names now; none when it holds none or what
// it holds cannot be read.
struct Held
{
    Json rows;
    QString entityId;
};

std::optional<Held> heldOf(db::Connection &connection, qint64 queueRow)
{
    // The queue row is read as well as the held text because putBack may have renamed its record
    // since; the key inside the text still names the old one.
    const std::optional<SyncQueueData> row = connection.select(SyncQueueTable::instance())
                                                 .where(SyncQueueTable::instance().id.equals(queueRow))
                                                 .getSingleOrNull();
    const SyncHeldRowsTable &heldRows = SyncHeldRowsTable::instance();
    const std::optional<SyncHeldRowsData> held =
        row ? connection.select(heldRows).where(heldRows.id.equals(queueRow)).getSingleOrNull() : std::nullopt;
    if (!held)
        return std::nullopt;
    // With exceptions turned off, malformed text parses to a discarded value that fails the
    // is_object test, so it ends in the warning. Past this check the parts are a non-empty array,
    // which lets the callers use front() unchecked.
    Json rows = Json::parse(held->held.toStdString(), nullptr, false);
    if (!rows.is_object() || !rows.contains("parts") || !rows["parts"].is_array() || rows["parts"].empty()) {
        qCWarning(lcSyncQueue) << "SyncQueueDao: the rows held by queue row" << queueRow << "cannot be read";
        return std::nullopt;
    }
    return Held{std::move(rows), row->entityId};
}

// A missing key, a null and a number all give an empty string, so callers need no check of their
// own.
QString member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// Another row of `table` holding the server id of the held record: the server's copy, which a
// pull stored meanwhile.
std::optional<QString> serverCopyOf(db::Connection &connection, const QString &table, const Json &record)
{
    const QString id = member(record, "id");
    const QString serverId = member(record, "server_id");
    // A record the server never numbered can have no copy there, and a table without the column
    // cannot be asked.
    if (serverId.isEmpty() || !columnsOf(connection, table).contains(QStringLiteral("server_id")))
        return std::nullopt;
    // With a held row of id "a1" and server_id "s7", a row "b2" that also has server_id "s7" is
    // the copy and "b2" is returned; the id test keeps the record from matching itself.
    const QList<db::QueryRow> copies =
        connection.rawSelect(QStringLiteral("SELECT id FROM %1 WHERE server_id = ? AND id <> ? LIMIT 1")
                                 .arg(db::quotedName(table.toStdString())),
                             db::sqlValues(serverId, id));
    if (copies.isEmpty())
        return std::nullopt;
    return copies.first().read<QString>(QStringLiteral("id"));
}

// `columns`: the table's, as the file has them now.
void insert(db::Connection &connection, const QString &table, const QStringList &columns, const Json &row)
{
    QStringList names;
    QStringList places;
    db::SqlValues values;
    // Held columns the table no longer has are left out, and columns it gained since take their
    // defaults. The three lists grow together, so each placeholder meets its own value.
    for (const auto &[key, value] : row.items()) {
        const QString column = QString::fromStdString(key);
        if (!columns.contains(column))
            continue;
        names.append(db::quotedName(key));
        places.append(QStringLiteral("?"));
        values.append(valueOf(value));
    }
    if (names.isEmpty())
        return;
    // A row that is already there under the same key stays as it is, so putting rows back twice
    // neither fails nor overwrites it.
    connection.rawUpdate(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING")
                             .arg(db::quotedName(table.toStdString()), names.join(u", "), places.join(u", ")),
                         values, {table});
}

// A row kept inactive takes its held values again, `active` among them.
void restoreColumns(db::Connection &connection, const QString &table, const QStringList &columns, const Json &row)
{
    QStringList sets;
    db::SqlValues values;
    for (const auto &[key, value] : row.items()) {
        const QString column = QString::fromStdString(key);
        // The id picks the row in the WHERE clause, so it is not among the values set.
        if (column == QLatin1String("id") || !columns.contains(column))
            continue;
        sets.append(db::quotedName(key) + QStringLiteral(" = ?"));
        values.append(valueOf(value));
    }
    if (sets.isEmpty())
        return;
    // Bound last because the placeholder of the WHERE clause follows those of the SET list.
    values.append(member(row, "id"));
    connection.rawUpdate(
        QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(db::quotedName(table.toStdString()), sets.join(u", ")),
        values, {table});
}

} // namespace

// Changes nothing in the tables. The order of `parts` is kept and matters: putBack and
// takeOffAgain take the first one for the record's own row.
QString heldrows::capture(db::Connection &connection, const std::vector<Part> &parts, Removal removal)
{
    Json held = Json::object();
    held["removal"] = removal == Removal::Deletes ? deletes : deactivates;
    Json &heldParts = held["parts"] = Json::array();
    for (const Part &part : parts) {
        heldParts.push_back(Json{{"table", std::string(part.table)},
                                 {"column", std::string(part.column)},
                                 {"key", part.key.toStdString()},
                                 {"rows", rowsOf(connection, part)}});
    }
    return QString::fromStdString(held.dump());
}

QString heldrows::takeOff(db::Connection &connection, const std::vector<Part> &parts, Removal removal)
{
    // Every part is captured before the first is removed; otherwise a deletion that cascades to
    // the record's lines would empty a later part before it was read.
    QString held = capture(connection, parts, removal);
    for (const Part &part : parts)
        takeOffPart(connection, part, removal);
    return held;
}

void heldrows::putBack(db::Connection &connection, qint64 queueRow)
{
    const std::optional<Held> held = heldOf(connection, queueRow);
    if (!held)
        return;
    const Json &parts = held->rows.at("parts");
    const bool deactivated = member(held->rows, "removal") == QLatin1String(deactivates);
    const Json &records = parts.front().value("rows", Json::array());
    // Only a deleted record can be replaced by a copy; a deactivated one never left its table and
    // just takes its values again.
    if (!deactivated && !records.empty()) {
        // Inserting the held row beside the copy would leave two local rows for one server record.
        // So the queue row is pointed at the copy and nothing is inserted, not even the lines of
        // the other parts.
        if (const auto copy = serverCopyOf(connection, member(parts.front(), "table"), records.front())) {
            SyncQueueCompanion renamed;
            renamed.entityId = *copy;
            connection.update(SyncQueueTable::instance())
                .where(SyncQueueTable::instance().id.equals(queueRow))
                .write(renamed);
            return;
        }
    }
    // Parts go back in their captured order, the record first, so that lines inserted after it
    // find their parent.
    for (const Json &part : parts) {
        const QString table = member(part, "table");
        const QStringList columns = columnsOf(connection, table);
        const auto rows = part.find("rows");
        if (rows == part.end() || !rows->is_array())
            continue;
        for (const Json &row : *rows) {
            if (deactivated)
                restoreColumns(connection, table, columns, row);
            else
                insert(connection, table, columns, row);
        }
    }
}

void heldrows::takeOffAgain(db::Connection &connection, qint64 queueRow)
{
    const std::optional<Held> held = heldOf(connection, queueRow);
    if (!held)
        return;
    const Json &heldParts = held->rows.at("parts");
    const QString recordKey = member(heldParts.front(), "key");
    // The names outlive the parts that view them.
    std::vector<std::string> names;
    // The parts hold views into these strings, and a reallocation would move short strings and
    // leave the views dangling. Each part adds two names, so three parts need room for six.
    names.reserve(2 * heldParts.size());
    std::vector<Part> parts;
    for (const Json &part : heldParts) {
        const std::string &table = names.emplace_back(member(part, "table").toStdString());
        const std::string &column = names.emplace_back(member(part, "column").toStdString());
        // Parts keyed by the record follow it to its present id: if the record was "a1" and the
        // queue row now names "b2", both its own row and the lines whose parent is "a1" are looked
        // up under "b2". Other keys stay.
        const QString key = member(part, "key");
        // The record may be the server's copy the refusal was shown on (putBack).
        parts.push_back(Part{table, column, key == recordKey ? held->entityId : key});
        if (columnsOf(connection, text(parts.back().table)).contains(text(parts.back().column)))
            continue;
        // A part whose table or column has gone is dropped, since its name could not be used in a
        // statement.
        parts.pop_back();
    }
    if (parts.empty())
        return;
    const Removal removal =
        member(held->rows, "removal") == QLatin1String(deactivates) ? Removal::Deactivates : Removal::Deletes;
    SyncHeldRowsCompanion change;
    // The new text replaces the old one, so changes made to the rows since they came back are what
    // a second refusal would restore.
    change.held = takeOff(connection, parts, removal);
    connection.update(SyncHeldRowsTable::instance())
        .where(SyncHeldRowsTable::instance().id.equals(queueRow))
        .write(change);
}
