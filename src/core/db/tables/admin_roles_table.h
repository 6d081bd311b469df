#pragma once

#include "core/db/table_declaration.h"

// The roles given to users; `modules` is a JSON array of module keys, held as text.
#define LEDROVA_ADMIN_ROLES_COLUMNS(COLUMN)                          \
    COLUMN(id, "id", text, notNull, noDefault)                       \
    COLUMN(serverId, "server_id", text, nullable, noDefault)         \
    COLUMN(name, "name", text, notNull, noDefault)                   \
    COLUMN(modules, "modules", text, notNull, constant("[]"))        \
    COLUMN(active, "active", boolean, notNull, constant(true))       \
    COLUMN(isSystem, "is_system", boolean, notNull, constant(false)) \
    COLUMN(synced, "synced", boolean, notNull, constant(false))      \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(AdminRole, AdminRoles, "admin_roles", LEDROVA_ADMIN_ROLES_COLUMNS)
