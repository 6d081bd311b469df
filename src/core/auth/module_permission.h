#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>

// The modules of the system a role can be given. The order is the order of the role sheet;
// each value's key is the text the tenant API, the `admin_roles.modules` column and the
// cached profile carry (compared exactly, case included).
enum class ModulePermission {
    dashboard,
    pos,
    order,
    salesDashboard,
    coupon,
    product,
    category,
    brand,
    unit,
    stock,
    stockTake,
    productAdjustment,
    purchase,
    returns,
    customer,
    supplier,
    contact,
    account,
    voucher,
    report,
    currency,
    asset,
    partner,
    hr,
    employee,
    employeeRole,
    onlineStore,
    setting,
    language,
    counter,
};

// What the role sheet and role cards show of a module.
struct ModulePermissionInfo
{
    ModulePermission permission;
    QStringView key;
    QStringView labelEn;
    QStringView labelAr;
    QStringView iconName; // the Material icon's name
};

namespace ModulePermissions {
// Every module, in order.
std::span<const ModulePermissionInfo> all();
const ModulePermissionInfo &info(ModulePermission permission);
QString key(ModulePermission permission);
// The module whose key is exactly `key`; none for any other text.
std::optional<ModulePermission> fromKey(QStringView key);
} // namespace ModulePermissions

// A set of modules that keeps the order in which they were first added.
class ModulePermissionSet
{
public:
    ModulePermissionSet() = default;
    ModulePermissionSet(std::initializer_list<ModulePermission> permissions);

    // Adds the modules of a JSON list's elements, each turned into text; elements that name
    // no module are skipped and repeats add nothing.
    static ModulePermissionSet fromKeyList(const nlohmann::ordered_json &list);

    void insert(ModulePermission permission);
    bool contains(ModulePermission permission) const { return m_items.contains(permission); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QList<ModulePermission> &items() const { return m_items; }
    // The keys in the set's order, as a JSON list.
    nlohmann::ordered_json toKeyList() const;

    bool operator==(const ModulePermissionSet &) const = default;

private:
    QList<ModulePermission> m_items;
};
