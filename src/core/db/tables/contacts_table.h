#pragma once

#include "core/db/table_declaration.h"

// Every party of the shop: customers, suppliers and employees, by three independent flags.
// `name` is the English name (the Arabic one when the shop gave no other), `name_ar` the
// Arabic one; DisplayName picks the one a screen shows.
#define LEDROVA_CONTACTS_COLUMNS(COLUMN)                                 \
    COLUMN(id, "id", text, notNull, noDefault)                           \
    COLUMN(serverId, "server_id", text, nullable, noDefault)             \
    COLUMN(name, "name", text, notNull, noDefault)                       \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)                 \
    COLUMN(phone, "phone", text, nullable, noDefault)                    \
    COLUMN(email, "email", text, nullable, noDefault)                    \
    COLUMN(address, "address", text, nullable, noDefault)                \
    COLUMN(isCustomer, "is_customer", boolean, notNull, constant(false)) \
    COLUMN(isSupplier, "is_supplier", boolean, notNull, constant(false)) \
    COLUMN(isEmployee, "is_employee", boolean, notNull, constant(false)) \
    COLUMN(balance, "balance", real, notNull, constant(0.0))             \
    COLUMN(taxNumber, "tax_number", text, nullable, noDefault)           \
    COLUMN(version, "version", integer, notNull, constant(1))            \
    COLUMN(synced, "synced", boolean, notNull, constant(false))          \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)              \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(Contact, Contacts, "contacts", LEDROVA_CONTACTS_COLUMNS)

// What a contact's statement on the server holds that no voucher of the device does (the
// history its balance brought forward comes from): one row per dated amount, debits less
// credits, by which the agings age that balance.
#define LEDROVA_CONTACT_HISTORY_COLUMNS(COLUMN)               \
    COLUMN(id, "id", integerKey, notNull, noDefault)          \
    COLUMN(contactId, "contact_id", text, notNull, noDefault) \
    COLUMN(date, "date", dateTime, notNull, noDefault)        \
    COLUMN(amount, "amount", real, notNull, noDefault)

LEDROVA_DECLARE_TABLE(ContactHistoryData, ContactHistory, "contact_history", LEDROVA_CONTACT_HISTORY_COLUMNS)
