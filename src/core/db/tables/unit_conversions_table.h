#pragma once

#include "core/db/table_declaration.h"

// Ties two units with a factor: a quantity in the to-unit times `conversionFactor` is the
// same quantity in the from-unit. The key and the creation time are always assigned by SQLite.
#define LEDROVA_UNIT_CONVERSIONS_COLUMNS(COLUMN)                            \
    COLUMN(id, "id", integerKey, notNull, noDefault)                        \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                \
    COLUMN(fromUnitId, "from_unit_id", text, notNull, noDefault)            \
    COLUMN(toUnitId, "to_unit_id", text, notNull, noDefault)                \
    COLUMN(conversionFactor, "conversion_factor", real, notNull, noDefault) \
    COLUMN(synced, "synced", boolean, notNull, constant(false))             \
    COLUMN(createdAt, "created_at", dateTime, notNull, insertTime)

LEDROVA_DECLARE_TABLE(UnitConversion, UnitConversions, "unit_conversions", LEDROVA_UNIT_CONVERSIONS_COLUMNS)
