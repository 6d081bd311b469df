/*
 * Keeps the one table of modules and the set built on it. Lookups by value index the table,
 * lookups by key search it, and ModulePermissionSet uses both to turn key lists into modules and
 * back. Reading a list is lenient: elements that match no key are dropped, so writing the set out
 * again gives only known keys, in the order first seen.
 */
#include "core/auth/module_permission.h"

#include <array>
#include <nlohmann/json.hpp>

namespace {
using enum ModulePermission;

// Rows stand in the order of the enumerators. A new module needs its enumerator, its row at the
// same position and a larger array size, because `info` indexes without a bounds check. Changing a
// key makes lists already stored with the old text lose that module, as unknown keys are skipped.
constexpr std::array<ModulePermissionInfo, 30> kModules{{
    {dashboard, u"dashboard", u"Dashboard", u"لوحة القيادة", u"dashboard_outlined"},
    {pos, u"pos", u"POS", u"نقطة البيع", u"point_of_sale"},
    {order, u"order", u"Orders", u"الطلبات", u"receipt_long_outlined"},
    {salesDashboard, u"salesDashboard", u"Sales Dashboard", u"لوحة المبيعات", u"trending_up_outlined"},
    {coupon, u"coupon", u"Coupons", u"الكوبونات", u"local_offer_outlined"},
    {product, u"product", u"Products", u"المنتجات", u"inventory_2_outlined"},
    {category, u"category", u"Categories", u"التصنيفات", u"category_outlined"},
    {brand, u"brand", u"Brands", u"العلامات التجارية", u"branding_watermark_outlined"},
    {unit, u"unit", u"Units", u"الوحدات", u"straighten_outlined"},
    {stock, u"stock", u"Stock", u"المخزون", u"warehouse_outlined"},
    {stockTake, u"stockTake", u"Stock Take", u"الجرد", u"fact_check_outlined"},
    {productAdjustment, u"productAdjustment", u"Adjustment", u"تعديل المنتجات", u"tune_outlined"},
    {purchase, u"purchase", u"Purchase", u"المشتريات", u"shopping_cart_outlined"},
    {returns, u"returns", u"Returns", u"المرتجعات", u"assignment_return_outlined"},
    {customer, u"customer", u"Customers", u"العملاء", u"people_alt_outlined"},
    {supplier, u"supplier", u"Suppliers", u"الموردون", u"local_shipping_outlined"},
    {contact, u"contact", u"Contacts", u"جهات الاتصال", u"contacts_outlined"},
    {account, u"account", u"Accounts", u"الحسابات", u"account_tree_outlined"},
    {voucher, u"voucher", u"Vouchers", u"القيود", u"description_outlined"},
    {report, u"report", u"Reports", u"التقارير", u"bar_chart_outlined"},
    {currency, u"currency", u"Currency", u"العملات", u"currency_exchange"},
    {asset, u"asset", u"Fixed Assets", u"الأصول الثابتة", u"business_outlined"},
    {partner, u"partner", u"Partners", u"الشركاء", u"handshake_outlined"},
    {hr, u"hr", u"HR", u"الموارد البشرية", u"people_outline"},
    {employee, u"employee", u"Employees", u"الموظفون", u"badge_outlined"},
    {employeeRole, u"employeeRole", u"Employee Roles", u"أدوار الموظفين", u"assignment_ind_outlined"},
    {onlineStore, u"onlineStore", u"Online Store", u"المتجر الإلكتروني", u"storefront_outlined"},
    {setting, u"setting", u"Settings", u"الإعدادات", u"settings_outlined"},
    {language, u"language", u"Language", u"اللغة", u"language_outlined"},
    {counter, u"counter", u"Counters", u"العدادات", u"pin_outlined"},
}};

// The table is indexed by the enumeration's value.
constexpr bool tableFollowsEnum()
{
    // For example, row 2 must be `order`, whose value is 2. A size raised without a new row is
    // caught too: the unfilled last entry has the value 0, which is not its index.
    for (std::size_t i = 0; i < kModules.size(); ++i) {
        if (static_cast<std::size_t>(kModules[i].permission) != i)
            return false;
    }
    return true;
}
// A misplaced row stops the build here, before `info` could return another module's entry.
static_assert(tableFollowsEnum());

// An element that is not a text takes its JSON form, so 5 becomes "5" and is then skipped as an
// unknown key instead of throwing.
QString elementText(const nlohmann::ordered_json &element)
{
    if (element.is_string())
        return QString::fromStdString(element.get<std::string>());
    return QString::fromStdString(element.dump());
}
} // namespace

std::span<const ModulePermissionInfo> ModulePermissions::all()
{
    return kModules;
}

const ModulePermissionInfo &ModulePermissions::info(ModulePermission permission)
{
    return kModules[static_cast<std::size_t>(permission)];
}

QString ModulePermissions::key(ModulePermission permission)
{
    return info(permission).key.toString();
}

std::optional<ModulePermission> ModulePermissions::fromKey(QStringView key)
{
    // A plain search through the rows; case counts, so "pos" is found and "POS" is not.
    for (const ModulePermissionInfo &module : kModules) {
        if (module.key == key)
            return module.permission;
    }
    return std::nullopt;
}

ModulePermissionSet::ModulePermissionSet(std::initializer_list<ModulePermission> permissions)
{
    for (ModulePermission permission : permissions)
        insert(permission);
}

ModulePermissionSet ModulePermissionSet::fromKeyList(const nlohmann::ordered_json &list)
{
    ModulePermissionSet set;
    // Needed because the JSON library also lets a loop run over other values: a lone text "pos"
    // would count as one element, and an object would give its values.
    if (!list.is_array())
        return set;
    for (const auto &element : list) {
        // The list ["pos", "x", "pos", "order"] gives pos, then order.
        if (const auto permission = ModulePermissions::fromKey(elementText(element)))
            set.insert(*permission);
    }
    return set;
}

void ModulePermissionSet::insert(ModulePermission permission)
{
    // Keeps each module once, so size() counts distinct modules. The order is part of equality:
    // pos, order and order, pos are different sets, and a profile that differs only in this counts
    // as changed.
    if (!m_items.contains(permission))
        m_items.append(permission);
}

nlohmann::ordered_json ModulePermissionSet::toKeyList() const
{
    // Starts as an array so that an empty set is written as [] and not as null.
    auto list = nlohmann::ordered_json::array();
    for (ModulePermission permission : m_items)
        list.push_back(ModulePermissions::key(permission).toStdString());
    return list;
}
