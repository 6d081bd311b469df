#pragma once

namespace db {

class Connection;

// The connection of the database job running on this thread, none outside a job: a condition
// that picks its form by what the file holds (see TrigramIndex::search) asks it while the
// job builds the statement.
Connection *jobConnection();

} // namespace db
