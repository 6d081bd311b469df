#pragma once

#include "core/db/table_declaration.h"

// Units of measure: the unit a product is stocked in and the units of sale and purchase lines.
#define LEDROVA_UNITS_COLUMNS(COLUMN)                           \
    COLUMN(id, "id", text, notNull, noDefault)                  \
    COLUMN(serverId, "server_id", text, nullable, noDefault)    \
    COLUMN(name, "name", text, notNull, noDefault)              \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)        \
    COLUMN(shortName, "short_name", text, nullable, noDefault)  \
    COLUMN(active, "active", boolean, notNull, constant(true))  \
    COLUMN(version, "version", integer, notNull, constant(1))   \
    COLUMN(synced, "synced", boolean, notNull, constant(false)) \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(Unit, Units, "units", LEDROVA_UNITS_COLUMNS)
