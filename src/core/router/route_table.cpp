#include "core/router/route_table.h"

#include "core/router/route_error.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

struct Entry
{
    QStringView path;
    QStringView name;
    QStringView feature;
    QStringView screen;
    RouteExtra extra = RouteExtra::none;
    RouteQuery query = RouteQuery::none;
};

constexpr auto kTitle = RouteExtra::optionalTitle;

const Entry kFullWindowRoutes[] = {
    {u"/", u"splash", u"splash", u"SplashScreen"},
    {u"/onboarding", u"onboarding", u"onboarding", u"OnboardingScreen"},
    {u"/language-picker", u"language-picker", u"onboarding", u"LanguagePickerScreen"},
    {u"/login", u"login", u"auth", u"LoginScreen"},
    {u"/register", u"register", u"auth", u"RegisterScreen"},
    {u"/scanner", u"scanner", u"scanner", u"ScannerScreen", RouteExtra::none, RouteQuery::scanMode},
};

const Entry kShellRoutes[] = {
    {u"/dashboard", u"dashboard", u"dashboard", u"DashboardScreen"},
    {u"/orders", u"orders", u"orders", u"OrderListScreen"},
    {u"/orders/:id", u"order-details", u"orders", u"OrderDetailScreen"},
    {u"/orders/:id/refund", u"refund", u"orders", u"RefundScreen"},
    {u"/pos", u"pos", u"pos", u"PosScreen"},
    {u"/accounts", u"accounts", u"accounts", u"AccountListScreen"},
    {u"/accounts/add", u"account-add", u"accounts", u"AddEditAccountScreen"},
    {u"/accounts/edit/:id", u"account-edit", u"accounts", u"AddEditAccountScreen"},
    {u"/accounts/detail/:id", u"account-detail", u"accounts", u"AccountDetailScreen"},
    {u"/accounts/:id/statement", u"account-statement", u"accounts", u"AccountStatementScreen", kTitle},
    {u"/products", u"products", u"products", u"ProductListScreen"},
    {u"/products/add", u"product-add", u"products", u"AddEditProductScreen"},
    {u"/products/detail/:id", u"product-detail", u"products", u"ProductDetailScreen"},
    {u"/products/edit/:id", u"product-edit", u"products", u"AddEditProductScreen"},
    {u"/products/import", u"product-import", u"products", u"ProductImportScreen"},
    {u"/products/export", u"product-export", u"products", u"ProductExportScreen"},
    {u"/products/quick-entry", u"product-quick-entry", u"products", u"QuickProductEntryScreen"},
    {u"/products/quick-edit", u"product-quick-edit", u"products", u"QuickProductEditScreen"},
    {u"/contacts", u"contacts", u"contacts", u"ContactListScreen"},
    {u"/contacts/detail/:id", u"contact-detail", u"contacts", u"ContactDetailScreen"},
    {u"/contacts/add", u"contact-add", u"contacts", u"AddEditContactScreen"},
    {u"/contacts/edit/:id", u"contact-edit", u"contacts", u"AddEditContactScreen"},
    {u"/vouchers", u"vouchers", u"vouchers", u"VoucherListScreen"},
    {u"/vouchers/new", u"journal-entry", u"vouchers", u"JournalEntryFormScreen"},
    {u"/vouchers/quick-receipt", u"quick-receipt", u"vouchers", u"QuickReceiptScreen"},
    {u"/vouchers/quick-payment", u"quick-payment", u"vouchers", u"QuickPaymentScreen"},
    {u"/vouchers/:id", u"voucher-detail", u"vouchers", u"VoucherDetailScreen"},
    {u"/purchase", u"purchase", u"purchase", u"PurchaseListScreen"},
    {u"/purchase-orders", u"purchase-orders", u"purchase", u"PurchaseOrderListScreen"},
    {u"/purchase-orders/new", u"purchase-order-new", u"purchase", u"PurchaseOrderFormScreen"},
    {u"/purchase-invoices", u"purchase-invoice-list", u"purchase", u"PurchaseInvoiceListScreen"},
    {u"/purchase-orders/:id/invoice", u"purchase-invoice", u"purchase", u"PurchaseInvoiceScreen"},
    {u"/purchase-orders/:id", u"purchase-order-detail", u"purchase", u"PurchaseOrderDetailScreen"},
    {u"/purchase-orders/edit/:id", u"purchase-order-edit", u"purchase", u"PurchaseOrderFormScreen"},
    {u"/supplier-payment", u"supplier-payment", u"purchase", u"SupplierPaymentScreen", RouteExtra::none,
     RouteQuery::contact},
    {u"/supplier-payments", u"supplier-payment-list", u"purchase", u"SupplierPaymentListScreen"},
    {u"/supplier-dues", u"supplier-dues", u"purchase", u"SupplierDuesScreen"},
    {u"/supplier-dues/:id", u"supplier-due-detail", u"purchase", u"SupplierDueDetailScreen", kTitle},
    {u"/reports", u"reports", u"reports", u"ReportsScreen"},
    {u"/reports/trial-balance", u"trial-balance", u"reports", u"TrialBalanceScreen"},
    {u"/reports/profit-loss", u"profit-loss", u"reports", u"ProfitLossScreen"},
    {u"/reports/balance-sheet", u"balance-sheet", u"reports", u"BalanceSheetScreen"},
    {u"/reports/aging", u"aging-report", u"reports", u"AgingReportScreen"},
    {u"/reports/daily-sales", u"daily-sales", u"reports", u"DailySalesScreen"},
    {u"/reports/inventory", u"inventory-report", u"reports", u"InventoryReportScreen"},
    {u"/reports/sales-performance", u"sales-performance", u"reports", u"SalesPerformanceScreen"},
    {u"/reports/purchased-goods", u"purchased-goods", u"reports", u"PurchasedGoodsScreen"},
    {u"/reports/sold-goods", u"sold-goods", u"reports", u"SoldGoodsScreen"},
    {u"/stock-take", u"stock-take", u"stock_take", u"StockTakeScreen"},
    {u"/stock-take/new", u"stock-take-new", u"stock_take", u"StockTakeCreateScreen"},
    {u"/stock-take/:id/count", u"stock-take-count", u"stock_take", u"StockTakeCountScreen"},
    {u"/stock-take/:id/report", u"stock-take-report", u"stock_take", u"StockTakeReportScreen"},
    {u"/opening-inventory", u"opening-inventory", u"stock", u"OpeningInventoryScreen"},
    {u"/hr", u"hr", u"hr", u"HrScreen"},
    {u"/hr/salaries", u"hr-salaries", u"hr", u"SalaryConfigScreen"},
    {u"/hr/attendance", u"hr-attendance", u"hr", u"AttendanceScreen"},
    {u"/hr/payroll", u"hr-payroll", u"hr", u"PayrollScreen"},
    {u"/hr/payroll/:id", u"hr-payroll-detail", u"hr", u"PayrollDetailScreen"},
    {u"/hr/payslip/:payrollId/:contactId", u"hr-payslip", u"hr", u"PayslipScreen"},
    {u"/fixed-assets", u"fixed-assets", u"fixed_assets", u"FixedAssetsScreen"},
    {u"/service-items", u"service-items", u"service_items", u"ServiceItemListScreen"},
    {u"/service-items/add", u"service-item-add", u"service_items", u"AddEditServiceItemScreen"},
    {u"/service-items/edit/:id", u"service-item-edit", u"service_items", u"AddEditServiceItemScreen"},
    {u"/partners", u"partners", u"partners", u"PartnersScreen"},
    {u"/currency", u"currency", u"currency", u"CurrencyScreen"},
    {u"/tax", u"tax", u"tax", u"TaxScreen"},
    {u"/users", u"users", u"users", u"UsersScreen"},
    {u"/settings", u"settings", u"settings", u"SettingsScreen"},
    {u"/categories", u"categories", u"categories", u"CategoryListScreen"},
    {u"/categories/add", u"category-add", u"categories", u"AddEditCategoryScreen"},
    {u"/categories/edit/:id", u"category-edit", u"categories", u"AddEditCategoryScreen"},
    {u"/brands", u"brands", u"brands", u"BrandListScreen"},
    {u"/units", u"units", u"units", u"UnitListScreen"},
    {u"/stock", u"stock", u"stock", u"StockListScreen"},
    {u"/returns/sales", u"sales-returns", u"returns", u"SalesReturnListScreen"},
    {u"/returns/sales/create", u"sales-return-create", u"returns", u"CreateSalesReturnScreen"},
    {u"/returns/sales/:id", u"sales-return-detail", u"returns", u"SalesReturnDetailScreen"},
    {u"/returns/purchase", u"purchase-returns", u"returns", u"PurchaseReturnListScreen"},
    {u"/returns/purchase/create", u"purchase-return-create", u"returns", u"CreatePurchaseReturnScreen"},
    {u"/returns/purchase/:id", u"purchase-return-detail", u"returns", u"PurchaseReturnDetailScreen"},
    {u"/more", u"more", u"more", u"MoreScreen"},
};

