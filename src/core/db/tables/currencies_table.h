/*
 * Declares the currencies table and its row, partial row and table class from a single column
 * list.
 */
#pragma once

#include "core/db/table_declaration.h"

// The currencies the shop works in; an amount times `exchangeRate` is the amount in the base
// currency.
#define LEDROVA_CURRENCIES_COLUMNS(COLUMN)                                 \
    COLUMN(id, "id", text, notNull, noDefault)                             \
    COLUMN(serverId, "server_id", text, nullable, noDefault)               \
    COLUMN(currencyCode, "currency_code", text, notNull, noDefault)        \
    COLUMN(currencySymbol, "currency_symbol", text, notNull, noDefault)    \
    COLUMN(name, "name", text, notNull, constant(""))                      \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)                   \
    COLUMN(exchangeRate, "exchange_rate", real, notNull, constant(1.0))    \
    COLUMN(isBase, "is_base", boolean, notNull, constant(false))           \
    COLUMN(decimalPlaces, "decimal_places", integer, notNull, constant(2)) \
    COLUMN(country, "country", text, notNull, constant(""))                \
    COLUMN(active, "active", boolean, notNull, constant(true))             \
    COLUMN(synced, "synced", boolean, notNull, constant(false))            \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

// A row stored without a rate gets 1.0, which leaves amounts unchanged: 100 stays 100 in the base
// currency. The generated SQL limits `isBase` to 0 or 1 in each row but not the number of rows
// that have it set.
LEDROVA_DECLARE_TABLE(Currency, Currencies, "currencies", LEDROVA_CURRENCIES_COLUMNS)
