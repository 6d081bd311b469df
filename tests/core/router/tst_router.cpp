#include "core/router/route_error.h"
#include "core/router/router.h"
#include "core/router/scan_mode.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

struct Expected
{
    const char *path;
    const char *name;
};

// The contract other screens navigate by, written out independently of the table.
const Expected kFullWindow[] = {
    {"/", "splash"},     {"/onboarding", "onboarding"}, {"/language-picker", "language-picker"},
    {"/login", "login"}, {"/register", "register"},     {"/scanner", "scanner"},
};

const Expected kShell[] = {
    {"/dashboard", "dashboard"},
    {"/orders", "orders"},
    {"/orders/:id", "order-details"},
    {"/orders/:id/refund", "refund"},
    {"/pos", "pos"},
    {"/accounts", "accounts"},
    {"/accounts/add", "account-add"},
    {"/accounts/edit/:id", "account-edit"},
    {"/accounts/detail/:id", "account-detail"},
    {"/accounts/:id/statement", "account-statement"},
    {"/products", "products"},
    {"/products/add", "product-add"},
    {"/products/detail/:id", "product-detail"},
    {"/products/edit/:id", "product-edit"},
    {"/products/import", "product-import"},
    {"/products/export", "product-export"},
    {"/products/quick-entry", "product-quick-entry"},
    {"/products/quick-edit", "product-quick-edit"},
    {"/contacts", "contacts"},
    {"/contacts/detail/:id", "contact-detail"},
    {"/contacts/add", "contact-add"},
    {"/contacts/edit/:id", "contact-edit"},
    {"/vouchers", "vouchers"},
    {"/vouchers/new", "journal-entry"},
    {"/vouchers/quick-receipt", "quick-receipt"},
    {"/vouchers/quick-payment", "quick-payment"},
    {"/vouchers/:id", "voucher-detail"},
    {"/purchase", "purchase"},
    {"/purchase-orders", "purchase-orders"},
    {"/purchase-orders/new", "purchase-order-new"},
    {"/purchase-invoices", "purchase-invoice-list"},
    {"/purchase-orders/:id/invoice", "purchase-invoice"},
    {"/purchase-orders/:id", "purchase-order-detail"},
    {"/purchase-orders/edit/:id", "purchase-order-edit"},
    {"/supplier-payment", "supplier-payment"},
    {"/supplier-payments", "supplier-payment-list"},
    {"/supplier-dues", "supplier-dues"},
    {"/supplier-dues/:id", "supplier-due-detail"},
    {"/reports", "reports"},
    {"/reports/trial-balance", "trial-balance"},
    {"/reports/profit-loss", "profit-loss"},
    {"/reports/balance-sheet", "balance-sheet"},
    {"/reports/aging", "aging-report"},
    {"/reports/daily-sales", "daily-sales"},
    {"/reports/inventory", "inventory-report"},
    {"/reports/sales-performance", "sales-performance"},
    {"/reports/purchased-goods", "purchased-goods"},
    {"/reports/sold-goods", "sold-goods"},
    {"/stock-take", "stock-take"},
    {"/stock-take/new", "stock-take-new"},
    {"/stock-take/:id/count", "stock-take-count"},
    {"/stock-take/:id/report", "stock-take-report"},
    {"/opening-inventory", "opening-inventory"},
    {"/hr", "hr"},
    {"/hr/salaries", "hr-salaries"},
    {"/hr/attendance", "hr-attendance"},
    {"/hr/payroll", "hr-payroll"},
    {"/hr/payroll/:id", "hr-payroll-detail"},
    {"/hr/payslip/:payrollId/:contactId", "hr-payslip"},
    {"/fixed-assets", "fixed-assets"},
    {"/service-items", "service-items"},
    {"/service-items/add", "service-item-add"},
    {"/service-items/edit/:id", "service-item-edit"},
    {"/partners", "partners"},
    {"/currency", "currency"},
    {"/tax", "tax"},
    {"/users", "users"},
    {"/settings", "settings"},
    {"/categories", "categories"},
    {"/categories/add", "category-add"},
    {"/categories/edit/:id", "category-edit"},
    {"/brands", "brands"},
    {"/units", "units"},
    {"/stock", "stock"},
    {"/returns/sales", "sales-returns"},
    {"/returns/sales/create", "sales-return-create"},
    {"/returns/sales/:id", "sales-return-detail"},
    {"/returns/purchase", "purchase-returns"},
    {"/returns/purchase/create", "purchase-return-create"},
    {"/returns/purchase/:id", "purchase-return-detail"},
    {"/more", "more"},
};