void append(std::vector<Route> &routes, const Entry &entry, RoutePlacement placement)
{
    routes.push_back(Route{RoutePattern(entry.path.toString()), entry.name.toString(), placement,
                           entry.feature.toString(), entry.screen.toString(), entry.extra, entry.query});
}

// The decoded segments of an absolute path; a trailing "/" is ignored, an empty segment
// inside the path matches nothing.
std::optional<QStringList> segmentsOf(const QString &encodedPath)
{
    if (!encodedPath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    QStringList segments = encodedPath.mid(1).split(QLatin1Char('/'));
    if (!segments.isEmpty() && segments.last().isEmpty())
        segments.removeLast();
    for (QString &segment : segments) {
        if (segment.isEmpty())
            return std::nullopt;
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    }
    return segments;
}

} // namespace

RouteTable::RouteTable()
{
    m_routes.reserve(std::size(kFullWindowRoutes) + std::size(kShellRoutes));
    for (const Entry &entry : kFullWindowRoutes)
        append(m_routes, entry, RoutePlacement::fullWindow);
    for (const Entry &entry : kShellRoutes)
        append(m_routes, entry, RoutePlacement::shell);
}

const Route *RouteTable::find(QStringView name) const
{
    for (const Route &route : m_routes) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

std::optional<RouteMatch> RouteTable::match(const QString &location) const
{
    const QUrl url(location);
    if (!url.isValid() || !url.isRelative() || !url.host().isEmpty())
        return std::nullopt;
    const std::optional<QStringList> segments = segmentsOf(url.path(QUrl::FullyEncoded));
    if (!segments)
        return std::nullopt;
    for (const Route &route : m_routes) {
        std::optional<QVariantMap> parameters = route.pattern.match(*segments);
        if (!parameters)
            continue;
        QVariantMap query;
        // The last of repeated keys wins.
        for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            query.insert(key, value);
        return RouteMatch{&route, location, std::move(*parameters), std::move(query)};
    }
    return std::nullopt;
}

QString RouteTable::locationFor(const QString &name, const QVariantMap &pathParameters,
                                const QVariantMap &queryParameters) const
{
    const Route *route = find(name);
    if (!route) {
        throw RouteError(QStringLiteral("There is no route named \"%1\".").arg(name),
                         QStringLiteral("لا يوجد مسار باسم \"%1\".").arg(name));
    }
    const std::optional<QString> path = route->pattern.fill(pathParameters);
    if (!path) {
        const QString expected = route->pattern.parameterNames().join(QStringLiteral(", "));
        throw RouteError(QStringLiteral("The route \"%1\" needs the path parameters %2.").arg(name, expected),
                         QStringLiteral("المسار \"%1\" يحتاج إلى معاملات المسار %2.").arg(name, expected));
    }
    if (queryParameters.isEmpty())
        return *path;
    QUrlQuery query;
    for (auto it = queryParameters.cbegin(); it != queryParameters.cend(); ++it)
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(it.key())),
                           QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
    return *path + QLatin1Char('?') + query.query(QUrl::FullyEncoded);
}
