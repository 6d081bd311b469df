#include "shared/shell/shell_destinations.h"

#include "core/auth/current_user_profile.h"
#include "core/l10n/translation_catalog.h"
#include "core/router/route_table.h"

#include <QUrl>

#include <array>

namespace {
using enum ModulePermission;

constexpr char kContext[] = "ShellDestinations";

// clang-format off
constexpr ShellDestination kHome { u"dashboard", QT_TRANSLATE_NOOP("ShellDestinations", "Home"), u"dashboard", dashboard };
constexpr ShellDestination kOrders { u"orders", QT_TRANSLATE_NOOP("ShellDestinations", "Orders"), u"receipt", order };
constexpr ShellDestination kAccounts { u"accounts", QT_TRANSLATE_NOOP("ShellDestinations", "Accounts"), u"bank", account };
constexpr ShellDestination kProducts { u"products", QT_TRANSLATE_NOOP("ShellDestinations", "Products"), u"inventory", product };
constexpr ShellDestination kCategories { u"categories", QT_TRANSLATE_NOOP("ShellDestinations", "Categories"), u"category", category };
constexpr ShellDestination kBrands { u"brands", QT_TRANSLATE_NOOP("ShellDestinations", "Brands"), u"brand", brand };
constexpr ShellDestination kUnits { u"units", QT_TRANSLATE_NOOP("ShellDestinations", "Units"), u"ruler", unit };
constexpr ShellDestination kContacts { u"contacts", QT_TRANSLATE_NOOP("ShellDestinations", "Contacts"), u"contacts", contact };
constexpr ShellDestination kVouchers { u"vouchers", QT_TRANSLATE_NOOP("ShellDestinations", "Vouchers"), u"longReceipt", voucher };
constexpr ShellDestination kPurchase { u"purchase", QT_TRANSLATE_NOOP("ShellDestinations", "Purchase"), u"cart", purchase };
constexpr ShellDestination kSalesReturns { u"sales-returns", QT_TRANSLATE_NOOP("ShellDestinations", "Sales Returns"), u"assignmentReturn", returns };
constexpr ShellDestination kPurchaseReturns { u"purchase-returns", QT_TRANSLATE_NOOP("ShellDestinations", "Purchase Returns"), u"assignmentReturned", returns };
constexpr ShellDestination kReports { u"reports", QT_TRANSLATE_NOOP("ShellDestinations", "Reports"), u"chart", report };
constexpr ShellDestination kStock { u"stock", QT_TRANSLATE_NOOP("ShellDestinations", "Stock Management"), u"warehouse", stock };
constexpr ShellDestination kStockTake { u"stock-take", QT_TRANSLATE_NOOP("ShellDestinations", "Stock Take"), u"factCheck", stockTake };
constexpr ShellDestination kHr { u"hr", QT_TRANSLATE_NOOP("ShellDestinations", "HR & Payroll"), u"badge", hr };
constexpr ShellDestination kFixedAssets { u"fixed-assets", QT_TRANSLATE_NOOP("ShellDestinations", "Fixed Assets"), u"building", asset };
constexpr ShellDestination kServiceItems { u"service-items", QT_TRANSLATE_NOOP("ShellDestinations", "Service Items"), u"handyman", std::nullopt };
constexpr ShellDestination kPartners { u"partners", QT_TRANSLATE_NOOP("ShellDestinations", "Partners"), u"handshake", partner };
constexpr ShellDestination kCurrency { u"currency", QT_TRANSLATE_NOOP("ShellDestinations", "Currency"), u"currencyExchange", currency };
constexpr ShellDestination kTax { u"tax", QT_TRANSLATE_NOOP("ShellDestinations", "Tax"), u"percent", account };
constexpr ShellDestination kUsers { u"users", QT_TRANSLATE_NOOP("ShellDestinations", "Users"), u"people", employeeRole };
constexpr ShellDestination kSettings { u"settings", QT_TRANSLATE_NOOP("ShellDestinations", "Settings"), u"settings", setting };
// clang-format on

// The phone bar's fourth tab, and the sidebar's last entry: the only way at desktop width
// to the modules the sidebar leaves out (categories, brands, units, stock, returns).
constexpr ShellDestination kMore{u"more", QT_TRANSLATE_NOOP("ShellDestinations", "More"), u"grid", std::nullopt};

constexpr std::array kSidebar{&kHome,     &kOrders,  &kAccounts,  &kProducts,     &kContacts,    &kVouchers,
                              &kPurchase, &kReports, &kStockTake, &kHr,           &kFixedAssets, &kPartners,
                              &kCurrency, &kTax,     &kUsers,     &kServiceItems, &kSettings,    &kMore};

constexpr std::array kMoreModules{&kProducts, &kCategories, &kBrands,       &kUnits,           &kContacts,
                                  &kVouchers, &kPurchase,   &kSalesReturns, &kPurchaseReturns, &kReports,
                                  &kStock,    &kStockTake,  &kHr,           &kFixedAssets,     &kServiceItems,
                                  &kPartners, &kCurrency,   &kTax,          &kUsers,           &kSettings};

constexpr std::array kPhoneTabs{&kHome, &kOrders, &kAccounts, &kMore};

template <std::size_t N> QList<const ShellDestination *> listOf(const std::array<const ShellDestination *, N> &items)
{
    return QList<const ShellDestination *>(items.begin(), items.end());
}

const RouteTable &routeTable()
{
    static const RouteTable routes;
    return routes;
}

QString pathOf(const QString &location)
{
    return QUrl(location).path();
}
} // namespace

