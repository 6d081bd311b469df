#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace db {
class Connection;
}

// How HR payloads name the employee under "admin_id": the employee contact's server id (an
// integer when it is one, else text), or the local contact id while the contact has none or
// no contact row has that id. The push puts the server id in place of a local id later.
nlohmann::ordered_json employeeReference(db::Connection &connection, const QString &contactId);