// Every route's screen counts as built, so a page carries the screen's own properties.
Router::ScreenLookup everyScreenBuilt()
{
    return [](const QString &) { return true; };
}

QStringList pageNames(const Navigator &navigator)
{
    QStringList names;
    for (const NavigatorPage &page : navigator.pages())
        names << page.routeName();
    return names;
}

QList<int> pageKeys(const Navigator &navigator)
{
    QList<int> keys;
    for (const NavigatorPage &page : navigator.pages())
        keys << page.key;
    return keys;
}

} // namespace

class TestRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableHoldsEveryRouteInOrder()
    {
        const RouteTable table;
        const std::vector<Route> &routes = table.routes();
        QCOMPARE(routes.size(), std::size(kFullWindow) + std::size(kShell));
        QCOMPARE(std::size(kShell), 81u);
        QSet<QString> names;
        for (size_t i = 0; i < routes.size(); ++i) {
            const bool fullWindow = i < std::size(kFullWindow);
            const Expected &expected = fullWindow ? kFullWindow[i] : kShell[i - std::size(kFullWindow)];
            QCOMPARE(routes[i].pattern.path(), QString::fromLatin1(expected.path));
            QCOMPARE(routes[i].name, QString::fromLatin1(expected.name));
            QCOMPARE(routes[i].placement, fullWindow ? RoutePlacement::fullWindow : RoutePlacement::shell);
            names.insert(routes[i].name);
        }
        QCOMPARE(names.size(), qsizetype(routes.size()));
    }

    void matchesEveryPathOfTheTable_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("parameters");
        static const QRegularExpression parameter(QStringLiteral(":(\\w+)"));
        for (const auto *list : {std::begin(kFullWindow), std::begin(kShell)}) {
            const auto *end = list == std::begin(kFullWindow) ? std::end(kFullWindow) : std::end(kShell);
            for (const Expected *route = list; route != end; ++route) {
                QString location = QString::fromLatin1(route->path);
                QVariantMap parameters;
                for (const auto &found : parameter.globalMatch(location)) {
                    const QString value = found.captured(1) + QStringLiteral("-7f3a");
                    parameters.insert(found.captured(1), value);
                }
                for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
                    location.replace(QLatin1Char(':') + it.key(), it.value().toString());
                QTest::newRow(route->path) << location << QString::fromLatin1(route->name) << parameters;
            }
        }
    }

    void matchesEveryPathOfTheTable()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QVariantMap, parameters);
        const std::optional<RouteMatch> match = RouteTable().match(location);
        QVERIFY2(match, qPrintable(location));
        QCOMPARE(match->route->name, name);
        QCOMPARE(match->pathParameters, parameters);
    }

    void fixedSegmentsWinOverParameters_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("parameters");
        const QVariantMap none;
        QTest::newRow("journal entry, not a voucher 'new'") << "/vouchers/new"
                                                            << "journal-entry" << none;
        QTest::newRow("quick receipt") << "/vouchers/quick-receipt"
                                       << "quick-receipt" << none;
        QTest::newRow("quick payment") << "/vouchers/quick-payment"
                                       << "quick-payment" << none;
        QTest::newRow("voucher id") << "/vouchers/newer"
                                    << "voucher-detail" << QVariantMap{{"id", "newer"}};
        QTest::newRow("new purchase order") << "/purchase-orders/new"
                                            << "purchase-order-new" << none;
        QTest::newRow("purchase order id") << "/purchase-orders/12"
                                           << "purchase-order-detail" << QVariantMap{{"id", "12"}};
        QTest::newRow("purchase order 'edit' is an id") << "/purchase-orders/edit"
                                                        << "purchase-order-detail" << QVariantMap{{"id", "edit"}};
        QTest::newRow("sales return create") << "/returns/sales/create"
                                             << "sales-return-create" << none;
        QTest::newRow("sales return id") << "/returns/sales/5"
                                         << "sales-return-detail" << QVariantMap{{"id", "5"}};
        QTest::newRow("purchase return create") << "/returns/purchase/create"
                                                << "purchase-return-create" << none;
        QTest::newRow("stock take new") << "/stock-take/new"
                                        << "stock-take-new" << none;
        QTest::newRow("products add is not an id") << "/products/add"
                                                   << "product-add" << none;
        QTest::newRow("payslip") << "/hr/payslip/9/c-12"
                                 << "hr-payslip" << QVariantMap{{"payrollId", "9"}, {"contactId", "c-12"}};
        QTest::newRow("trailing slash") << "/products/"
                                        << "products" << none;
        QTest::newRow("query is not part of the path") << "/orders?tab=2"
                                                       << "orders" << none;
        QTest::newRow("encoded id is decoded") << "/orders/a%2Fb%20c"
                                               << "order-details" << QVariantMap{{"id", "a/b c"}};
        QTest::newRow("unicode id") << "/contacts/detail/%D8%B9%D9%84%D9%8A"
                                    << "contact-detail" << QVariantMap{{"id", QStringLiteral("علي")}};
    }

    void fixedSegmentsWinOverParameters()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QVariantMap, parameters);
        const std::optional<RouteMatch> match = RouteTable().match(location);
        QVERIFY(match);
        QCOMPARE(match->route->name, name);
        QCOMPARE(match->pathParameters, parameters);
    }

    void locationsWithoutRoute_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "products";
        QTest::newRow("unknown") << "/nowhere";
        QTest::newRow("missing id") << "/products/detail";
        QTest::newRow("extra segment") << "/products/detail/1/more";
        QTest::newRow("empty segment") << "/products//add";
        QTest::newRow("double slash start") << "//products";
        QTest::newRow("other host") << "https://example.com/orders";
        QTest::newRow("case differs") << "/Products";
    }

    void locationsWithoutRoute()
    {
        QFETCH(QString, location);
        QVERIFY(!RouteTable().match(location));
        TestScope test;
        Router &router = test.scope().router();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Router: No route matches")));
        QVERIFY(!router.go(location));
        QCOMPARE(router.location(), QStringLiteral("/"));
    }

    void scannerModeComesFromTheQuery_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<ScanMode>("mode");
        QTest::newRow("no mode") << "/scanner" << ScanMode::pos;
        QTest::newRow("pos") << "/scanner?mode=pos" << ScanMode::pos;
        QTest::newRow("product search") << "/scanner?mode=productSearch" << ScanMode::productSearch;
        QTest::newRow("stock take") << "/scanner?mode=stockTake" << ScanMode::stockTake;
        QTest::newRow("case differs") << "/scanner?mode=StockTake" << ScanMode::pos;
        QTest::newRow("lower case") << "/scanner?mode=productsearch" << ScanMode::pos;
        QTest::newRow("empty") << "/scanner?mode=" << ScanMode::pos;
        QTest::newRow("unknown") << "/scanner?mode=camera" << ScanMode::pos;
        QTest::newRow("qualified name") << "/scanner?mode=ScanMode::stockTake" << ScanMode::pos;
        QTest::newRow("other parameter") << "/scanner?kind=stockTake" << ScanMode::pos;
    }

    void scannerModeComesFromTheQuery()
    {
        QFETCH(QString, location);
        QFETCH(ScanMode, mode);
        TestScope test;
        Router router(everyScreenBuilt());
        const NavigatorPage page = router.pageFor(location);
        QCOMPARE(page.routeName(), QStringLiteral("scanner"));
        QCOMPARE(page.screenProperties, (QVariantMap{{QStringLiteral("mode"), int(mode)}}));
    }

    void optionalTitleExtra_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<bool>("fails");
        const QVariantMap id{{"recordId", "a1"}};
        const QVariantMap titled{{"recordId", "a1"}, {"title", "Cash box"}};
        for (const char *location : {"/accounts/a1/statement", "/supplier-dues/a1"}) {
            const QByteArray l(location);
            QTest::newRow(l + " without extra") << location << QVariant() << id << false;
            QTest::newRow(l + " with null") << location << QVariant::fromValue(nullptr) << id << false;
            QTest::newRow(l + " with a text") << location << QVariant(QStringLiteral("Cash box")) << titled << false;
            QTest::newRow(l + " with an empty text")
                << location << QVariant(QString()) << QVariantMap{{"recordId", "a1"}, {"title", ""}} << false;
            QTest::newRow(l + " with a number") << location << QVariant(5) << QVariantMap() << true;
            QTest::newRow(l + " with a map")
                << location << QVariant(QVariantMap{{"name", "x"}}) << QVariantMap() << true;
        }
        QTest::newRow("other routes ignore the extra") << "/orders/a1" << QVariant(5) << id << false;
    }

    void optionalTitleExtra()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, extra);
        QFETCH(QVariantMap, properties);
        QFETCH(bool, fails);
        TestScope test;
        Router router(everyScreenBuilt());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(RouteError, router.pageFor(location, extra));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("takes a text or nothing")));
            QVERIFY(!router.push(location, extra));
            QCOMPARE(router.location(), QStringLiteral("/"));
        } else {
            QCOMPARE(router.pageFor(location, extra).screenProperties, properties);
        }
    }

    void locationForFillsParametersAndQuery()
    {
        const RouteTable table;
        QCOMPARE(table.locationFor(QStringLiteral("splash")), QStringLiteral("/"));
        QCOMPARE(table.locationFor(QStringLiteral("hr-payslip"), {{"payrollId", "9"}, {"contactId", "a/b"}}),
                 QStringLiteral("/hr/payslip/9/a%2Fb"));
        QCOMPARE(table.locationFor(QStringLiteral("scanner"), {}, {{"mode", "stockTake"}}),
                 QStringLiteral("/scanner?mode=stockTake"));
        const QString odd = QStringLiteral("a b&c=d/é");
        const QString location = table.locationFor(QStringLiteral("order-details"), {{"id", odd}}, {{"q", odd}});
        const std::optional<RouteMatch> match = table.match(location);
        QVERIFY(match);
        QCOMPARE(match->pathParameters.value("id").toString(), odd);
        QCOMPARE(match->queryParameters.value("q").toString(), odd);

        QVERIFY_THROWS_EXCEPTION(RouteError, table.locationFor(QStringLiteral("no-such-route")));
        QVERIFY_THROWS_EXCEPTION(RouteError, table.locationFor(QStringLiteral("hr-payslip"), {{"payrollId", "9"}}));
        QVERIFY_THROWS_EXCEPTION(RouteError, table.locationFor(QStringLiteral("order-details"), {{"id", ""}}));
    }

    void namedNavigation()
    {
        TestScope test;
        Router &router = test.scope().router();
        QVERIFY(router.goNamed(QStringLiteral("voucher-detail"), {{"id", "v9"}}));
        QCOMPARE(router.location(), QStringLiteral("/vouchers/v9"));
        QCOMPARE(router.routeName(), QStringLiteral("voucher-detail"));
        QVERIFY(router.pushNamed(QStringLiteral("scanner"), {}, {{"mode", "productSearch"}}));
        QCOMPARE(router.location(), QStringLiteral("/scanner?mode=productSearch"));
        QTest::ignoreMessage(QtWarningMsg, "Router: There is no route named \"nope\".");
        QVERIFY(!router.goNamed(QStringLiteral("nope")));
        QCOMPARE(router.routeName(), QStringLiteral("scanner"));
    }

    void goReplacesAndPushStacks()
    {
        TestScope test;
        Router &router = test.scope().router();
        Navigator &root = *router.rootNavigator();
        Navigator &shell = *router.shellNavigator();
        QAbstractItemModelTester rootTester(&root, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester shellTester(&shell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy locationChanges(&router, &Router::locationChanged);

        QCOMPARE(pageNames(root), QStringList{"splash"});
        QCOMPARE(shell.depth(), 0);
        QVERIFY(!router.canPop());
        QVERIFY(!router.pop());

        // From a full-window route into the shell: the shell frame replaces the splash.
        QVERIFY(router.go(QStringLiteral("/dashboard")));
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageNames(shell), QStringList{"dashboard"});
        const int frameKey = root.pages().first().key;

        QVERIFY(router.push(QStringLiteral("/orders")));
        QVERIFY(router.push(QStringLiteral("/orders/o1")));
        QCOMPARE(pageNames(shell), (QStringList{"dashboard", "orders", "order-details"}));
        const QList<int> shellKeys = pageKeys(shell);

        // The scanner stacks above the shell; closing it shows the shell's pages untouched.
        QVERIFY(router.push(QStringLiteral("/scanner?mode=stockTake")));
        QCOMPARE(pageNames(root), (QStringList{"shell", "scanner"}));
        QCOMPARE(router.location(), QStringLiteral("/scanner?mode=stockTake"));
        QVERIFY(router.pop());
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageKeys(shell), shellKeys);
        QCOMPARE(router.location(), QStringLiteral("/orders/o1"));

        // Going inside the shell replaces the shell's stack and keeps its frame.
        QVERIFY(router.go(QStringLiteral("/products")));
        QCOMPARE(pageNames(shell), QStringList{"products"});
        QCOMPARE(root.pages().first().key, frameKey);

        // A shell page pushed from above the shell closes the full-window pages over it.
        QVERIFY(router.push(QStringLiteral("/scanner")));
        QVERIFY(router.push(QStringLiteral("/products/detail/p1")));
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageNames(shell), (QStringList{"products", "product-detail"}));

        // Going to a full-window route replaces the shell.
        QVERIFY(router.go(QStringLiteral("/login")));
        QCOMPARE(pageNames(root), QStringList{"login"});
        QCOMPARE(shell.depth(), 0);

        // A shell page pushed from the login screen brings a new shell above it.
        QVERIFY(router.push(QStringLiteral("/settings")));
        QCOMPARE(pageNames(root), (QStringList{"login", "shell"}));
        QVERIFY(root.pages().last().key != frameKey);
        QCOMPARE(pageNames(shell), QStringList{"settings"});
        QVERIFY(router.pop());
        QCOMPARE(pageNames(root), QStringList{"login"});
        QCOMPARE(shell.depth(), 0);
        QCOMPARE(router.location(), QStringLiteral("/login"));
        QVERIFY(!router.pop());

        QCOMPARE(locationChanges.count(), 11);
    }

    void pagesOfScreensNotBuiltSayWhichRoute()
    {
        TestScope test;
        Router &router = test.scope().router();
        const NavigatorPage page = router.pageFor(QStringLiteral("/accounts/a1/statement"), QStringLiteral("Cash"));
        QCOMPARE(page.screenUrl, Router::moduleUrl(Router::notBuiltPageFile()));
        QCOMPARE(page.screenProperties,
                 (QVariantMap{{"routeName", "account-statement"}, {"location", "/accounts/a1/statement"}}));
        QCOMPARE(page.extra.toString(), QStringLiteral("Cash"));

        const QModelIndex top = router.rootNavigator()->index(0);
        QCOMPARE(top.data(Navigator::RouteNameRole).toString(), QStringLiteral("splash"));
        QCOMPARE(top.data(Navigator::ScreenUrlRole).toUrl(), Router::moduleUrl(Router::notBuiltPageFile()));

        Router built(everyScreenBuilt());
        QCOMPARE(built.pageFor(QStringLiteral("/products/edit/p1")).screenUrl,
                 QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/features/products/ui/screens/AddEditProductScreen.qml")));
        QCOMPARE(built.pageFor(QStringLiteral("/products/add")).screenProperties, QVariantMap());
    }
};

LEDROVA_TEST_MAIN(TestRouter)
#include "tst_router.moc"
