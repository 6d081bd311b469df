#pragma once

#include <nlohmann/json.hpp>

class TenantStore;

// The chart the tenant answers for GET /accounts/tree: {"accounts": [...]}, the accounts
// without a parent (or whose parent is gone), each with its "children" nested the same way,
// in id order.
nlohmann::ordered_json accountTree(const TenantStore &store);
