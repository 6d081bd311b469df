// The tenant's four server reports against the demo shop served by TenantApi: the query of
// each filter, the answer kept for the run, strict and tolerant numbers, every bad shape and
// failed request ending in the error state (never part of a list), and the corrections of a
// line (PATCH, then the report read again).

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/router/router.h"
#include "server_reports_fixture.h"
#include "support/test_environment.h"

using Json = nlohmann::ordered_json;

namespace {

// The values index paths[] and travel through the data tables as int, so both lists must keep the
// same order.
enum Report { Sold, Purchased, Performance, Stock };

const QString paths[] = {QStringLiteral("/report/sold-goods"), QStringLiteral("/report/purchased-goods"),
                         QStringLiteral("/report/sales-performance"), QStringLiteral("/report/inventory")};

// The switch has no default, so a compiler can warn when a new report is not handled; Stock leaves
// it for the return at the end, which gives every path a result.
ServerReport &reportOf(ServerReportsFixture &f, Report report)
{
    switch (report) {
    case Sold:
        return f.reports().soldGoods();
    case Purchased:
        return f.reports().purchasedGoods();
    case Performance:
        return f.reports().salesPerformance();
    case Stock:
        break;
    }
    return f.reports().inventory();
}

// What the report's screen shows of its answer: the summary figures, then one column of the
// rows; "fail" for the error state.
QString shown(ServerReportsFixture &f, Report report)
{
    ServerReport &state = reportOf(f, report);
    // Only the failed state is told apart here. While a report is loading, the figures would be
    // read as they stand, so callers wait with settled() or reread() first.
    if (state.status() == FutureState::Failed)
        return QStringLiteral("fail");
    QStringList parts;
    // Figures are read as Qt properties by name, and a misspelt name yields an empty text instead
    // of a build error. Parts are joined with "|" and the rows of a column with ",", so an empty
    // report ends in a bare bar: "0|0.00|0.00|".
    const auto figures = [&](std::initializer_list<const char *> names, const char *role) {
        for (const char *name : names)
            parts.append(state.property(name).toString());
        parts.append(ServerReportsFixture::column(state, role).join(u','));
    };
    switch (report) {
    case Sold:
        figures({"linesText", "totalQtyText", "totalRevenueText"}, "quantityText");
        break;
    case Purchased:
        figures({"linesText", "totalQtyText", "totalValueText"}, "quantityText");
        break;
    case Performance:
        figures({"totalRevenueText", "totalUnitsText", "ordersText"}, "detail");
        break;
    case Stock:
        figures({"totalText", "inStockText", "lowStockText", "outOfStockText"}, "quantityText");
        // Inventory adds a fifth part, the badge of each row: 0 in stock, 1 low, 2 out.
        parts.append(ServerReportsFixture::column(state, "stock").join(u','));
        break;
    }
    return parts.join(u'|');
}

// A cash sale of the shop's products with these server ids, quantities and prices, as the
// point of sale pushes it.
void sell(ServerReportsFixture &f, const QList<std::tuple<qint64, double, double>> &lines)
{
    // Json::array() keeps the cart a JSON list even when there are no lines.
    Json cart = Json::array();
    for (const auto &[id, quantity, price] : lines)
        cart.push_back({{"id", std::to_string(id)}, {"quantity", quantity}, {"price", price}, {"purchase_price", 1}});
    const HttpResponse answer = waitForTask(f.http.scope().tenantHttp()->post(
        QStringLiteral("/pos/place/order"), Json{{"user_id", 0}, {"type", 0}, {"source", "pos"}, {"cart", cart}}));
    // The order has to be created before a test goes on, since the expected totals count on it.
    QCOMPARE(answer.status, 201);
}

// The replies a report must turn into its error state. The list is built once, and failures_data()
// passes positions in it, so a row carries a plain int and not a FakeReply.
const QList<std::pair<const char *, FakeReply>> &failedReplies()
{
    static const QList<std::pair<const char *, FakeReply>> replies{
        {"401", FakeReply::json(401, {{"message", "Unauthenticated."}})},
        {"500", FakeReply::json(500, {{"message", "Server Error"}})},
        {"hang", FakeReply::noAnswer()},
        {"dropped", FakeReply::dropConnection()},
        {"not-json", FakeReply::text(200, "<html>")}};
    return replies;
}

// Server id of the product at this position in the store, counted from 0. Distinct positions give
// distinct products, which the sales performance test needs for its grouping.
qint64 productAt(const ServerReportsFixture &f, int index)
{
    return std::next(f.store.items(QStringLiteral("products")).begin(), index)->first;
}

} // namespace

class TestServerReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The repository sends "from" and "to" only for the days given, no query without either.
    void dateQueries_data()
    {
        QTest::addColumn<bool>("purchased");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("query");
        for (const bool purchased : {false, true}) {
            const char *name = purchased ? "purchased" : "sold";
            // A default QDate is invalid and stands for a day not given.
            QTest::addRow("%s-no-dates", name) << purchased << QDate() << QDate() << QString();
            QTest::addRow("%s-from-only", name) << purchased << QDate(2026, 3, 5) << QDate() << "from=2026-03-05";
            QTest::addRow("%s-both", name)
                << purchased << QDate(2026, 3, 5) << QDate(2026, 12, 1) << "from=2026-03-05&to=2026-12-01";
        }
    }
    void dateQueries()
    {
        QFETCH(bool, purchased);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, query);
        ServerReportsFixture f;
        // The repository gets a function that returns the client, not a client. The function
        // refers to the fixture, which is declared first and so outlives the repository.
        ServerReportRepository repository([&f] { return f.http.scope().tenantHttp(); });
        if (purchased)
            QVERIFY(runTask(repository.getPurchasedGoods(LocalDayRange::of(from, to))).succeeded());
        else
            QVERIFY(runTask(repository.getSoldGoods(LocalDayRange::of(from, to))).succeeded());
        // Comparing with a list of one also proves that a single request was sent; a request
        // without a query counts as one empty entry.
        QCOMPARE(f.queries(paths[purchased ? Purchased : Sold]), QStringList{query});
    }

    // Opened first, a dated report asks for the month so far; the answer is kept for the run,
    // each pick (the same range too) asks again.
    void datedReportsKeepTheirAnswer()
    {
        ServerReportsFixture f;
        PurchasedGoodsReport &report = f.reports().purchasedGoods();
        QVERIFY(f.settled(report));
        QCOMPARE(f.queries(paths[Purchased]), QStringList{"from=2026-12-01&to=2026-12-13"});
        // Three lines of 24, 12 and 5 units make the 41.00.
        QCOMPARE(shown(f, Purchased), QStringLiteral("3|41.00|261.00|× 24.0,× 12.0,× 5.0"));
        QCOMPARE(report.range()->rangeText(), QStringLiteral("From: 2026-12-01  To: 2026-12-13"));
        QVERIFY(f.settled(report)); // the screen opened again
        // The second settled() found the answer already there, so the count stays at one.
        QCOMPARE(f.queries(paths[Purchased]).size(), 1);

        report.range()->setRange(QDate(2026, 11, 1), QDate(2026, 12, 13));
        // A new range drops to Loading at once, before the answer arrives; a refresh() after a
        // failure keeps its state instead, as failures() checks.
        QCOMPARE(report.status(), FutureState::Loading);
        QVERIFY(f.reread(report));
        // November adds lines of 60 and 30 units: 41 + 90 = 131 units, and the value grows by 900
        // to 1161.
        QCOMPARE(shown(f, Purchased), QStringLiteral("5|131.00|1161.00|× 24.0,× 12.0,× 5.0,× 60.0,× 30.0"));
        report.range()->setRange(QDate(2026, 11, 1), QDate(2026, 12, 13));
        QVERIFY(f.reread(report));
        // One read on opening and one for each of the two picks.
        QCOMPARE(f.queries(paths[Purchased]).size(), 3);
    }

    // The sort is sent with both days; choosing the sort already chosen asks nothing.
    void salesPerformanceSorts()
    {
        ServerReportsFixture f;
        // Together the two sales give the first product 3 units for 30 in two orders, the third 4
        // units for 10 and the second 1 unit for 3. That makes 43 in revenue and 8 units, and
        // descending order puts them as 30, 10, 3.
        sell(f, {{productAt(f, 1), 2, 10}, {productAt(f, 2), 1, 3}});
        sell(f, {{productAt(f, 1), 1, 10}, {productAt(f, 3), 4, 2.5}});
        SalesPerformanceReport &report = f.reports().salesPerformance();
        QVERIFY(f.settled(report));
        QCOMPARE(f.queries(paths[Performance]), QStringList{"from=2026-12-01&to=2026-12-13&sort=desc"});
        QCOMPARE(shown(f, Performance),
                 QStringLiteral("43.00|8|2|3 units • 2 orders,4 units • 1 orders,1 units • 1 orders"));
        // Each bar is the row's revenue over the first row's: 30/30, 10/30 and 3/30.
        QCOMPARE(f.column(report, "fraction"), (QStringList{"1", "0.3333333333333333", "0.1"}));
        QCOMPARE(f.column(report, "rank"), (QStringList{"1", "2", "3"}));

        report.setSort(QStringLiteral("asc"));
        QCOMPARE(report.status(), FutureState::Loading);
        QVERIFY(f.reread(report));
        // This is already the sort in use, so the count below stays at two: the first read and the
        // one change.
        report.setSort(QStringLiteral("asc"));
        QCOMPARE(f.queries(paths[Performance]).size(), 2);
        QCOMPARE(f.queries(paths[Performance]).last(), QStringLiteral("from=2026-12-01&to=2026-12-13&sort=asc"));
        // Measured against the first (smallest) row: every other bar is full.
        QCOMPARE(f.column(report, "fraction"), (QStringList{"1", "1", "1"}));
    }

    // Each stock status is sent as asked (none for all); the badges follow the rows' numbers
    // and the counts are the shop's.
    void inventoryStatuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("badges");
        QTest::newRow("all") << QString() << QString() << QString();
        // The badges column holds one digit per expected row, so it checks the number of rows and
        // their status together: 17 in stock, two low, one out.
        QTest::newRow("in-stock") << "ok"
                                  << "status=ok" << QStringLiteral("0").repeated(17);
        QTest::newRow("low") << "low"
                             << "status=low"
                             << "11";
        QTest::newRow("out") << "out"
                             << "status=out"
                             << "2";
    }
    void inventoryStatuses()
    {
        QFETCH(QString, status);
        QFETCH(QString, query);
        QFETCH(QString, badges);
        ServerReportsFixture f;
        InventoryReport &report = f.reports().inventory();
        QVERIFY(f.settled(report));
        report.setStockFilter(status);
        QVERIFY(f.reread(report));
        QCOMPARE(f.queries(paths[Stock]).last(), query);
        // The four counts run together: 20 products, 17 in stock, 2 low, 1 out. They are the same
        // under each filter, so they do not come from the filtered rows.
        QCOMPARE(report.totalText() + report.inStockText() + report.lowStockText() + report.outOfStockText(),
                 QStringLiteral("201721"));
        // Without a filter the rows are mixed, so only their number is checked.
        if (!badges.isEmpty())
            QCOMPARE(f.column(report, "stock").join(QString()), badges);
        else
            QCOMPARE(report.rows()->rowCount(), 20);
        // Going back to no filter must drop the status from the query, not send it empty.
        report.setStockFilter(QString());
        QVERIFY(f.reread(report));
        QCOMPARE(f.queries(paths[Stock]).last(), QString());
    }

    // What each report makes of an answer: the sold goods and inventory take their numbers
    // only as JSON numbers, the other two read them tolerantly; a wrong shape fails them all.
    void answers_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // Bodies are raw text so that wrong shapes can be written as they would arrive. The
        // expected texts hold "×" and "•", hence fromUtf8.
        const auto row = [](const char *name, Report report, const char *body, const char *expected) {
            QTest::newRow(name) << int(report) << QByteArray(body) << QString::fromUtf8(expected);
        };
        // With no summary the line count falls back to the number of rows, while quantity and
        // revenue stay 0.00 and are not added up from the rows.
        row("sold-numbers", Sold, R"({"data":[{"id":1,"quantity":2,"price":1.5}],"summary":null})",
            "1|0.00|0.00|× 2.0");
        // A summary's own count wins over the rows: 4 lines are told although the list is empty.
        row("sold-summary-over-empty", Sold,
            R"({"data":[],"summary":{"total_items":4,"total_qty":3.5,"total_revenue":10}})", "4|3.50|10.00|");
        // A missing list and a missing summary are allowed and read as nothing sold; only a wrong
        // type fails.
        row("sold-nothing", Sold, "{}", "0|0.00|0.00|");
        row("sold-quantity-as-text", Sold, R"({"data":[{"quantity":"2"}]})", "fail");
        row("sold-revenue-as-text", Sold, R"({"summary":{"total_revenue":"10"}})", "fail");
        row("sold-not-an-object", Sold, "[]", "fail");
        row("sold-data-not-a-list", Sold, R"({"data":{}})", "fail");
        // One bad element fails the whole answer, so the good line before it is not shown.
        row("sold-item-not-an-object", Sold, R"({"data":[{"quantity":1},1]})", "fail");
        row("sold-summary-not-an-object", Sold, R"({"data":[],"summary":[]})", "fail");
        // Purchased goods read "2.5" as a number and take "abc" as 0, where sold goods would fail.
        row("purchased-texts", Purchased, R"({"data":[{"quantity":"2.5","unit_price":"abc"},{"quantity":"abc"}]})",
            "2|0.00|0.00|× 2.5,× 0.0");
        row("purchased-items-as-text", Purchased, R"({"data":[{}],"summary":{"total_items":"7","total_qty":"3"}})",
            "7|3.00|0.00|× 0.0");
        // "7.5" is not a whole count, so the number of rows, 1, is used in its place.
        row("purchased-items-not-whole", Purchased, R"({"data":[{}],"summary":{"total_items":"7.5"}})",
            "1|0.00|0.00|× 0.0");
        row("purchased-data-not-a-list", Purchased, R"({"data":"x"})", "fail");
        // Whole counts are cut, not rounded: 3.9 units become 3, "4.5" orders 4 and 2.9 orders 2.
        // Text that is no number, true and a list each read as 0, and the row stays.
        row("performance-numbers", Performance,
            R"({"data":[{"total_qty":3.9,"transaction_count":"4.5","total_revenue":"12.5"},
                        {"total_qty":"x","transaction_count":true,"total_revenue":[1]}],
                "summary":{"grand_total_revenue":"12.5","grand_total_qty":"7","grand_transaction_count":2.9}})",
            "12.50|7|2|3 units • 4 orders,0 units • 0 orders");
        row("performance-element-not-an-object", Performance, R"({"data":["a"]})", "fail");
        // Without a threshold of its own a row is low at 10 and in stock at 11. A quantity of 0.5
        // shows as 0 and counts as out, as does -3. A missing unit leaves only the space after the
        // number.
        row("stock-thresholds", Stock,
            R"({"data":[{"quantity":10,"unit":"pc"},{"quantity":11,"unit":"pc"},{"quantity":0.5},
                        {"quantity":-3,"effective_threshold":2}]})",
            "4|0|0|0|10 pc,11 pc,0 ,-3 |1,0,2,2");
        row("stock-quantity-as-text", Stock, R"({"data":[{"quantity":"5"}]})", "fail");
        row("stock-count-as-text", Stock, R"({"summary":{"low_stock":"1"}})", "fail");
        row("stock-null-summary", Stock, R"({"data":[{"quantity":50}],"summary":null})", "1|0|0|0|50 |0");
    }
    void answers()
    {
        QFETCH(int, report);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        ServerReportsFixture f;
        // The fixed answer replaces the shop's before the report is first read, so no good answer
        // comes ahead of it.
        f.http.server.route("GET", paths[report], FakeReply::text(200, body, "application/json"));
        // settled() means that the read has ended, not that it succeeded: the rows expecting
        // "fail" pass here too.
        QVERIFY(f.settled(reportOf(f, Report(report))));
        QCOMPARE(shown(f, Report(report)), expected);
    }

    // A failed request shows the error with its text, not the last answer; Retry keeps the
    // error on screen while it asks again.
    void failures_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("reply");
        for (int reply = 0; reply < int(failedReplies().size()); ++reply) {
            // Two reports stand for the rest; with five replies that makes ten rows.
            for (const Report report : {Sold, Stock})
                QTest::addRow("%s-%d", failedReplies().at(reply).first, int(report)) << int(report) << reply;
        }
    }
    void failures()
    {
        QFETCH(int, report);
        QFETCH(int, reply);
        const FakeReply failure = failedReplies().at(reply).second;
        ServerReportsFixture f(0.02);
        ServerReport &state = reportOf(f, Report(report));
        QVERIFY(f.settled(state));
        // A good answer has to be there first, or the test could not show that a failure takes its
        // place.
        QCOMPARE(state.status(), FutureState::Ready);
        f.http.server.route("GET", paths[report], failure);
        state.refresh();
        QVERIFY(f.reread(state));
        QCOMPARE(state.status(), FutureState::Failed);
        QVERIFY(!state.errorText().isEmpty());

        // The path goes back to the shop's own answers; the handler refers to the fixture that
        // also owns the server.
        f.http.server.route("GET", paths[report],
                            [&f](const RecordedRequest &request) { return f.api.answer(request); });
        // A 401 that the renewed token does not cure signs the user out; Retry after signing in
        // again asks with the new sign-in's client.
        f.http.signIn(f.store.issueToken());
        state.refresh(); // Retry
        // The retry is under way while the state is still Failed; refreshing() is what tells the
        // two apart.
        QCOMPARE(state.status(), FutureState::Failed);
        QVERIFY(state.refreshing());
        QVERIFY(f.reread(state));
        QCOMPARE(state.status(), FutureState::Ready);
    }

    // A pending order's line takes a new quantity: one PATCH however often Save is pressed
    // meanwhile, then the report is read again with its filter.
    void soldLineCorrection()
    {
        ServerReportsFixture f;
        SoldGoodsReport &report = f.reports().soldGoods();
        QVERIFY(f.settled(report));
        // The lines are 2 units at 12.50 and 3 at 4.75: 25.00 + 14.25 = 39.25.
        QCOMPARE(shown(f, Sold), QStringLiteral("2|5.00|39.25|× 2.0,× 3.0"));
        QCOMPARE(f.column(report, "editable"), (QStringList{"true", "true"}));
        QCOMPARE(f.column(report, "party"), (QStringList{"Sara Al-Amin", "Sara Al-Amin"}));
        // The spy is made before the save, so the signal cannot be missed.
        QSignalSpy saved(&report, &SoldGoodsReport::lineSaved);

        // A quantity of 0 is refused before anything is sent, so it leaves no PATCH to be counted
        // below.
        QVERIFY(!report.saveLine(f.pendingLine(), QStringLiteral("0")));
        QVERIFY(report.saveLine(f.pendingLine(), QStringLiteral("5")));
        QVERIFY(report.saving());
        // While the first correction is on its way a second is turned down, not queued; its 6
        // never reaches the server.
        QVERIFY(!report.saveLine(f.pendingLine(), QStringLiteral("6")));
        QVERIFY(saved.wait());
        // lineSaved comes before the new rows are in, so the second read is waited for on its own.
        QVERIFY(f.reread(report));
        const QList<RecordedRequest> patches =
            f.http.server.requestsTo(QStringLiteral("/report/sold-goods/") + f.pendingLine() + QStringLiteral("/line"));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(patches.first().method, QByteArray("PATCH"));
        // The body holds only the quantity, as a number with a decimal part, although it was typed
        // as "5".
        QCOMPARE(QString::fromStdString(patches.first().json().dump()), QStringLiteral(R"({"quantity":5.0})"));
        // Three more units at 12.50 add 37.50: 39.25 becomes 76.75, and 5 units become 8.
        QCOMPARE(shown(f, Sold), QStringLiteral("2|8.00|76.75|× 5.0,× 3.0"));
        QCOMPARE(f.queries(paths[Sold]).size(), 2);
    }

    // A completed order's line is refused by the server: the failure is told, nothing is read again.
    void refusedCorrection()
    {
        ServerReportsFixture f;
        sell(f, {{productAt(f, 1), 1, 4}});
        SoldGoodsReport &report = f.reports().soldGoods();
        QVERIFY(f.settled(report));
        // The new sale comes first. It is already completed and so locked, while the two pending
        // lines stay editable.
        QCOMPARE(f.column(report, "editable"), (QStringList{"false", "true", "true"}));
        QCOMPARE(f.column(report, "party").first(), QStringLiteral("pos"));
        QSignalSpy failed(&report, &SoldGoodsReport::lineFailed);
        // saveLine() returns true because the text is a valid quantity; it does not look at the
        // row's lock, so the refusal comes from the server as lineFailed.
        QVERIFY(report.saveLine(report.rowAt(0).value("lineId").toString(), QStringLiteral("2")));
        QVERIFY(failed.wait());
        QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("Error: ")));
        // A failed save must clear the saving state, since saveLine() turns down further
        // corrections while it is set.
        QVERIFY(!report.saving());
        QCOMPARE(f.queries(paths[Sold]).size(), 1);
    }

    // A draft invoice's line takes a quantity and a unit price (0 is a price); an approved one's
    // is refused.
    void purchasedLineCorrection()
    {
        ServerReportsFixture f;
        PurchasedGoodsReport &report = f.reports().purchasedGoods();
        // The range is set before the first read and reaches back to November, which brings in the
        // two locked lines at the end.
        report.range()->setRange(QDate(2026, 11, 1), QDate(2026, 12, 13));
        QVERIFY(f.settled(report));
        QCOMPARE(f.column(report, "editable"), (QStringList{"true", "true", "true", "false", "false"}));
        QCOMPARE(report.rowAt(1).value("editHint").toString(), QStringLiteral("Qty: 12.0  Price: 7.25"));
        QSignalSpy saved(&report, &PurchasedGoodsReport::lineSaved);
        // A price below zero is refused here and nothing is sent, so the next call is free to
        // save.
        QVERIFY(!report.saveLine(report.rowAt(0).value("lineId").toString(), "1", "-0.01"));
        QVERIFY(report.saveLine(report.rowAt(0).value("lineId").toString(), "10", "0"));
        QVERIFY(saved.wait());
        QVERIFY(f.reread(report));
        // The first line goes from 24 units at 3.50 to 10 at 0: units fall by 14 to 117 and the
        // value by 84 to 1077.
        QCOMPARE(shown(f, Purchased), QStringLiteral("5|117.00|1077.00|× 10.0,× 12.0,× 5.0,× 60.0,× 30.0"));

        QSignalSpy failed(&report, &PurchasedGoodsReport::lineFailed);
        QVERIFY(report.saveLine(report.rowAt(3).value("lineId").toString(), "1", "1"));
        QVERIFY(failed.wait());
    }

    // A line id is one path segment, whatever it holds.
    void lineIdIsOneSegment()
    {
        ServerReportsFixture f;
        ServerReportRepository repository([&f] { return f.http.scope().tenantHttp(); });
        // Left as it is, the slash would split the id into two segments and the question mark
        // would start a query. No such line exists, so the correction fails; only the path
        // matters.
        QVERIFY(!runTask(repository.editSoldLine(QStringLiteral("7/line?x"), 1)).succeeded());
        QVERIFY(!runTask(repository.editPurchasedLine(QStringLiteral("a b%"), 1, 2)).succeeded());
        // The two corrections are the last two requests and in this order, because runTask() waits
        // for the first before the second is sent.
        QCOMPARE(f.http.server.requests().at(f.http.server.requests().size() - 2).path,
                 QStringLiteral("/report/sold-goods/7%2Fline%3Fx/line"));
        QCOMPARE(f.http.server.requests().last().path, QStringLiteral("/report/purchased-goods/a%20b%25/line"));
    }

    void lineChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<bool>("price");
        // Zero is where the two checks differ: no quantity, but a price.
        QTest::newRow("zero") << "0" << false << true;
        QTest::newRow("negative") << "-1" << false << false;
        QTest::newRow("cent-below-zero") << "-0.01" << false << false;
        QTest::newRow("words") << "abc" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("half") << "0.5" << true << true;
    }
    void lineChecks()
    {
        QFETCH(QString, text);
        QFETCH(bool, quantity);
        QFETCH(bool, price);
        // An empty error text means the value is accepted, so the columns hold true for valid
        // input.
        QCOMPARE(GoodsReport::quantityError(text).isEmpty(), quantity);
        if (!quantity)
            QCOMPARE(GoodsReport::quantityError(text), QStringLiteral("Quantity must be > 0"));
        QCOMPARE(PurchasedGoodsReport::priceError(text).isEmpty(), price);
    }

    // A server id shown opens the local record holding it; without one, the id as given.
    void serverIdsOpenLocalRecords()
    {
        ServerReportsFixture f;
        AppDatabase &db = f.http.scope().appDatabase();
        // Both records must be written before a link is opened, or the lookup would find nothing
        // and use the server id.
        waitForTask(db.run([](db::Connection &c) {
            OrdersCompanion order = OrdersCompanion::insert({.id = QStringLiteral("local-order"), .orderAmount = 5});
            order.serverId = QStringLiteral("77");
            c.into(OrdersTable::instance()).insert(order);
            ProductsCompanion product =
                ProductsCompanion::insert({.id = QStringLiteral("local-product"), .name = "P", .sellingPrice = 1.0});
            product.serverId = QStringLiteral("5");
            c.into(ProductsTable::instance()).insert(product);
        }));
        Router &router = f.http.scope().router();
        SoldGoodsReport &report = f.reports().soldGoods();
        report.openDocument(QStringLiteral("77"));
        // The location is polled because the local record is looked up before the router moves.
        QTRY_COMPARE(router.location(), QStringLiteral("/orders/local-order"));
        report.openProduct(QStringLiteral("5"));
        QTRY_COMPARE(router.location(), QStringLiteral("/products/edit/local-product"));
        report.openDocument(QStringLiteral("78"));
        // No local order holds 78, so the server id itself ends up in the route.
        QTRY_COMPARE(router.location(), QStringLiteral("/orders/78"));
    }
};

LEDROVA_TEST_MAIN(TestServerReports)

#include "tst_server_reports.moc"
