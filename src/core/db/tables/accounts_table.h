/*
 * Declares the accounts table from a single column list. The order of the list is the order of the
 * columns in CREATE TABLE and in whole-row selects, so code that reads rows by position depends on
 * it.
 */
#pragma once

#include "core/db/table_declaration.h"

// The chart of accounts, a tree by `parentId`; `currentBalance` grows on the side of `nature`.
#define LEDROVA_ACCOUNTS_COLUMNS(COLUMN)                                    \
    COLUMN(id, "id", text, notNull, noDefault)                              \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                \
    COLUMN(code, "code", text, notNull, noDefault)                          \
    COLUMN(name, "name", text, notNull, noDefault)                          \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)                    \
    COLUMN(type, "type", text, notNull, noDefault)                          \
    COLUMN(nature, "nature", text, notNull, noDefault)                      \
    COLUMN(parentId, "parent_id", text, nullable, noDefault)                \
    COLUMN(isParent, "is_parent", boolean, notNull, constant(false))        \
    COLUMN(isSystem, "is_system", boolean, notNull, constant(false))        \
    COLUMN(defaultFor, "default_for", text, nullable, noDefault)            \
    COLUMN(currentBalance, "current_balance", real, notNull, constant(0.0)) \
    COLUMN(openingBalance, "opening_balance", real, notNull, constant(0.0)) \
    COLUMN(active, "active", boolean, notNull, constant(true))              \
    COLUMN(synced, "synced", boolean, notNull, constant(false))             \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

// `id`, `code`, `name`, `type` and `nature` are not null and have no default, so an insert must
// supply them. The generated SQL contains no foreign key, so it does not check that `parentId`
// names an existing account.
LEDROVA_DECLARE_TABLE(Account, Accounts, "accounts", LEDROVA_ACCOUNTS_COLUMNS)
