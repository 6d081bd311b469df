/*
 * Models recurring sales in three linked tables: a subscription names its type through
 * `subscriptionTypeId` and its customer through `contactId`, and an invoice names its subscription
 * through `subscriptionId`. The type offers defaults for amount, billing cycle and cycle days, and
 * the subscription has columns of its own for the same values, so one customer's terms can differ
 * from the type's. Each invoice again stores its own amount, which keeps it unchanged when the
 * subscription's amount is altered. The running totals `totalBilled` and `totalPaid` are stored on
 * the subscription and start at 0.0.
 */
#pragma once

#include "core/db/table_declaration.h"

// The kinds of subscription the shop sells to its customers (a copy of the server's).
#define LEDROVA_SUBSCRIPTION_TYPES_COLUMNS(COLUMN)                                           \
    COLUMN(id, "id", text, notNull, noDefault)                                               \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                                 \
    COLUMN(name, "name", text, notNull, noDefault)                                           \
    COLUMN(nameAr, "name_ar", text, nullable, noDefault)                                     \
    COLUMN(description, "description", text, nullable, noDefault)                            \
    COLUMN(defaultAmount, "default_amount", real, notNull, constant(0.0))                    \
    COLUMN(defaultBillingCycle, "default_billing_cycle", text, notNull, constant("monthly")) \
    COLUMN(defaultCycleDays, "default_cycle_days", integer, nullable, noDefault)             \
    COLUMN(customFieldsSchema, "custom_fields_schema", text, nullable, noDefault)            \
    COLUMN(revenueAccountId, "revenue_account_id", text, nullable, noDefault)                \
    COLUMN(isActive, "is_active", boolean, notNull, constant(true))                          \
    COLUMN(sortOrder, "sort_order", integer, notNull, constant(0))                           \
    COLUMN(synced, "synced", boolean, notNull, constant(false))                              \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                                  \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

// A type needs only `id` and `name`; its amount then is 0.0 and its cycle "monthly", with
// `defaultCycleDays` null. The schema does not carry these defaults over to a subscription: its
// `billingCycle` falls back to its own constant "monthly", even if the type says otherwise, so the
// writer has to copy the type's values. For a subscription `nextBillingDate` is required while
// `endDate` may be null, so code that compares dates must allow for one without an end. The flag
// here is `isActive` in column "is_active", unlike `active` in the products and salary tables,
// which matters in handwritten SQL.
LEDROVA_DECLARE_TABLE(SubscriptionType, SubscriptionTypes, "subscription_types", LEDROVA_SUBSCRIPTION_TYPES_COLUMNS)

// One customer's subscription to one type. `amount` is required although the type's
// `defaultAmount` has a default.
#define LEDROVA_CUSTOMER_SUBSCRIPTIONS_COLUMNS(COLUMN)                           \
    COLUMN(id, "id", text, notNull, noDefault)                                   \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                     \
    COLUMN(subscriptionNumber, "subscription_number", text, notNull, noDefault)  \
    COLUMN(subscriptionTypeId, "subscription_type_id", text, notNull, noDefault) \
    COLUMN(contactId, "contact_id", text, notNull, noDefault)                    \
    COLUMN(amount, "amount", real, notNull, noDefault)                           \
    COLUMN(billingCycle, "billing_cycle", text, notNull, constant("monthly"))    \
    COLUMN(cycleDays, "cycle_days", integer, nullable, noDefault)                \
    COLUMN(startDate, "start_date", dateTime, notNull, noDefault)                \
    COLUMN(endDate, "end_date", dateTime, nullable, noDefault)                   \
    COLUMN(nextBillingDate, "next_billing_date", dateTime, notNull, noDefault)   \
    COLUMN(status, "status", text, notNull, constant("active"))                  \
    COLUMN(autoRenew, "auto_renew", boolean, notNull, constant(true))            \
    COLUMN(customFields, "custom_fields", text, nullable, noDefault)             \
    COLUMN(totalBilled, "total_billed", real, notNull, constant(0.0))            \
    COLUMN(totalPaid, "total_paid", real, notNull, constant(0.0))                \
    COLUMN(notes, "notes", text, nullable, noDefault)                            \
    COLUMN(synced, "synced", boolean, notNull, constant(false))                  \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)                      \
    COLUMN(updatedAt, "updated_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(CustomerSubscription, CustomerSubscriptions, "customer_subscriptions",
                      LEDROVA_CUSTOMER_SUBSCRIPTIONS_COLUMNS)

// The invoices raised for a subscription; `voucherId` and `paymentVoucherId` are server ids.
#define LEDROVA_SUBSCRIPTION_INVOICES_COLUMNS(COLUMN)                         \
    COLUMN(id, "id", text, notNull, noDefault)                                \
    COLUMN(serverId, "server_id", text, nullable, noDefault)                  \
    COLUMN(invoiceNumber, "invoice_number", text, notNull, noDefault)         \
    COLUMN(subscriptionId, "subscription_id", text, notNull, noDefault)       \
    COLUMN(billingDate, "billing_date", dateTime, notNull, noDefault)         \
    COLUMN(dueDate, "due_date", dateTime, notNull, noDefault)                 \
    COLUMN(amount, "amount", real, notNull, noDefault)                        \
    COLUMN(status, "status", text, notNull, constant("pending"))              \
    COLUMN(voucherId, "voucher_id", text, nullable, noDefault)                \
    COLUMN(paymentVoucherId, "payment_voucher_id", text, nullable, noDefault) \
    COLUMN(paidAt, "paid_at", dateTime, nullable, noDefault)                  \
    COLUMN(synced, "synced", boolean, notNull, constant(false))               \
    COLUMN(createdAt, "created_at", dateTime, notNull, now)

LEDROVA_DECLARE_TABLE(SubscriptionInvoice, SubscriptionInvoices, "subscription_invoices",
                      LEDROVA_SUBSCRIPTION_INVOICES_COLUMNS)
