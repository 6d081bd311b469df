#pragma once

#include "tenant_server/tenant_api.h"

class TenantStore;

// The demo shop, made by code and the same on every run: roles, currencies, categories with
// subcategories, brands, units with conversions, `productCount` products with English and
// Arabic names, a few customers and suppliers, three employees with salaries and the
// attendance of the month before the store's date, the chart of accounts with the roles its
// ledger books by, and its one user. The shop opens with 5,000.00 in the main cash, 50,000.00
// in the bank and its stock at cost in the inventory, against what it owes its suppliers (what
// their statements leave unpaid) and the owner's capital.
namespace DemoShop {
void fill(TenantStore &store, int productCount);
// The chart of accounts alone, its inventory the cost of the products the store holds, its
// payables what the store's suppliers are owed.
void addChart(TenantStore &store);
// The documents the reports show before any sale: the purchase invoices of the shop (the
// approved one whose amount Gulf Foods Trading's statement tells, and a draft of the
// store's month still open to correction) and an order of Sara Al-Amin's still pending
// (neither moves stock or books). Kept apart from fill() so the shop's order count starts at 0.
void addOpenDocuments(TenantStore &store);
// The user who signs in, with the administrator role (every module).
TenantAccount account(const QString &email, const QString &password);
} // namespace DemoShop
