/*
 * Maps a queue row's entity type to the table and columns that a successful push updates. The
 * mapping is a compile-time table searched from top to bottom, so supporting another type means
 * adding a line. Two types may share a table, as "product" and "stock_adjustment" do, with
 * different flags.
 */
#include "core/sync/sync_entity_types.h"

#include "core/db/app_database.h"

#include <array>

namespace {

// What a successful push writes back, per queue entity type. Types without a line
// ("refund", "purchase_invoice") get nothing written back. A unit conversion's entity id
// is its integer row id, which the key column compares as a number.
constexpr std::array targets{
    SyncEntityTarget{"order", OrdersSchema::name, true, false},
    SyncEntityTarget{"purchase_order", PurchaseOrdersSchema::name, true, false, PurchaseOrderItemsSchema::name,
                     "purchase_order_id"},
    SyncEntityTarget{"voucher", VouchersSchema::name, true, true},
    SyncEntityTarget{"product", ProductsSchema::name, true, true},
    SyncEntityTarget{"contact", ContactsSchema::name, true, true},
    SyncEntityTarget{"category", CategoriesSchema::name, true, true},
    SyncEntityTarget{"brand", BrandsSchema::name, true, true},
    SyncEntityTarget{"unit", UnitsSchema::name, true, true},
    SyncEntityTarget{"unit_conversion", UnitConversionsSchema::name, true, false},
    SyncEntityTarget{"stock_take", StockTakesSchema::name, true, false},
    SyncEntityTarget{"stock_take_count", StockTakeItemsSchema::name, false, false},
    SyncEntityTarget{"attendance", AttendancesSchema::name, true, false},
    SyncEntityTarget{"payroll", PayrollsSchema::name, true, false},
    SyncEntityTarget{"employee_salary", EmployeeSalariesSchema::name, true, false},
    SyncEntityTarget{"payroll_item", PayrollItemsSchema::name, true, false},
    SyncEntityTarget{"account", AccountsSchema::name, true, false},
    SyncEntityTarget{"fixed_asset", FixedAssetsSchema::name, true, false},
    SyncEntityTarget{"sales_return", SalesReturnsSchema::name, true, false},
    SyncEntityTarget{"purchase_return", PurchaseReturnsSchema::name, true, false},
    SyncEntityTarget{"currency", CurrenciesSchema::name, true, false},
    SyncEntityTarget{"stock_adjustment", ProductsSchema::name, false, false},
};

} // namespace

// Returns a pointer into the static table, so it stays valid for the whole run and the caller must
// not free it. Types without a line, such as "refund", give null, which callers have to test.
const SyncEntityTarget *SyncEntityTypes::find(const QString &entityType)
{
    for (const SyncEntityTarget &target : targets) {
        // The view is built with an explicit size because a string_view need not end in a null
        // character. The comparison is case-sensitive, so "Order" finds nothing.
        if (QLatin1StringView(target.entityType.data(), qsizetype(target.entityType.size())) == entityType)
            return &target;
    }
    return nullptr;
}
