#pragma once

#include "tenant_server/tenant_api.h"

class TenantStore;

// The demo shop, made by code and the same on every run: roles, currencies, categories with
// subcategories, brands, units with conversions, `productCount` products with English and
// Arabic names, a few customers and suppliers, three employees with salaries and the
// attendance of the month before the store's date, the chart of accounts with the main
// cash account, and its one user.
namespace DemoShop {
void fill(TenantStore &store, int productCount);
// The user who signs in, with the administrator role (every module).
TenantAccount account(const QString &email, const QString &password);
} // namespace DemoShop
