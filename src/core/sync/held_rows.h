#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}

// What a deletion queued for the server takes off the device, held under its queue row's id
// (`sync_held_rows`) until the server takes the deletion. Refused for good, the rows come back as
// they were, so the record shows again with why, and the user settles it: sent again, it is
// taken off again; withdrawn, it stays. The one rule of every record deleted through the
// queue (documents, catalogue records, contacts).
namespace heldrows {

// The rows of `table` whose `column` holds `key`: a record's own row by its id, its lines by
// their parent's id. The first part of a deletion is the record's own row.
struct Part
{
    std::string_view table;
    std::string_view column = "id";
    QString key = {};
};

// How the deletion takes the rows off: deletes them, or keeps them inactive and unsynced
// (`active` and `synced` false) until the server confirms.
enum class Removal { Deletes, Deactivates };

// Takes the parts' rows off as `removal` says, in the caller's transaction; gives them as
// they were, for the deletion's queue row (SyncQueueRequest::heldRows).
QString takeOff(db::Connection &connection, const std::vector<Part> &parts, Removal removal);
// The parts' rows as they are, for a writer that takes them off its own way (clearing more
// than `active` and `synced`); the held values come back whole.
QString capture(db::Connection &connection, const std::vector<Part> &parts, Removal removal);

// The rows held by queue row `queueRow` back in their tables, once the server refused its
// deletion for good; none held: nothing. A copy of the record the server gave meanwhile (a
// pull stored it under another id) stands for it instead: the refused row then names that
// copy, which keeps the server's values.
void putBack(db::Connection &connection, qint64 queueRow);

// The deletion of queue row `queueRow` sent again: its rows taken off again as they are now,
// held anew; none held: nothing.
void takeOffAgain(db::Connection &connection, qint64 queueRow);

} // namespace heldrows
