#include "core/sync/entity_pulls.h"

#include "core/sync/data_sync_service.h"

#include <QtGlobal>

#include <array>

namespace {

using S = DataSyncService;

// The order matters: the unit pull fills the unit map that the unit-conversion pull reads;
// the category, brand and contact pulls fill the maps that the product pull reads; the
// product pull fills the map that the document pulls of the later phases read.
constexpr std::array phases{
    PullPhase{"master_data", 15, "phase2", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during master data sync")},
    PullPhase{"contacts_accounts", 35, "phase3",
              QT_TRANSLATE_NOOP("PullPhase", "Connection lost during contacts/accounts sync")},
    PullPhase{"products", 55, "phase4", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during products sync")},
    PullPhase{"orders", 72, "phase5", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during orders sync")},
    PullPhase{"grn", 78, "phase5b", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during GRN sync")},
    PullPhase{"returns", 88, "phase6", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during returns/vouchers sync")},
};

// The document and ledger pulls come with their features: each sets its pull here. Until
// then it is null, and the full pull and the change poll skip it and say so.
constexpr std::array pulls{
    EntityPull{"role", 0, nullptr, &S::syncRoles},
    EntityPull{"currency", 0, "currencies", &S::syncCurrencies},
    EntityPull{"brand", 0, "brands", &S::syncBrands},
    EntityPull{"unit", 0, "units", &S::syncUnits},
    EntityPull{"unit_conversion", 0, "units", &S::syncUnitConversions},
    EntityPull{"subscription_type", 0, nullptr, nullptr},
    EntityPull{"category", 1, "categories", &S::syncCategoryTree},
    EntityPull{"contact", 1, "contacts", nullptr},
    EntityPull{"account", 1, "accounts", nullptr},
    EntityPull{"employee_salary", 1, "employee_salaries", nullptr},
    EntityPull{"attendance", 1, "attendances", nullptr},
    EntityPull{"payroll", 1, "payrolls", nullptr},
    EntityPull{"product", 2, "products", &S::syncProducts},
    EntityPull{"fixed_asset", 2, "fixed_assets", nullptr},
    EntityPull{"subscription", 2, nullptr, nullptr},
    EntityPull{"subscription_invoice", 2, nullptr, nullptr},
    EntityPull{"order", 3, "orders", nullptr},
    EntityPull{"purchase_order", 3, "purchase_orders", nullptr},
    EntityPull{"stock_take", 3, "stock_takes", nullptr},
    EntityPull{"grn", 4, "goods_received_notes", nullptr},
    EntityPull{"sales_return", 5, "sales_returns", nullptr},
    EntityPull{"purchase_return", 5, "purchase_returns", nullptr},
    EntityPull{"voucher", 5, "vouchers", nullptr},
    EntityPull{"purchase_invoice", 5, "purchase_invoices", nullptr},
    EntityPull{"supplier_payment", 5, "supplier_payments", nullptr},
};

} // namespace

std::span<const PullPhase> pullPhases()
{
    return phases;
}

std::span<const EntityPull> entityPulls()
{
    return pulls;
}