QString ShellDestination::path() const
{
    const RouteTable &routes = routeTable();
    const Route *route = routes.find(routeName);
    Q_ASSERT_X(route, "ShellDestination", "every destination names a route of the table");
    return route->pattern.path();
}

QString ShellDestination::labelIn(const QString &languageCode) const
{
    return TranslationCatalog::translate(languageCode, kContext, label);
}

QVariantMap ShellDestination::toVariant(const QString &languageCode) const
{
    return {{QStringLiteral("path"), path()},
            {QStringLiteral("label"), labelIn(languageCode)},
            {QStringLiteral("iconName"), iconName.toString()}};
}

namespace ShellDestinations {

QList<const ShellDestination *> sidebar()
{
    return listOf(kSidebar);
}

QList<const ShellDestination *> moreModules()
{
    return listOf(kMoreModules);
}

QList<const ShellDestination *> visibleTo(const QList<const ShellDestination *> &entries,
                                          const CurrentUserProfile &profile)
{
    QList<const ShellDestination *> visible;
    for (const ShellDestination *entry : entries) {
        if (!entry->permission || profile.hasPermission(*entry->permission))
            visible << entry;
    }
    return visible;
}

std::optional<QString> currentSidebarPath(const QString &location)
{
    const QString path = pathOf(location);
    for (const ShellDestination *entry : kSidebar) {
        if (path.startsWith(entry->path()))
            return entry->path();
    }
    const RouteTable &routes = routeTable();
    const std::optional<RouteMatch> match = routes.match(location);
    if (!match)
        return std::nullopt;
    for (const ShellDestination *entry : kSidebar) {
        if (routes.find(entry->routeName)->feature == match->route->feature)
            return entry->path();
    }
    return std::nullopt;
}

PhoneTab phoneTabFor(const QString &location)
{
    const RouteTable &routes = routeTable();
    const std::optional<RouteMatch> match = routes.match(location);
    if (!match || match->route->placement != RoutePlacement::shell)
        return PhoneTab::home;
    const auto featureOf = [&routes](const ShellDestination &entry) { return routes.find(entry.routeName)->feature; };
    const QString &feature = match->route->feature;
    if (feature == featureOf(kHome))
        return PhoneTab::home;
    if (feature == featureOf(kOrders))
        return PhoneTab::orders;
    if (feature == featureOf(kAccounts))
        return PhoneTab::accounts;
    if (feature == routes.find(u"pos")->feature)
        return PhoneTab::none;
    return PhoneTab::more;
}

QList<const ShellDestination *> phoneTabs()
{
    return listOf(kPhoneTabs);
}

QString homePath()
{
    return kHome.path();
}

std::optional<QString> labelOfRoute(const QString &routeName, const QString &languageCode)
{
    for (const auto &entries : {listOf(kSidebar), listOf(kMoreModules)}) {
        for (const ShellDestination *entry : entries) {
            if (entry->routeName == routeName)
                return entry->labelIn(languageCode);
        }
    }
    return std::nullopt;
}

} // namespace ShellDestinations

QString PageTitles::titleOf(const QString &routeName, const QString &languageCode)
{
    return ShellDestinations::labelOfRoute(routeName, languageCode).value_or(QString());
}
