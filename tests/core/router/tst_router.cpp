#include "core/router/route_error.h"
#include "core/router/router.h"
#include "features/scanner/providers/scan_modes.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Every route's screen counts as built, so a page carries the screen's own properties.
Router::ScreenLookup everyScreenBuilt()
{
    return [](const QString &) { return true; };
}

// Lists the stack from the bottom up, so the page on top is the last name.
QStringList pageNames(const Navigator &navigator)
{
    QStringList names;
    for (const NavigatorPage &page : navigator.pages())
        names << page.routeName();
    return names;
}

// Names can't tell a kept page from a new one of the same route. Keys can: equal lists before and
// after a step mean the pages stayed.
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
    // Names are unique, and the full-window routes come before those of the shell (the
    // matching order the table promises).
    void namesAreUniqueAndFullWindowRoutesComeFirst()
    {
        const RouteTable table;
        QSet<QString> names;
        bool inShell = false;
        for (const Route &route : table.routes()) {
            QVERIFY2(!names.contains(route.name), qPrintable(route.name));
            names.insert(route.name);
            // Once set, the flag stays set, so the check after it fails at a full-window route
            // that follows a shell route. In the order full, shell, full it is the third that
            // fails.
            inShell = inShell || route.placement == RoutePlacement::shell;
            QVERIFY2(!inShell || route.placement == RoutePlacement::shell, qPrintable(route.name));
        }
        // The loop checks nothing on an empty table, so that case is ruled out here.
        QVERIFY(!names.isEmpty());
    }

    // Makes one row per route from the table itself, so a route added later is covered without a
    // change here.
    void everyRouteIsReachedByItsOwnLocation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("parameters");
        const RouteTable table;
        for (const Route &route : table.routes()) {
            QVariantMap parameters;
            // The value is built from the parameter's name, as in "id-7f3a" for "id". Two
            // parameters of one route thus get different values, and a swap between them would
            // show.
            for (const QString &parameter : route.pattern.parameterNames())
                parameters.insert(parameter, parameter + QStringLiteral("-7f3a"));
            QTest::newRow(qPrintable(route.pattern.path())) << route.name << parameters;
        }
    }

    // A route's own location, its parameters filled in, matches that route and no route
    // listed before it, and gives the parameters back.
    void everyRouteIsReachedByItsOwnLocation()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, parameters);
        const RouteTable table;
        // Goes from name to location and back. If a route listed earlier also fits the location,
        // match() gives that one and the name comparison fails.
        const QString location = table.locationFor(name, parameters);
        const std::optional<RouteMatch> match = table.match(location);
        QVERIFY2(match, qPrintable(location));
        QCOMPARE(match->route->name, name);
        QCOMPARE(match->pathParameters, parameters);
    }

    void fixedSegmentsWinOverParameters_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("parameters");
        // Expected where a route takes no parameters, so a fixed segment wrongly caught as an id
        // would show up here as well as in the name.
        const QVariantMap none;
        QTest::newRow("journal entry, not a voucher 'new'") << "/vouchers/new"
                                                            << "journal-entry" << none;
        QTest::newRow("quick receipt") << "/vouchers/quick-receipt"
                                       << "quick-receipt" << none;
        QTest::newRow("quick payment") << "/vouchers/quick-payment"
                                       << "quick-payment" << none;
        // Begins with "new" but is a different segment: fixed segments are compared whole, not by
        // their beginning.
        QTest::newRow("voucher id") << "/vouchers/newer"
                                    << "voucher-detail" << QVariantMap{{"id", "newer"}};
        QTest::newRow("new purchase order") << "/purchase-orders/new"
                                            << "purchase-order-new" << none;
        QTest::newRow("purchase order id") << "/purchase-orders/12"
                                           << "purchase-order-detail" << QVariantMap{{"id", "12"}};
        // No fixed route claims "edit" in this place, so the parameter takes it like another id.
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
        // Two parameters in a row, which must be filled in the order of their segments.
        QTest::newRow("payslip") << "/hr/payslip/9/c-12"
                                 << "hr-payslip" << QVariantMap{{"payrollId", "9"}, {"contactId", "c-12"}};
        // One slash at the end is ignored. An empty segment in the middle is not, as the rows of
        // locationsWithoutRoute show.
        QTest::newRow("trailing slash") << "/products/"
                                        << "products" << none;
        QTest::newRow("query is not part of the path") << "/orders?tab=2"
                                                       << "orders" << none;
        // The path must be split before it is decoded. Decoding first would turn %2F into a
        // separator and give three segments, "orders", "a" and "b c", instead of one id "a/b c".
        QTest::newRow("encoded id is decoded") << "/orders/a%2Fb%20c"
                                               << "order-details" << QVariantMap{{"id", "a/b c"}};
        // The escapes are UTF-8 bytes, two for each Arabic letter, and must be decoded together to
        // give the text.
        QTest::newRow("unicode id") << "/contacts/detail/%D8%B9%D9%84%D9%8A"
                                    << "contact-detail" << QVariantMap{{"id", QStringLiteral("علي")}};
    }

    void fixedSegmentsWinOverParameters()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QVariantMap, parameters);
        const RouteTable table; // the match points into it
        const std::optional<RouteMatch> match = table.match(location);
        QVERIFY(match);
        QCOMPARE(match->route->name, name);
        QCOMPARE(match->pathParameters, parameters);
    }

    // Locations that must be refused, among them several that differ from a real route by one
    // detail.
    void locationsWithoutRoute_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "products";
        QTest::newRow("unknown") << "/nowhere";
        // The detail route needs an id segment after "detail"; without it the location is too
        // short, and with two it is too long.
        QTest::newRow("missing id") << "/products/detail";
        QTest::newRow("extra segment") << "/products/detail/1/more";
        QTest::newRow("empty segment") << "/products//add";
        // In a URL, what follows a leading double slash is a host, so this is not the path
        // "/products".
        QTest::newRow("double slash start") << "//products";
        // The path alone would match the orders route; the host in front of it rules it out.
        QTest::newRow("other host") << "https://example.com/orders";
        QTest::newRow("case differs") << "/Products";
    }

    void locationsWithoutRoute()
    {
        QFETCH(QString, location);
        // The table is a temporary, which is fine here because only the presence of a match is
        // looked at, not the route it points to.
        QVERIFY(!RouteTable().match(location));
        TestScope test;
        Router &router = test.scope().router();
        // Must be announced before go() prints it. Qt Test also fails the test if the message
        // doesn't come, so the warning itself is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Router: No route matches")));
        QVERIFY(!router.go(location));
        // A refused location leaves the router at the one it started with.
        QCOMPARE(router.location(), QStringLiteral("/"));
    }

    // Only the exact names of the modes count. Another case, an empty value, an unknown name, a
    // C++ qualified name or another parameter falls back to pos.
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

    // The route hands the text as it is; the scanner reads its mode from it.
    void scannerModeComesFromTheQuery()
    {
        QFETCH(QString, location);
        QFETCH(ScanMode, mode);
        TestScope test;
        // The test's own router, since the screen properties compared below belong to a page whose
        // screen counts as built.
        Router router(everyScreenBuilt());
        const NavigatorPage page = router.pageFor(location);
        QCOMPARE(page.routeName(), QStringLiteral("scanner"));
        const QString name = QUrlQuery(QUrl(location)).queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded);
        // The page carries the raw text, even an unknown one: "camera" arrives as modeName
        // "camera", and only fromName() turns it into pos.
        QCOMPARE(page.screenProperties, (QVariantMap{{QStringLiteral("modeName"), name}}));
        QCOMPARE(ScanModes::fromName(name), int(mode));
    }

    // A contact chosen in advance: its id and name, empty when the query names none.
    void contactComesFromTheQuery_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariantMap>("properties");
        // Both properties are set even when the query is silent, so the expected map holds two
        // empty texts rather than nothing.
        QTest::newRow("none") << "/supplier-payment" << QVariantMap{{"contactId", ""}, {"contactName", ""}};
        // The query's "contact" and "contact_name" become contactId and contactName, with %20
        // decoded to a space.
        QTest::newRow("id and name") << "/supplier-payment?contact=c-1&contact_name=Gulf%20Foods"
                                     << QVariantMap{{"contactId", "c-1"}, {"contactName", "Gulf Foods"}};
        QTest::newRow("id alone") << "/supplier-payment?contact=c-1"
                                  << QVariantMap{{"contactId", "c-1"}, {"contactName", ""}};
    }

    void contactComesFromTheQuery()
    {
        QFETCH(QString, location);
        QFETCH(QVariantMap, properties);
        TestScope test;
        Router router(everyScreenBuilt());
        const NavigatorPage page = router.pageFor(location);
        QCOMPARE(page.routeName(), QStringLiteral("supplier-payment"));
        QCOMPARE(page.screenProperties, properties);
    }

    // Two routes accept an extra as their title, and both go through the same six cases: nothing,
    // null, a text, an empty text, and two values of a wrong type.
    void optionalTitleExtra_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<bool>("fails");
        const QVariantMap id{{"recordId", "a1"}};
        const QVariantMap titled{{"recordId", "a1"}, {"title", "Cash box"}};
        for (const char *location : {"/accounts/a1/statement", "/supplier-dues/a1"}) {
            // A QByteArray, so that the row names can be joined with +, which two plain C strings
            // don't allow.
            const QByteArray l(location);
            QTest::newRow(l + " without extra") << location << QVariant() << id << false;
            // This variant is valid but holds a null pointer, and must count as no title, just
            // like an empty variant.
            QTest::newRow(l + " with null") << location << QVariant::fromValue(nullptr) << id << false;
            QTest::newRow(l + " with a text") << location << QVariant(QStringLiteral("Cash box")) << titled << false;
            // An empty text is still a text: the title property is present and empty, whereas
            // without an extra it is absent.
            QTest::newRow(l + " with an empty text")
                << location << QVariant(QString()) << QVariantMap{{"recordId", "a1"}, {"title", ""}} << false;
            // QVariant could convert 5 to "5", but the route must refuse it. A number here is an
            // error, not a title.
            QTest::newRow(l + " with a number") << location << QVariant(5) << QVariantMap() << true;
            QTest::newRow(l + " with a map")
                << location << QVariant(QVariantMap{{"name", "x"}}) << QVariantMap() << true;
        }
        // The order route takes no title, so the same number that fails above is simply left
        // unused.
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
            // pageFor() lets the error out, while push() turns the same error into a warning and
            // false, and leaves the location as it was.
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
        // A slash inside a value is written as %2F, so "a/b" stays one segment and the location
        // still fits its route.
        QCOMPARE(table.locationFor(QStringLiteral("hr-payslip"), {{"payrollId", "9"}, {"contactId", "a/b"}}),
                 QStringLiteral("/hr/payslip/9/a%2Fb"));
        QCOMPARE(table.locationFor(QStringLiteral("scanner"), {}, {{"mode", "stockTake"}}),
                 QStringLiteral("/scanner?mode=stockTake"));
        // Contains characters that have a meaning of their own in a path or a query, plus a letter
        // outside ASCII. The same text goes through both places and must come back unchanged from
        // each.
        const QString odd = QStringLiteral("a b&c=d/é");
        const QString location = table.locationFor(QStringLiteral("order-details"), {{"id", odd}}, {{"q", odd}});
        const std::optional<RouteMatch> match = table.match(location);
        QVERIFY(match);
        QCOMPARE(match->pathParameters.value("id").toString(), odd);
        QCOMPARE(match->queryParameters.value("q").toString(), odd);

        // Three ways to fail: an unknown name, a missing parameter and an empty one. The empty id
        // would give "/orders/", and since a trailing slash is ignored, that would lead to the
        // order list.
        QVERIFY_THROWS_EXCEPTION(RouteError, table.locationFor(QStringLiteral("no-such-route")));
        QVERIFY_THROWS_EXCEPTION(RouteError, table.locationFor(QStringLiteral("hr-payslip"), {{"payrollId", "9"}}));
        QVERIFY_THROWS_EXCEPTION(RouteError, table.locationFor(QStringLiteral("order-details"), {{"id", ""}}));
    }

    void namedNavigation()
    {
        TestScope test;
        Router &router = test.scope().router();
        // Named navigation ends in an ordinary location: the name and its parameters give
        // "/vouchers/v9".
        QVERIFY(router.goNamed(QStringLiteral("voucher-detail"), {{"id", "v9"}}));
        QCOMPARE(router.location(), QStringLiteral("/vouchers/v9"));
        QCOMPARE(router.routeName(), QStringLiteral("voucher-detail"));
        QVERIFY(router.pushNamed(QStringLiteral("scanner"), {}, {{"mode", "productSearch"}}));
        QCOMPARE(router.location(), QStringLiteral("/scanner?mode=productSearch"));
        QTest::ignoreMessage(QtWarningMsg, "Router: There is no route named \"nope\".");
        QVERIFY(!router.goNamed(QStringLiteral("nope")));
        // The failed goNamed() leaves the scanner shown, not the page below it or the start page.
        QCOMPARE(router.routeName(), QStringLiteral("scanner"));
    }

    void goReplacesAndPushStacks()
    {
        TestScope test;
        Router &router = test.scope().router();
        Navigator &root = *router.rootNavigator();
        Navigator &shell = *router.shellNavigator();
        // The two testers watch the models during all the steps below and report a wrong row
        // change as a test failure, even when the final stack looks right.
        QAbstractItemModelTester rootTester(&root, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester shellTester(&shell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy locationChanges(&router, &Router::locationChanged);

        // A new router shows the splash alone, with an empty shell, so there is nothing to go back
        // to and pop() is refused.
        QCOMPARE(pageNames(root), QStringList{"splash"});
        QCOMPARE(shell.depth(), 0);
        QVERIFY(!router.canPop());
        QVERIFY(!router.pop());

        // From a full-window route into the shell: the shell frame replaces the splash.
        QVERIFY(router.go(QStringLiteral("/dashboard")));
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageNames(shell), QStringList{"dashboard"});
        // Remembered to tell later whether the shell frame was kept or made anew.
        const int frameKey = root.pages().first().key;

        QVERIFY(router.push(QStringLiteral("/orders")));
        QVERIFY(router.push(QStringLiteral("/orders/o1")));
        QCOMPARE(pageNames(shell), (QStringList{"dashboard", "orders", "order-details"}));
        // Taken before the scanner opens, to show afterwards that the two pushes and the page
        // below them were left alone.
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
        // The same key means the frame itself stayed while its pages were replaced.
        QCOMPARE(root.pages().first().key, frameKey);

        // A shell page pushed from above the shell closes the full-window pages over it.
        QVERIFY(router.push(QStringLiteral("/scanner")));
        QVERIFY(router.push(QStringLiteral("/products/detail/p1")));
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageNames(shell), (QStringList{"products", "product-detail"}));

        // Going to a full-window route replaces the shell.
        QVERIFY(router.go(QStringLiteral("/login")));
        QCOMPARE(pageNames(root), QStringList{"login"});
        // Leaving the shell also empties its stack; its old pages must not come back with the next
        // shell.
        QCOMPARE(shell.depth(), 0);

        // A shell page pushed from the login screen brings a new shell above it.
        QVERIFY(router.push(QStringLiteral("/settings")));
        QCOMPARE(pageNames(root), (QStringList{"login", "shell"}));
        // The earlier frame went with the move to login, so this one is a new page with a new key.
        QVERIFY(root.pages().last().key != frameKey);
        QCOMPARE(pageNames(shell), QStringList{"settings"});
        // Settings is the only page in this shell, so closing it takes the frame away too and
        // uncovers login.
        QVERIFY(router.pop());
        QCOMPARE(pageNames(root), QStringList{"login"});
        QCOMPARE(shell.depth(), 0);
        QCOMPARE(router.location(), QStringLiteral("/login"));
        QVERIFY(!router.pop());

        // Eleven moves succeeded: four go() calls would be one too many, as there are three of
        // them (dashboard, products, login), six push() calls and two pop() calls. The two refused
        // pops must not count.
        QCOMPARE(locationChanges.count(), 11);
    }

    // A form replaced by what it made: back leads to the page below the form, never to it;
    // with nothing below, the new page stands alone.
    void replaceTakesThePlaceOfTheShownPage()
    {
        TestScope test;
        Router &router = test.scope().router();
        Navigator &root = *router.rootNavigator();
        Navigator &shell = *router.shellNavigator();
        QVERIFY(router.go(QStringLiteral("/vouchers")));
        QVERIFY(router.pushNamed(QStringLiteral("quick-receipt")));
        // Puts the voucher where the receipt form was, so the list stays directly below it and the
        // next pop() leads there.
        QVERIFY(router.replaceNamed(QStringLiteral("voucher-detail"), {{"id", "v1"}}));
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageNames(shell), (QStringList{"vouchers", "voucher-detail"}));
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/vouchers"));

        // Above the shell: the full-window page goes and the shell page lands in the shell.
        QVERIFY(router.push(QStringLiteral("/scanner")));
        // The replaced page lies in the root stack and its successor belongs in the shell, so one
        // call has to change both.
        QVERIFY(router.replaceNamed(QStringLiteral("voucher-detail"), {{"id", "v2"}}));
        QCOMPARE(pageNames(root), QStringList{"shell"});
        QCOMPARE(pageNames(shell), (QStringList{"vouchers", "voucher-detail"}));

        // The form is opened with go(), so it is the only page. Its replacement is alone as well,
        // and canPop() is false.
        QVERIFY(router.go(QStringLiteral("/vouchers/new")));
        QVERIFY(router.replaceNamed(QStringLiteral("voucher-detail"), {{"id", "v3"}}));
        QCOMPARE(pageNames(shell), QStringList{"voucher-detail"});
        QVERIFY(!router.canPop());
        QTest::ignoreMessage(QtWarningMsg, "Router: There is no route named \"nope\".");
        // An unknown name must not close the shown page first: voucher v3 is still there
        // afterwards.
        QVERIFY(!router.replaceNamed(QStringLiteral("nope")));
        QCOMPARE(router.location(), QStringLiteral("/vouchers/v3"));
    }

    // A page pushed for its result hands the opener the value it is closed with, on a later
    // turn of the event loop; leaving any other way, or not opening at all, hands nothing.
    void aPageHandsItsResultToTheOpener()
    {
        TestScope test;
        Router &router = test.scope().router();
        QVERIFY(router.go(QStringLiteral("/stock-take/t1/count")));
        const QVariantMap stockTake{{"mode", "stockTake"}};

        QCoro::Task<QVariant> scanned = router.pushNamedForResult(QStringLiteral("scanner"), {}, stockTake);
        // The page is already open when the call returns, although the task has no result yet.
        QCOMPARE(router.location(), QStringLiteral("/scanner?mode=stockTake"));
        // A page above the scanner closed with a value keeps it for its own opener.
        QVERIFY(router.push(QStringLiteral("/login")));
        // Closes login, which was opened by a plain push. The value must not reach the task
        // waiting on the scanner below it.
        QVERIFY(router.pop(QStringLiteral("not for the scanner")));
        QVERIFY(router.pop(QStringLiteral("6281000000017")));
        QCOMPARE(router.routeName(), QStringLiteral("stock-take-count"));
        // Checked before waitForTask() runs the event loop: the scanner is closed, but its opener
        // hasn't been resumed yet.
        QVERIFY(!scanned.isReady());
        QCOMPARE(waitForTask(scanned), QVariant(QStringLiteral("6281000000017")));

        QCoro::Task<QVariant> backed = router.pushNamedForResult(QStringLiteral("scanner"), {}, stockTake);
        QVERIFY(router.pop());
        // Closing without a value still ends the task, with an invalid QVariant, so an opener
        // doesn't wait for good.
        QVERIFY(!waitForTask(backed).isValid());

        QCoro::Task<QVariant> replaced = router.pushNamedForResult(QStringLiteral("scanner"), {}, stockTake);
        // go() removes the scanner along with the pages below it, and the waiting opener must be
        // answered all the same.
        QVERIFY(router.go(QStringLiteral("/products")));
        QVERIFY(!waitForTask(replaced).isValid());

        // A shell page pushed over the scanner closes it.
        QCoro::Task<QVariant> closedByShell = router.pushNamedForResult(QStringLiteral("scanner"));
        QVERIFY(router.push(QStringLiteral("/products/detail/p1")));
        QVERIFY(!waitForTask(closedByShell).isValid());

        QTest::ignoreMessage(QtWarningMsg, "Router: There is no route named \"nope\".");
        QCoro::Task<QVariant> unknown = router.pushNamedForResult(QStringLiteral("nope"));
        // No page was opened that could be closed later, so the task is finished at once, unlike
        // the ones above.
        QVERIFY(unknown.isReady());
        QVERIFY(!waitForTask(unknown).isValid());
        QCOMPARE(router.routeName(), QStringLiteral("product-detail"));
    }

    void pagesOfScreensNotBuiltSayWhichRoute()
    {
        TestScope test;
        Router &router = test.scope().router();
        // The scope's own router treats this screen as not built. The page then names its route
        // and location in place of the screen's recordId and title, but keeps the extra it was
        // given.
        const NavigatorPage page = router.pageFor(QStringLiteral("/accounts/a1/statement"), QStringLiteral("Cash"));
        QCOMPARE(page.screenUrl, Router::moduleUrl(Router::notBuiltPageFile()));
        QCOMPARE(page.screenProperties,
                 (QVariantMap{{"routeName", "account-statement"}, {"location", "/accounts/a1/statement"}}));
        QCOMPARE(page.extra.toString(), QStringLiteral("Cash"));

        // Row 0 is the bottom of the root stack, here the splash, read through the model's roles
        // as a QML view would.
        const QModelIndex top = router.rootNavigator()->index(0);
        QCOMPARE(top.data(Navigator::RouteNameRole).toString(), QStringLiteral("splash"));
        QCOMPARE(top.data(Navigator::ScreenUrlRole).toUrl(), Router::moduleUrl(Router::notBuiltPageFile()));

        // With a lookup that accepts all screens, the same kind of call gives the real screen
        // file, and no properties for a route that needs none.
        Router built(everyScreenBuilt());
        QCOMPARE(built.pageFor(QStringLiteral("/products/edit/p1")).screenUrl,
                 QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/features/products/ui/screens/AddEditProductScreen.qml")));
        QCOMPARE(built.pageFor(QStringLiteral("/products/add")).screenProperties, QVariantMap());
    }
};

LEDROVA_TEST_MAIN(TestRouter)
#include "tst_router.moc"
