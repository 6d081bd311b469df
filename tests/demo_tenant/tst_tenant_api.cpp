// The demo tenant's API over its store, asked directly (no network): sign-in, lists and
// their paging values, writes with their idempotency and their bodies, the batch, the change
// poll, the deletions, the shop file and its journal, the nesting limit.

#include "core/db/tables/products_table.h"
#include "core/utils/line_tax.h"
#include "core/utils/money.h"
#include "features/accounts/data/statement_types.h"
#include "features/orders/data/order_payload.h"
#include "features/orders/data/refund_repository.h"
#include "features/pos/data/cart.h"
#include "features/pos/data/sale_order.h"
#include "support/test_environment.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/request_limits.h"
#include "tenant_server/shop_file.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <set>

using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

// QCOMPARE cannot take JSON values (its overloads for Qt's number types make them ambiguous):
// JSON is compared by its text.
#define COMPARE_JSON(actual, expected) \
    QCOMPARE(QString::fromStdString(Json(actual).dump()), QString::fromStdString(Json(expected).dump()))

namespace {
// One reply as the tests read it. The body is parsed JSON, or JSON null when the reply had no
// bytes. nlohmann's value() throws on null, so a test reads fields only from an answer it expects
// to carry a body, and checks just the status of the others.
struct Answer
{
    int status = 0;
    HttpHeaders headers;
    Json body;
};

// A filled demo shop with its API, already signed in. The API is built on a reference to the
// store, and members are built in the order they are declared, so the store must stay declared
// before the API. Tests go through ask() for what a device would send and reach into the store for
// what a device cannot see or set.
class Tenant
{
public:
    // The API is made over an empty store, which the body then fills, and only after that does it
    // sign in. The email is sent with capitals and spaces around it on purpose: every test that
    // uses the token depends on such an address being accepted. A failed sign-in leaves the token
    // empty, and later requests then go out without one.
    explicit Tenant(int products = 20) : api(store, DemoShop::account(u"demo@ledrova.test"_s, u"demo1234"_s))
    {
        DemoShop::fill(store, products);
        token = ask("POST", u"/login"_s, {{"email", " Demo@Ledrova.test "}, {"password", "demo1234"}}, {})
                    .body.value("token", "");
    }

    // Builds the body from JSON and hands over to askRaw(). A null body becomes no bytes at all,
    // so the JSON text "null" can be sent only through askRaw(). The bearer has three cases: left
    // out, it is the tenant's own token; an empty text sends no Authorization header; any other
    // text is sent as it stands.
    Answer ask(const QByteArray &method, const QString &pathAndQuery, const Json &body = nullptr,
               std::optional<std::string> bearer = std::nullopt, HttpHeaders extra = {})
    {
        return askRaw(method, pathAndQuery, body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump()),
                      std::move(bearer), std::move(extra));
    }

    // Builds the request a device would make and gives it straight to the API. The reply is
    // complete when this returns, so a test may look at the store on its next line. The body goes
    // through unchanged, which lets tests send lists, cut JSON or nothing. A reply body that is
    // not JSON throws from the parser.
    Answer askRaw(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body,
                  std::optional<std::string> bearer = std::nullopt, HttpHeaders extra = {})
    {
        RecordedRequest request;
        request.method = method;
        // The path and query are split by a real URL parse, so tests write them as one text, such
        // as "/product/list?limit=5&offset=1". The API then sees the path "/api/v1/product/list"
        // and two decoded query pairs.
        const QUrl url(u"https://127.0.0.1/api/v1"_s + pathAndQuery);
        request.fullPath = url.path();
        request.query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        // While the constructor signs in, the token is still empty and no bearer is given, so this
        // yields an empty text and the sign-in carries no Authorization header.
        const std::string useToken = bearer.value_or(token);
        if (!useToken.empty())
            request.headers.append({"Authorization", "Bearer " + QByteArray::fromStdString(useToken)});
        request.headers += extra;
        request.body = body;
        const FakeReply reply = api.answer(request);
        return {reply.status, reply.headers,
                reply.body.isEmpty() ? Json() : Json::parse(reply.body.begin(), reply.body.end())};
    }

    // The account holding the role (default_for).
    qint64 accountOf(const char *role) const
    {
        // The default is a JSON null and not an empty text because value() falls back only when
        // the key is missing: an account holding a null role would make a text default throw on
        // conversion. The first account with the role wins, and 0 means that none has it.
        for (const auto &[id, account] : store.items(u"accounts"_s)) {
            if (account.value("default_for", Json()) == role)
                return id;
        }
        return 0;
    }

    // The account must exist, as the found pointer is read without a check; the 0 that accountOf()
    // gives for an unknown role does not qualify. The stored number is turned into Money, so two
    // balances are compared in whole cents and not as doubles.
    Money balance(qint64 account) const
    {
        return Money::fromDouble(store.find(u"accounts"_s, account)->value("current_balance", 0.0));
    }

    TenantStore store;
    TenantApi api;
    std::string token;
};

// A tenant whose shop file journals every change.
struct Journaled
{
    // Following starts after the demo shop is filled and signed in. The tests that reload the file
    // still expect those earlier items on the disk beside the journaled changes.
    Journaled() { shop.follow(tenant.store); }

    // The order of these members matters. The file path is made from the directory, the tenant
    // must exist before the shop file follows its store, and destruction runs backwards: the shop
    // file goes first, then the store it follows, and the directory with its files last.
    QTemporaryDir dir;
    QString file = dir.filePath(u"shop.json"_s);
    Tenant tenant;
    ShopFile shop{file};
};

// The trial balance: the leaf accounts' balances on the debit side less those on the credit
// side (0 when the books balance).
Money trialBalanceDifference(const TenantStore &store)
{
    // Walks every stored account, headings included, and adds a debit account's balance while
    // taking off all others; a missing nature counts as credit. Cash up by 100.00 on a sale and
    // revenue up by 100.00 give 100.00 - 100.00 = 0. A booking that reached one side only would
    // leave its amount here.
    Money difference;
    for (const auto &[id, account] : store.items(u"accounts"_s)) {
        const Money balance = Money::fromDouble(account.value("current_balance", 0.0));
        difference += account.value("nature", "") == "debit" ? balance : -balance;
    }
    return difference;
}

// Each account's balance less what it opened with and its approved and reversed vouchers
// moved, by account; empty when every balance is told by the vouchers.
QMap<qint64, qint64> balancesNotToldByVouchers(const TenantStore &store, const QMap<qint64, Money> &opened)
{
    // Starts from the opening balances and replays each voucher that is not a draft. A reversed
    // voucher stays in the sum because its reversal is a voucher of its own with the opposite
    // effect, and the two cancel. An account created after the opening snapshot starts at 0, so
    // whatever it opened with must also be told by a voucher.
    QMap<qint64, Money> told = opened;
    for (const auto &[id, voucher] : store.items(u"vouchers"_s)) {
        if (voucher.value("status", "") == "draft")
            continue;
        for (const Json &line : voucher["items"]) {
            // The account must be stored as a number here. The account statement test puts
            // vouchers into the store with their account ids as text, and this helper would throw
            // on those.
            const qint64 account = line["account_id"].get<qint64>();
            const Money onDebitSide =
                Money::fromDouble(line["debit"].get<double>()) - Money::fromDouble(line["credit"].get<double>());
            // Balances are kept positive on an account's own side, so a line's sign depends on the
            // account's nature. A debit of 100 raises cash by 100; a credit of 100 on revenue is
            // -100 on the debit side, turned round to +100.
            const bool debitNature = store.find(u"accounts"_s, account)->value("nature", "") == "debit";
            told[account] += debitNature ? onDebitSide : -onDebitSide;
        }
    }
    // Only the accounts that are off are collected, in cents, so a failing comparison with an
    // empty map shows which account is wrong and by how much.
    QMap<qint64, qint64> off;
    for (const auto &[id, account] : store.items(u"accounts"_s)) {
        const Money balance = Money::fromDouble(account.value("current_balance", 0.0));
        if (balance != told.value(id))
            off.insert(id, (balance - told.value(id)).cents());
    }
    return off;
}

// Takes a copy of every balance, which later requests do not touch. Tests take it before acting
// and subtract it afterwards, so their expected amounts do not depend on what the demo shop opened
// with.
QMap<qint64, Money> balancesOf(const TenantStore &store)
{
    QMap<qint64, Money> balances;
    for (const auto &[id, account] : store.items(u"accounts"_s))
        balances.insert(id, Money::fromDouble(account.value("current_balance", 0.0)));
    return balances;
}

// Finds an account that has no role of its own by its code, which is a text: "5300" and not 5300.
// It gives 0 when no account has the code.
qint64 idOfCode(const TenantStore &store, const char *code)
{
    for (const auto &[id, account] : store.items(u"accounts"_s)) {
        if (account.value("code", "") == code)
            return id;
    }
    return 0;
}

// Keeps the order of the list, so that it can also be used to check sorting. An item without a
// numeric id throws instead of being passed over.
QList<qint64> ids(const Json &list)
{
    QList<qint64> found;
    for (const Json &item : list)
        found.append(item.at("id").get<qint64>());
    return found;
}
} // namespace

// The class has no fields, so the test functions share no state, and each can be run alone or in
// any order. Qt Test calls a function whose name ends in "_data" first and then runs the function
// of the same name once for each row, giving it that row through QFETCH.
class TenantApiTest : public QObject
{
    Q_OBJECT

private slots:
    void signInGivesATokenThatOpensTheApi()
    {
        Tenant tenant;
        QVERIFY(!tenant.token.empty());
        COMPARE_JSON(tenant.ask("GET", u"/profile"_s).body.value("email", ""), "demo@ledrova.test");
        QCOMPARE(tenant.ask("GET", u"/profile"_s, nullptr, "not-a-token").status, 401);
        // The password lacks its last character. The bearer is an empty text, so no Authorization
        // header goes out and the 401 can only be about the sign-in itself.
        QCOMPARE(tenant.ask("POST", u"/login"_s, {{"email", "demo@ledrova.test"}, {"password", "demo123"}}, "").status,
                 401);
        // A refresh must hand out a token that differs from the current one and opens the API by
        // itself. Whether the earlier token still works is not checked here.
        const std::string renewed = tenant.ask("POST", u"/refresh-token"_s).body.value("token", "");
        QVERIFY(!renewed.empty() && renewed != tenant.token);
        QCOMPARE(tenant.ask("GET", u"/profile"_s, nullptr, renewed).status, 200);
    }

    void productPagesAreNumberedFromOneAndCounted()
    {
        Tenant tenant(450);
        // The "offset" parameter is a page number and not a count of rows. With 450 products and a
        // limit of 200, page 3 skips 400 and holds the last 50, while the total still counts the
        // whole list.
        const Answer first = tenant.ask("GET", u"/product/list?limit=200&offset=1"_s);
        const Answer last = tenant.ask("GET", u"/product/list?limit=200&offset=3"_s);
        QCOMPARE(first.body["products"].size(), 200u);
        QCOMPARE(last.body["products"].size(), 50u);
        COMPARE_JSON(first.body["total"], 450);
        // The highest id on page one lies below the lowest on page three, so pages run in id order
        // and cannot overlap. A device pulling page after page would otherwise miss products or
        // get some twice.
        QVERIFY(ids(first.body["products"]).last() < ids(last.body["products"]).first());
        const Json product = first.body["products"][0];
        QVERIFY(product["name"]["en"].is_string() && product["name"]["ar"].is_string());
        QVERIFY(product["category"]["id"].is_number_integer());
    }

    // Paging values of any size answer at once (they once overflowed into a hang), past the
    // list's end with an empty page; a value that is not a whole number is refused.
    void pagingValuesAreCheckedAndHeldToTheList_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("listed");
        // This is 2^63 - 1, the largest signed 64-bit number. Working out the first row of a page
        // as (page - 1) × limit with two such values does not fit in 64 bits, which is what these
        // rows try.
        const QString largest = u"9223372036854775807"_s;
        QTest::newRow("largest values") << u"limit=%1&offset=%1"_s.arg(largest) << 200 << 0;
        // Both values have 31 digits, more than a 64-bit number can hold, yet they are whole
        // numbers. They are answered with an empty page and not refused like "five" or "1.5".
        QTest::newRow("past any number") << u"limit=1%1&offset=9%1"_s.arg(QString(30, u'9')) << 200 << 0;
        // All 20 products are expected, the number a Tenant gets when none is asked for. A change
        // of that default must be made here too.
        QTest::newRow("largest limit, first page") << u"limit=%1&offset=1"_s.arg(largest) << 200 << 20;
        // The date lets every product through the filter, so the empty answer comes from the page
        // number alone. A filtered list has to hold its paging values to the list just as the
        // plain one does.
        QTest::newRow("largest page of a filtered list")
            << u"limit=%1&offset=%1&updated_since=2000-01-01"_s.arg(largest) << 200 << 0;
        // A page below one still lists five products, so it is not an error and does not count
        // back from the end of the list.
        QTest::newRow("page below one") << u"limit=5&offset=-3"_s << 200 << 5;
        QTest::newRow("limit not a number") << u"limit=five&offset=1"_s << 422 << 0;
        QTest::newRow("offset not a number") << u"limit=5&offset=1.5"_s << 422 << 0;
    }

    void pagingValuesAreCheckedAndHeldToTheList()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(int, listed);
        Tenant tenant;
        const Answer answer = tenant.ask("GET", u"/product/list?"_s + query);
        QCOMPARE(answer.status, status);
        // A refusal carries no product list, and the empty default lets it count as 0, so the rows
        // with 422 go through the same check as the others.
        QCOMPARE(int(answer.body.value("products", Json::array()).size()), listed);
    }

    void subcategoriesAreListedUnderTheirParent()
    {
        Tenant tenant;
        const Json categories = tenant.ask("GET", u"/category/list?limit=1000&offset=1"_s).body["categories"];
        const Json top = categories[0];
        // A top category has the number 0 as its parent, while a top account in the tree has null.
        // The two lists do not share one convention.
        COMPARE_JSON(top["parent_id"], 0);
        const Json subs = tenant.ask("GET", u"/sub/category/list?category_id=%1"_s.arg(top["id"].get<qint64>()))
                              .body["subCategories"];
        QCOMPARE(subs.size(), 3u);
        for (const Json &sub : subs)
            COMPARE_JSON(sub["parent_id"], top["id"]);
    }

    // The chart as the device asks it first: each account under its parent, every account
    // once, the same accounts as the flat list.
    void accountsAreListedUnderTheirParent()
    {
        Tenant tenant;
        const Answer tree = tenant.ask("GET", u"/accounts/tree"_s);
        QCOMPARE(tree.status, 200);
        QList<qint64> nested;
        // The lambda calls itself, so it needs a named std::function that it captures by
        // reference; with auto its own name could not be used inside it. Each call passes down the
        // id that the children must name as their parent, and the top level passes null.
        std::function<void(const Json &, const Json &)> walk = [&](const Json &nodes, const Json &parent) {
            for (const Json &node : nodes) {
                COMPARE_JSON(node["parent_id"], parent);
                nested.append(node["id"].get<qint64>());
                walk(node["children"], node["id"]);
            }
        };
        walk(tree.body["accounts"], nullptr);
        const QList<qint64> listed = ids(tenant.ask("GET", u"/accounts"_s).body["accounts"]);
        // The walk goes depth first, so its ids come out in tree order and are sorted first. The
        // flat list is compared as it arrives and so must already be in id order. Comparing whole
        // lists also finds an account nested twice, since the lengths then differ.
        std::sort(nested.begin(), nested.end());
        QCOMPARE(nested, listed);
        QCOMPARE(tree.body["accounts"].size(), 5u); // assets, liabilities, equity, revenue, expenses
    }

    void aWriteWithTheSameKeyOrDeviceRowBooksOnce()
    {
        Tenant tenant;
        // The body has the device's flat fields. Further down the same values are looked for in
        // the stored shape, where the two names sit in one object by language and the category is
        // an object with an id.
        const Json body{{"local_id", "0b8a2f55-1c3e-4d6a-9f10-5e7d2c4b1a99"},
                        {"name", "Mint Tea"},
                        {"name_ar", "شاي بالنعناع"},
                        {"category_id", 7},
                        {"selling_price", 4.5}};
        const HttpHeaders key{{"Idempotency-Key", "key-1"}};
        // Three sends, two ways to be recognised. The second repeats the key, so it gets the first
        // answer. The third has a new key but the same local_id, so it is found as the same device
        // row. All three must give one id, and the count goes from 20 to 21.
        const Answer first = tenant.ask("POST", u"/product/store"_s, body, std::nullopt, key);
        const Answer again = tenant.ask("POST", u"/product/store"_s, body, std::nullopt, key);
        const Answer otherKey =
            tenant.ask("POST", u"/product/store"_s, body, std::nullopt, {{"Idempotency-Key", "key-2"}});
        QCOMPARE(first.status, 201);
        COMPARE_JSON(again.body["id"], first.body["id"]);
        COMPARE_JSON(otherKey.body["id"], first.body["id"]);
        QCOMPARE(tenant.store.count(u"products"_s), 21);

        // COMPARE_JSON compares text, and ordered_json keeps its keys in the order they were
        // added, so the expected name must list "en" before "ar" to match.
        const Json *stored = tenant.store.find(u"products"_s, first.body["id"].get<qint64>());
        COMPARE_JSON((*stored)["name"], Json({{"en", "Mint Tea"}, {"ar", "شاي بالنعناع"}}));
        COMPARE_JSON((*stored)["category"], Json({{"id", 7}}));
    }

    void updatesAndDeletesFindTheirItem_data()
    {
        // Three ways a device may name the brand: its id in the body with POST or PUT, or its id
        // in the path. One test body serves all three, and idInPath picks where the id goes.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("idInPath");
        QTest::newRow("store-style") << QByteArray("POST") << u"/brand/update"_s << false;
        QTest::newRow("put") << QByteArray("PUT") << u"/brand/update"_s << false;
        QTest::newRow("rest") << QByteArray("PUT") << u"/brand/%1"_s << true;
    }

    void updatesAndDeletesFindTheirItem()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, idInPath);
        Tenant tenant;
        const qint64 id = tenant.store.items(u"brands"_s).begin()->first;
        const QString target = idInPath ? path.arg(id) : path;
        // The id goes into the update as text but into the delete further down as a number. Both
        // forms have to find the item.
        const Json body = idInPath ? Json{{"name", "Renamed"}} : Json{{"id", std::to_string(id)}, {"name", "Renamed"}};
        const Answer updated = tenant.ask(method, target, body);
        QCOMPARE(updated.status, 200);
        COMPARE_JSON((*tenant.store.find(u"brands"_s, id))["name"]["en"], "Renamed");
        // One update takes the item's version to 2. A write applied twice would show as 3.
        COMPARE_JSON((*tenant.store.find(u"brands"_s, id))["version"], 2);

        const QString deletePath = idInPath ? target : u"/brand/delete"_s;
        QCOMPARE(tenant.ask("DELETE", deletePath, Json{{"id", id}}).status, 200);
        QVERIFY(!tenant.store.find(u"brands"_s, id));
        // Deleting again answers 404, because the brand is already gone. The update after it names
        // a device id that was never stored, which is also 404 and must not create a brand.
        QCOMPARE(tenant.ask("DELETE", deletePath, Json{{"id", id}}).status, 404);
        QCOMPARE(tenant.ask("POST", u"/brand/update"_s, Json{{"id", "7c1d0a4e-3b2f-4e8a-9d6c-1f2e3d4c5b6a"}}).status,
                 404);
    }

    // A write whose body is not a JSON object changes nothing (it once made an empty
    // product); only a write naming its item in the path may come without a body.
    void writesTakeAJsonObject_data()
    {
        // These bodies are bytes and not JSON values, because the rows include cut JSON, an empty
        // body and the bare text "null", none of which ask() can send. "{id}" in a path stands for
        // a product that exists, so a refusal is about the body and not about a missing item.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("create, a list") << QByteArray("POST") << u"/product/store"_s << QByteArray("[]") << 422;
        QTest::newRow("create, a text") << QByteArray("POST") << u"/product/store"_s << QByteArray("\"x\"") << 422;
        QTest::newRow("create, no body") << QByteArray("POST") << u"/product/store"_s << QByteArray() << 422;
        QTest::newRow("create, not JSON") << QByteArray("POST") << u"/brand/store"_s << QByteArray("{name") << 422;
        QTest::newRow("update, a number") << QByteArray("PUT") << u"/product/update"_s << QByteArray("7") << 422;
        QTest::newRow("delete, no body") << QByteArray("DELETE") << u"/product/delete"_s << QByteArray() << 422;
        QTest::newRow("by id, a list") << QByteArray("PUT") << u"/product/{id}"_s << QByteArray("[1]") << 422;
        // The text "null" is valid JSON without being an object, so a check that the body parses
        // would let it through.
        QTest::newRow("stock adjustment")
            << QByteArray("POST") << u"/product/stock-adjustment"_s << QByteArray("null") << 422;
        QTest::newRow("stock take count") << QByteArray("POST") << u"/stock-take/count"_s << QByteArray("[]") << 422;
        QTest::newRow("sync report") << QByteArray("POST") << u"/sync/log"_s << QByteArray("[]") << 422;
        // The one row that succeeds: the path already names the product, so the empty body has
        // nothing to add. The same empty body on "/product/delete" is refused, since nothing then
        // says which product is meant.
        QTest::newRow("delete by id, no body") << QByteArray("DELETE") << u"/product/{id}"_s << QByteArray() << 200;
    }

    void writesTakeAJsonObject()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        Tenant tenant;
        const qint64 first = tenant.store.items(u"products"_s).begin()->first;
        // Only the stored items are compared. The store's document also holds counters beside
        // them, and this check says nothing about those.
        const Json before = tenant.store.toJson()["collections"];
        QCOMPARE(tenant.askRaw(method, QString(path).replace(u"{id}"_s, QString::number(first)), body).status, status);
        if (status == 422)
            COMPARE_JSON(tenant.store.toJson()["collections"], before);
    }

    void batchAppliesEachOperationAndReportsItsOutcome()
    {
        Tenant tenant;
        // The middle operation has an entity type the tenant does not know, and the third repeats
        // the first one's local_id. Together they show that one failure does not stop the
        // operations after it, and that a device row repeated inside one batch gives the same id.
        const Json operations = Json::array(
            {{{"entity_type", "category"},
              {"operation", "create"},
              {"data", {{"name", "Snacks"}}},
              {"local_id", "c-1"}},
             {{"entity_type", "nonsense"}, {"operation", "create"}, {"data", Json::object()}, {"local_id", "c-2"}},
             {{"entity_type", "category"},
              {"operation", "create"},
              {"data", {{"name", "Snacks"}}},
              {"local_id", "c-1"}}});
        const Json results = tenant.ask("POST", u"/sync/batch"_s, {{"operations", operations}}).body["results"];
        // One result for each operation, in the order they were sent. The first result also
        // carries its operation's local_id back, so a device can match the two.
        QCOMPARE(results.size(), 3u);
        COMPARE_JSON(results[0]["success"], true);
        COMPARE_JSON(results[1]["success"], false);
        COMPARE_JSON(results[2]["id"], results[0]["id"]);
        COMPARE_JSON(results[0]["local_id"], "c-1");
    }

    // A batch sent again under its Idempotency-Key gets its first answer; an operation sent
    // again under its own key, in a longer batch, gets its first result. Nothing is applied
    // twice.
    void batchKeysApplyEachOperationOnce()
    {
        Tenant tenant;
        // The name serves as the local_id too, so an operation sent again repeats both its key and
        // its device row.
        const auto operation = [](const char *name, const char *key) {
            return Json{{"entity_type", "category"},
                        {"operation", "create"},
                        {"data", {{"name", name}}},
                        {"local_id", name},
                        {"idempotency_key", key}};
        };
        const auto send = [&tenant](Json operations, const QByteArray &key) {
            return tenant.ask("POST", u"/sync/batch"_s, {{"operations", std::move(operations)}}, std::nullopt,
                              {{"Idempotency-Key", key}});
        };
        const qsizetype before = tenant.store.count(u"categories"_s);
        const Json pair = Json::array({operation("Snacks", "k-1"), operation("Drinks", "k-2")});
        const Answer first = send(pair, "b-1");
        // The whole answer is compared and not just the ids, since a repeated batch key must bring
        // back the first answer as it was.
        COMPARE_JSON(send(pair, "b-1").body, first.body);
        const Json results =
            send(Json::array({operation("Snacks", "k-1"), operation("Drinks", "k-2"), operation("Fruit", "k-3")}),
                 "b-2")
                .body["results"];
        COMPARE_JSON(results[0]["id"], first.body["results"][0]["id"]);
        COMPARE_JSON(results[1]["id"], first.body["results"][1]["id"]);
        COMPARE_JSON(results[2]["success"], true);
        // Five operations were sent under new batch keys, two of them repeats, so exactly three
        // categories are added: Snacks, Drinks and Fruit.
        QCOMPARE(tenant.store.count(u"categories"_s), before + 3);
    }

    void thePollAnswersNotModifiedUntilSomethingChanges()
    {
        Tenant tenant;
        const Answer first = tenant.ask("GET", u"/sync/last-change"_s);
        // The ETag is the device's mark for the state it has seen. Sent back as If-None-Match, it
        // gives 304 while nothing has changed and a full 200 answer after any change.
        const QByteArray etag = findHeader(first.headers, "ETag").value_or(QByteArray());
        QVERIFY(!etag.isEmpty());
        QVERIFY(first.body["changes"].contains("products"));
        QCOMPARE(tenant.ask("GET", u"/sync/last-change"_s, nullptr, std::nullopt, {{"If-None-Match", etag}}).status,
                 304);

        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        // This change goes straight into the store and not through a route, and the poll still has
        // to see it, so the change times come from the store.
        tenant.store.update(u"products"_s, product, {{"selling_price", 9.5}});
        const Answer changed =
            tenant.ask("GET", u"/sync/last-change"_s, nullptr, std::nullopt, {{"If-None-Match", etag}});
        QCOMPARE(changed.status, 200);
        // The product was the last thing to change, so its collection's time and the overall last
        // change are the same. Asking for products updated since the earlier time must then list
        // that one product and none of the demo shop's others.
        COMPARE_JSON(changed.body["changes"]["products"], changed.body["last_change"]);
        const QString since = QString::fromStdString(first.body["last_change"].get<std::string>());
        const Json listed = tenant.ask("GET", u"/product/list?limit=200&offset=1&updated_since="_s + since).body;
        QCOMPARE(ids(listed["products"]), QList<qint64>{product});
    }

    void deletionsAreListedAfterTheirTime()
    {
        Tenant tenant;
        // The server's own time is the mark for the next question, so the device's clock plays no
        // part. The deletion falls after this first time and is listed; asked again with the time
        // of that second answer, the list is empty, so no deletion is told twice.
        const Answer before = tenant.ask("GET", u"/sync/deletions"_s);
        QVERIFY(before.body["deletions"].empty());
        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        QCOMPARE(tenant.ask("DELETE", u"/product/delete"_s, Json{{"id", product}}).status, 200);
        const QString since = QString::fromStdString(before.body["server_time"].get<std::string>());
        const Json after = tenant.ask("GET", u"/sync/deletions?since="_s + since).body;
        QCOMPARE(after["deletions"].size(), 1u);
        COMPARE_JSON(after["deletions"][0]["entity_type"], "products");
        COMPARE_JSON(after["deletions"][0]["entity_id"], product);
        const QString next = QString::fromStdString(after["server_time"].get<std::string>());
        QVERIFY(tenant.ask("GET", u"/sync/deletions?since="_s + next).body["deletions"].empty());
    }

    void stockAdjustmentAnswersTheNewQuantity()
    {
        Tenant tenant;
        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        // The quantity is set to 10 first, so the numbers do not depend on the demo shop. The
        // adjustment of -4 leaves 6; the one of -7 would leave -1 and is refused.
        tenant.store.update(u"products"_s, product, {{"quantity", 10}});
        const Answer adjusted =
            tenant.ask("POST", u"/product/stock-adjustment"_s, {{"product_id", product}, {"quantity_delta", -4.0}});
        // JSON is compared as text here, so 6.0 matches only a number stored as a decimal; the
        // integer 6 would be written "6" and fail. The same holds for the other quantities and
        // amounts compared this way.
        COMPARE_JSON(adjusted.body["new_quantity"], 6.0);
        QCOMPARE(tenant.ask("POST", u"/product/stock-adjustment"_s, {{"product_id", product}, {"quantity_delta", -7.0}})
                     .status,
                 422);
    }

    // A sale is booked once per key, lowers the tenant's stock (a line in a unit by the
    // unit's conversion to the product's own unit) and answers the order's id; a line the
    // stock cannot hold or a product the shop lacks books nothing; a refund puts back what the
    // sale took. Refunds and sales returns of the sale give back at most what is left of each
    // product (a box refunded and then returned is gone), beyond it nothing moves; the refund
    // that gives back the last of it makes the sale refunded.
    void aSaleIsBookedOnceAndLowersTheStock()
    {
        Tenant tenant;
        const Json &conversion = tenant.store.items(u"unit_conversions"_s).begin()->second;
        // One box (the conversion's `to` unit) holds `factor` pieces (its `from` unit).
        const Json boxUnit = conversion["to_unit_id"];
        const double factor = conversion["conversion_factor"].get<double>();
        // Looks for a product counted in the conversion's smaller unit, so that the sale can name
        // the larger one. The last match is kept, and 0 is ruled out below because the rest of the
        // test would mean nothing without such a product.
        qint64 inPieces = 0;
        for (const auto &[id, product] : tenant.store.items(u"products"_s)) {
            const Json unit = product.value("unit", Json());
            if (unit.is_object() && unit.value("id", Json()) == conversion["from_unit_id"])
                inPieces = id;
        }
        QVERIFY(inPieces != 0);
        // The second product of the sale must be another one than the boxed product, so it is the
        // first product in the list, or the next when the first is already taken.
        const qint64 plain = tenant.store.items(u"products"_s).begin()->first == inPieces
            ? std::next(tenant.store.items(u"products"_s).begin())->first
            : tenant.store.items(u"products"_s).begin()->first;
        // Enough for two boxes and one piece over. With a factor of 12 this is 25 pieces, and
        // selling two boxes leaves 1. If the tenant took the line's quantity without converting
        // it, 23 would be left.
        tenant.store.update(u"products"_s, inPieces, {{"quantity", 2 * factor + 1}});
        tenant.store.update(u"products"_s, plain, {{"quantity", 10}});
        // Product ids are sent as text here, while the store holds them as numbers; the sale must
        // find them all the same.
        const auto line = [](qint64 product, double quantity) {
            return Json{{"id", std::to_string(product)}, {"quantity", quantity}, {"price", 4.0},
                        {"purchase_price", 2.0},         {"tax", 0.0},           {"discount", 0.0}};
        };
        Json boxed = line(inPieces, 2.0);
        boxed["unit_id"] = boxUnit.is_number() ? Json(std::to_string(boxUnit.get<qint64>())) : boxUnit;
        const Json sale{{"user_id", 0},         {"type", 0},       {"coupon_code", nullptr},
                        {"coupon_discount", 0}, {"source", "pos"}, {"cart", {boxed, line(plain, 1.5)}},
                        {"local_id", "sale-a"}};
        const HttpHeaders key{{"Idempotency-Key", "sale-1"}};

        const Answer first = tenant.ask("POST", u"/pos/place/order"_s, sale, std::nullopt, key);
        const Answer again = tenant.ask("POST", u"/pos/place/order"_s, sale, std::nullopt, key);
        // Sent again under a new key (Send Again after a 4xx answer): the device's sale, booked once.
        const Answer otherKey =
            tenant.ask("POST", u"/pos/place/order"_s, sale, std::nullopt, {{"Idempotency-Key", "sale-2"}});
        QCOMPARE(first.status, 201);
        QVERIFY(first.body["order_id"].is_number_integer());
        COMPARE_JSON(first.body["data"]["id"], first.body["order_id"]);
        COMPARE_JSON(again.body, first.body);
        QCOMPARE(otherKey.status, 201);
        COMPARE_JSON(otherKey.body, first.body);
        QCOMPARE(tenant.store.count(u"orders"_s), 1);
        // Three sends and one sale taken out: 2 × factor + 1 less two boxes leaves 1 piece, and 10
        // - 1.5 leaves 8.5. A second booking would have been refused for want of stock or would
        // have left less.
        COMPARE_JSON((*tenant.store.find(u"products"_s, inPieces))["quantity"], 1.0);
        COMPARE_JSON((*tenant.store.find(u"products"_s, plain))["quantity"], 8.5);

        Json tooMany = sale;
        // A new local_id is needed for this request to be judged at all. With "sale-a" it would be
        // taken for the sale already booked and get that sale's answer, whatever its cart holds.
        // Nine pieces are then asked of the 8.5 in stock.
        tooMany["local_id"] = "sale-b";
        tooMany["cart"] = {line(plain, 9)};
        QCOMPARE(tenant.ask("POST", u"/pos/place/order"_s, tooMany).status, 422);
        Json unknown = sale;
        unknown["local_id"] = "sale-c";
        // The first line is good and the second names no product. The stock check below shows that
        // the good line's piece was not taken before the other line was refused.
        unknown["cart"] = {line(plain, 1), line(999999, 1)};
        QCOMPARE(tenant.ask("POST", u"/pos/place/order"_s, unknown).status, 422);
        QCOMPARE(tenant.store.count(u"orders"_s), 1);
        COMPARE_JSON((*tenant.store.find(u"products"_s, plain))["quantity"], 8.5);

        // A box given back comes back as the pieces the sale took.
        const Answer refunded =
            tenant.ask("POST", u"/order/refund"_s,
                       {{"original_order_id", first.body["order_id"]},
                        {"refund_order_id", "r-1"},
                        {"items",
                         {{{"product_id", inPieces}, {"quantity", 1}, {"price", 4.0}, {"tax", 0}},
                          {{"product_id", plain}, {"quantity", 0.5}, {"price", 4.0}, {"tax", 0}}}}});
        QCOMPARE(refunded.status, 201);
        // The refund gave back a quantity of 1 without naming a unit, and it counts in the unit
        // the line was sold in: one box, so the stock goes from 1 to 1 + factor. The half piece
        // takes the other product from 8.5 to 9.
        COMPARE_JSON((*tenant.store.find(u"products"_s, inPieces))["quantity"], 1.0 + factor);
        COMPARE_JSON((*tenant.store.find(u"products"_s, plain))["quantity"], 9.0);

        // Every device pulls the sale and its refund with each line's unit and factor, the
        // refund naming the sale by its server id; the change poll names both and the books.
        const Json listedSale = tenant.ask("GET", u"/order/list"_s).body["orders"][0];
        // The unit id is listed as it was sent, as text. A line sold in the product's own unit
        // gets the factor 1.0 below, so a device can multiply by the factor without a special
        // case.
        COMPARE_JSON(listedSale["order_details"][0]["unit_id"], boxed["unit_id"]);
        COMPARE_JSON(listedSale["order_details"][0]["conversion_factor"], factor);
        COMPARE_JSON(listedSale["order_details"][1]["conversion_factor"], 1.0);
        const Json listedRefund = tenant.ask("GET", u"/order/refund/list"_s).body["refunds"][0];
        COMPARE_JSON(listedRefund["original_order_id"], first.body["order_id"]);
        COMPARE_JSON(listedRefund["local_id"], "r-1");
        COMPARE_JSON(listedRefund["items"][0]["conversion_factor"], factor);
        // The refund request named no purchase price. The 2.0 listed here is the one the sale's
        // line carried.
        COMPARE_JSON(listedRefund["items"][0]["purchase_price"], 2.0);
        const Json changes = tenant.ask("GET", u"/sync/last-change"_s).body["changes"];
        for (const char *key : {"orders", "refunds", "vouchers"})
            QVERIFY2(changes.contains(key), key);

        // What is left of the sale: one box and one plain piece. More is refused with a
        // message, by a refund or a sales return of the sale, and moves nothing.
        const Json before = tenant.store.toJson()["collections"];
        // The factor is sent only when it is not 1, since a plain piece needs none. Each call
        // takes an id of its own, so none of these refunds can be answered as a repeat of an
        // earlier one.
        const auto refund = [&](const char *id, qint64 product, double quantity, double factor) {
            Json item{{"product_id", product}, {"quantity", quantity}, {"price", 4.0}, {"tax", 0}};
            if (factor != 1)
                item["conversion_factor"] = factor;
            return tenant.ask("POST", u"/order/refund"_s,
                              {{"original_order_id", first.body["order_id"]},
                               {"refund_order_id", id},
                               {"items", Json::array({item})}});
        };
        // A sales return counts in pieces where these refunds count in boxes. One box is refunded
        // as quantity 1 with its factor and returned here as quantity `factor`. Both are weighed
        // against the same remainder of the sale.
        const auto salesReturn = [&](qint64 product, double quantity) {
            return tenant.ask("POST", u"/sales-returns"_s,
                              {{"order_id", first.body["order_id"]},
                               {"items", {{{"product_id", product}, {"quantity", quantity}, {"unit_price", 4.0}}}}});
        };
        // All three requests are made while the list is built, before the loop checks the first
        // answer. Each asks for just too much: two boxes of one left, 1.5 pieces of 1 left, and
        // one piece more than a box holds.
        for (const Answer &beyond :
             {refund("r-2", inPieces, 2, factor), refund("r-3", plain, 1.5, 1), salesReturn(inPieces, factor + 1)}) {
            QCOMPARE(beyond.status, 422);
            QVERIFY(QString::fromStdString(beyond.body.value("message", "")).startsWith(u"Only "_s));
        }
        COMPARE_JSON(tenant.store.toJson()["collections"], before);
        // The box goes back by a return of its pieces; then nothing of it is left to refund.
        QCOMPARE(salesReturn(inPieces, factor).status, 201);
        QCOMPARE(refund("r-4", inPieces, 1, factor).status, 422);
        // A refund inside a batch comes by the same route, at the sold price.
        const Answer batched =
            tenant.ask("POST", u"/sync/batch"_s,
                       {{"operations",
                         {{{"entity_type", "refund"},
                           {"operation", "create"},
                           {"local_id", "r-6"},
                           {"data",
                            {{"original_order_id", first.body["order_id"]},
                             {"refund_order_id", "r-6"},
                             {"items", {{{"product_id", plain}, {"quantity", 0.5}, {"price", 4.0}, {"tax", 0}}}}}}}}}});
        COMPARE_JSON(batched.body["results"][0]["success"], true);
        // Reads the order from the store on each call, so it can be asked before and after the
        // last refund. At the first call half a plain piece is still out and the sale stays
        // "completed"; the refund of that half turns it to "refunded".
        const auto status = [&] {
            return (*tenant.store.find(u"orders"_s, first.body["order_id"].get<qint64>()))["order_status"];
        };
        COMPARE_JSON(status(), "completed");
        // The last of it given back: the sale is refunded, as every device then pulls it.
        QCOMPARE(refund("r-5", plain, 0.5, 1).status, 201);
        COMPARE_JSON(status(), "refunded");
        COMPARE_JSON(tenant.ask("GET", u"/order/list"_s).body["orders"][0]["order_status"], "refunded");
        QCOMPARE(refund("r-7", plain, 0.5, 1).status, 422);
        // The three are r-1, the batched r-6 and r-5. The refused ones left no record, and the
        // sales return is not counted among the refunds.
        QCOMPARE(tenant.store.count(u"refunds"_s), 3);
    }

    // A refund pays what the sale took for the goods it gives back, tax included and less the
    // line's discount: the shares of the lines added and rounded once, each refund paying the
    // value of everything given back with it less the value before it. However the goods are
    // cut, into lines or into refunds, the refunds never pay more than the sale took; the
    // device's refund computes the same amount (RefundRepository::amountsOf) and every device
    // pulls it as booked ("refund_amount", "refund_tax").
    void aRefundPaysWhatTheSaleTookForItsGoods_data()
    {
        // Each row is one sold line, given back in the cuts of "refunds": the outer list holds the
        // refunds, and each inner list the quantities of that refund's items. The expected cents
        // are sums over all the refunds of the row.
        QTest::addColumn<double>("quantity"); // of the one sold line
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("tax"); // the line's
        QTest::addColumn<double>("discount");
        QTest::addColumn<QList<QList<double>>>("refunds"); // each one's items' quantities
        QTest::addColumn<qint64>("paidCents");             // by all the refunds
        QTest::addColumn<qint64>("taxCents");
        QTest::newRow("the whole sale, its tax in it")
            << 1.0 << 20.75 << 3.11 << 0.0 << QList<QList<double>>{{1}} << qint64(23'86) << qint64(3'11);
        // The sale took 2 × 10.00 - 1.00 + 2.85 = 21.85. Half of it is 10.925, paid as 10.93, and
        // half the tax is 1.425, paid as 1.43.
        QTest::newRow("half a discounted line")
            << 2.0 << 10.0 << 2.85 << 1.0 << QList<QList<double>>{{1}} << qint64(10'93) << qint64(1'43);
        // The second half pays what is left, 21.85 - 10.93 = 10.92, with a tax of 2.85 - 1.43 =
        // 1.42. Rounding each half by itself would pay 10.93 twice, one cent more than the sale
        // took.
        QTest::newRow("a discounted line in two refunds")
            << 2.0 << 10.0 << 2.85 << 1.0 << QList<QList<double>>{{1}, {1}} << qint64(21'85) << qint64(2'85);
        // One refund with 1,941 items. Each is worth 0.00495, which would round to nothing by
        // itself. Added first they are 0.9705 of a piece, 9.60795 in money, paid as 9.61.
        QTest::newRow("1,941 lines of 0.0005 piece in one refund")
            << 1.0 << 9.90 << 0.0 << 0.0 << QList<QList<double>>{QList<double>(1941, 0.0005)} << qint64(9'61)
            << qint64(0);
        // The opposite case: 300 refunds with one item each. One alone is worth 0.0051 and would
        // round up to a cent, 3.00 in all. Valued together, 0.1275 of a piece is 1.53.
        QTest::newRow("300 refunds of 0.000425 piece")
            << 1.0 << 12.0 << 0.0 << 0.0 << QList<QList<double>>(300, {0.000425}) << qint64(1'53) << qint64(0);
        // The piece cost 11.00 with its tax. A third is 3.6667; paid as 3.67 three times it would
        // come to 11.01, so one of the three refunds has to pay a cent less.
        QTest::newRow("thirds of a taxed piece")
            << 1.0 << 10.0 << 1.0 << 0.0 << QList<QList<double>>(3, {1.0 / 3}) << qint64(11'00) << qint64(1'00);
    }

    void aRefundPaysWhatTheSaleTookForItsGoods()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, tax);
        QFETCH(double, discount);
        QFETCH(QList<QList<double>>, refunds);
        QFETCH(qint64, paidCents);
        QFETCH(qint64, taxCents);
        Tenant tenant;
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 product = tenant.store.items(u"products"_s).rbegin()->first;
        // A stock of 10 covers the largest sale of the rows, two pieces, whatever the demo shop
        // held before.
        tenant.store.update(u"products"_s, product, {{"quantity", 10}, {"purchase_price", 0}});
        // The "type" field carries the id of the account the money goes into. Other tests send 0
        // there, and the main cash account then takes the sale.
        const Answer sold = tenant.ask(
            "POST", u"/pos/place/order"_s,
            {{"type", cash},
             {"cart",
              {{{"id", product}, {"quantity", quantity}, {"price", price}, {"tax", tax}, {"discount", discount}}}}});
        QCOMPARE(sold.status, 201);
        // Taken after the sale, so the drop from here to the end is what the refunds paid out and
        // nothing else.
        const Money cashBefore = tenant.balance(cash);
        // The device's rule over the same sale: the sold line, then each refund's lines.
        OrderItem soldLine;
        soldLine.productId = QString::number(product);
        soldLine.quantity = quantity;
        soldLine.price = price;
        soldLine.tax = tax;
        soldLine.discount = discount;
        // What was given back before the current refund, as order lines with negative quantities.
        // The device's rule needs the whole history, since a refund is worth the value of
        // everything given back so far less the value before it.
        QList<OrderItem> earlier;
        Money paid;
        Money paidTax;
        for (qsizetype i = 0; i < refunds.size(); ++i) {
            Json items = Json::array();
            QList<RefundItem> given;
            for (const double each : refunds.at(i)) {
                // The sold line's tax is for the whole line, while a refund item's tax is for one
                // unit, so it is divided: 2.85 on two pieces is sent as 1.425.
                items.push_back(
                    {{"product_id", product}, {"quantity", each}, {"price", price}, {"tax", tax / quantity}});
                given.append(
                    {.productId = soldLine.productId, .quantity = each, .price = price, .tax = tax / quantity});
            }
            const Answer refunded = tenant.ask("POST", u"/order/refund"_s,
                                               {{"original_order_id", sold.body["order_id"]},
                                                {"refund_order_id", "r-" + std::to_string(i)},
                                                {"items", items}});
            QVERIFY2(refunded.status == 201, refunded.body.dump().c_str());
            const Money amount = Money::fromDouble(refunded.body["data"]["refund_amount"].get<double>());
            const Money refundTax = Money::fromDouble(refunded.body["data"]["refund_tax"].get<double>());
            // The device's rule gets the same sold line, the same history and the same cuts as the
            // tenant. Comparing after each refund, and not only at the end, shows the first one
            // where the two part by a cent.
            const refundamount::Amounts onDevice = RefundRepository::amountsOf({soldLine}, earlier, given);
            QCOMPARE(onDevice.total(), amount);
            QCOMPARE(onDevice.tax, refundTax);
            paid += amount;
            paidTax += refundTax;
            // The items join the history only after this refund has been valued. Added any sooner,
            // they would count both as given back before and as given back now.
            for (const RefundItem &item : given) {
                OrderItem line;
                line.productId = item.productId;
                line.quantity = -item.quantity;
                earlier.append(line);
            }
        }
        QCOMPARE(paid.cents(), paidCents);
        QCOMPARE(paidTax.cents(), taxCents);
        QCOMPARE(cashBefore - tenant.balance(cash), paid);
        QCOMPARE(trialBalanceDifference(tenant.store), Money());
        // Every device pulls each refund as the tenant booked it.
        Money listed;
        // The list is asked without a limit, so for the row of 300 refunds all of them have to
        // come back for the sum to match what was paid.
        const Answer list = tenant.ask("GET", u"/order/refund/list"_s);
        for (const Json &refund : list.body["refunds"]) {
            if (refund["original_order_id"] == sold.body["order_id"])
                listed += Money::fromDouble(refund["refund_amount"].get<double>());
        }
        QCOMPARE(listed, paid);
    }

    // Seeded random sales of taxed and discounted lines given back in random cuts (a piece, a
    // third, a thousandth, the rest, several lines at once) until nothing is left: each refund
    // the tenant books is the amount the device's rule computes for it, the refunds never pay
    // more than the sale took, and once everything is back they have paid exactly that, its
    // tax to the cent.
    void refundsPayWhatTheSaleTookHoweverTheGoodsAreCut()
    {
        Tenant tenant;
        std::vector<qint64> products;
        for (const auto &[id, product] : tenant.store.items(u"products"_s)) {
            products.push_back(id);
            // Stock enough that no sale in the 40 rounds is refused for its quantity, so a failure
            // here can only come from the amounts.
            tenant.store.update(u"products"_s, id, {{"quantity", 1e7}, {"purchase_price", 0}});
        }
        // The seed is fixed, so every run makes the same sales and the same cuts. The failure
        // messages name seed and round so that a failing case can be found again.
        const quint32 seed = 11;
        QRandomGenerator random(seed);
        int refundCount = 0;
        for (int round = 0; round < 40; ++round) {
            const QString seen = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
            Json cart = Json::array();
            QList<OrderItem> sold;
            // Each line takes a product of its own, so a sale never holds the same product twice.
            // A refund names its goods by product alone, and this keeps it clear which line is
            // given back.
            const int lineCount = 1 + int(random.bounded(3));
            for (int i = 0; i < lineCount; ++i) {
                OrderItem line;
                line.productId = QString::number(products.at(size_t(i)));
                line.quantity =
                    random.bounded(2) == 0 ? double(1 + random.bounded(5)) : double(1 + random.bounded(5000)) / 1000;
                // Prices run from 0.01 to 1,000.00. About half the quantities are whole, from 1 to
                // 5, and the rest are thousandths from 0.001 to 5.000, so line amounts often fall
                // between two cents.
                line.price = double(1 + random.bounded(100'000)) / 100;
                const Money gross = money::times(line.price, line.quantity);
                // About one line in three is discounted by anything from nothing up to its whole
                // amount. The upper bound is not included, so one cent is added; it also keeps the
                // bound above 0 for a line so small that its amount rounds to 0.00.
                line.discount = random.bounded(3) == 0 ? double(random.bounded(quint32(gross.cents() + 1))) / 100 : 0;
                line.tax =
                    linetax::atRate(gross.toDouble() - line.discount, QList<double>{0, 5, 15}.at(random.bounded(3)))
                        .toDouble();
                cart.push_back({{"id", products.at(size_t(i))},
                                {"quantity", line.quantity},
                                {"price", line.price},
                                {"tax", line.tax},
                                {"discount", line.discount}});
                sold.append(line);
            }
            const Answer placed = tenant.ask("POST", u"/pos/place/order"_s, {{"type", 0}, {"cart", cart}});
            QVERIFY2(placed.status == 201, qPrintable(seen));
            const Json &order = *tenant.store.find(u"orders"_s, placed.body["order_id"].get<qint64>());
            // Amount and tax are copied before any refund is made and stay the ceiling for all
            // that follow.
            const Money took = Money::fromDouble(order["order_amount"].get<double>());
            const Money tookTax = Money::fromDouble(order["total_tax"].get<double>());
            // What is still with the customer, by line. The loop runs until each is as good as 0;
            // it compares with 1e-9 and not with 0 because repeated subtraction of thirds and
            // thousandths can leave a tiny rest.
            QList<double> left;
            for (const OrderItem &line : std::as_const(sold))
                left.append(line.quantity);
            QList<OrderItem> earlier;
            Money paid;
            Money paidTax;
            while (std::any_of(left.cbegin(), left.cend(), [](double each) { return each > 1e-9; })) {
                Json items = Json::array();
                QList<RefundItem> given;
                const int cuts = 1 + int(random.bounded(3));
                for (int cut = 0; cut < cuts; ++cut) {
                    const qsizetype i = qsizetype(random.bounded(quint32(sold.size())));
                    // The same line may be drawn several times in one refund, and the rest is
                    // lowered at once, so the cuts together never ask for more than was sold. A
                    // line already given back is passed over.
                    if (left.at(i) <= 1e-9)
                        continue;
                    const double fractions[] = {1.0, 0.5, 1.0 / 3, double(1 + random.bounded(999)) / 1000, 0.0005};
                    // The fraction is taken of the rest, or of one whole piece when less than one
                    // is left, and is then held to the rest. With 4 pieces left a third is 1.333;
                    // with 0.2 left, a half asks for 0.5 and gets 0.2. Small rests are used up
                    // this way and the loop comes to an end.
                    double quantity = std::min(left.at(i), std::max(1.0, left.at(i)) * fractions[random.bounded(5)]);
                    // What would leave less than the tenant counts goes whole.
                    if (left.at(i) - quantity < 0.001)
                        quantity = left.at(i);
                    left[i] -= quantity;
                    const OrderItem &line = sold.at(i);
                    const double taxOfOne = line.tax / line.quantity;
                    items.push_back({{"product_id", line.productId.toLongLong()},
                                     {"quantity", quantity},
                                     {"price", line.price},
                                     {"tax", taxOfOne}});
                    given.append(
                        {.productId = line.productId, .quantity = quantity, .price = line.price, .tax = taxOfOne});
                }
                // Every draw may have hit a finished line. An empty refund is not sent, and the
                // loop simply draws again.
                if (given.isEmpty())
                    continue;
                // The count runs on across the rounds and is not reset, so no refund id is used
                // twice in this tenant.
                const Answer refunded = tenant.ask("POST", u"/order/refund"_s,
                                                   {{"original_order_id", placed.body["order_id"]},
                                                    {"refund_order_id", "r-" + std::to_string(refundCount++)},
                                                    {"items", items}});
                QVERIFY2(refunded.status == 201,
                         qPrintable(seen + u' ' + QString::fromStdString(refunded.body.dump())));
                const refundamount::Amounts onDevice = RefundRepository::amountsOf(sold, earlier, given);
                const Money amount = Money::fromDouble(refunded.body["data"]["refund_amount"].get<double>());
                const Money tax = Money::fromDouble(refunded.body["data"]["refund_tax"].get<double>());
                QVERIFY2(
                    onDevice.total() == amount && onDevice.tax == tax,
                    qPrintable(seen
                               + QStringLiteral(": %1 (tax %2) on the device, %3 (tax %4) on the tenant")
                                     .arg(onDevice.total().text(), onDevice.tax.text(), amount.text(), tax.text())));
                paid += amount;
                paidTax += tax;
                // Checked after each refund and not only at the end, as an overpaid early refund
                // could be made good by a later one and go unseen.
                QVERIFY2(paid <= took && paidTax <= tookTax, qPrintable(seen));
                for (const RefundItem &item : std::as_const(given)) {
                    OrderItem line;
                    line.productId = item.productId;
                    line.quantity = -item.quantity;
                    earlier.append(line);
                }
            }
            // With everything given back, the refunds must have paid the sale's amount exactly.
            // The check against overpaying would also pass if cents were lost on the way, and this
            // one would not.
            QVERIFY2(paid == took, qPrintable(seen + QStringLiteral(": %1 of %2").arg(paid.text(), took.text())));
            QVERIFY2(paidTax == tookTax, qPrintable(seen));
        }
        QCOMPARE(trialBalanceDifference(tenant.store), Money());
    }

    // A purchase order: stored once per key and per device order, numbered, edited while a
    // draft, approved, then received: each line's goods arrive in the product's own unit (2
    // boxes of 12 are 24 pieces, by the line's factor or the shop's conversion) and a goods
    // received note lists them; a second receipt moves nothing.
    void aPurchaseOrderIsStoredApprovedAndReceivedOnce()
    {
        Tenant tenant;
        const Json &conversion = tenant.store.items(u"unit_conversions"_s).begin()->second;
        const double factor = conversion["conversion_factor"].get<double>();
        // The order has two lines for goods counted in pieces, one bought by the piece and one by
        // the box, so two such products are needed.
        std::vector<qint64> inPieces;
        for (const auto &[id, product] : tenant.store.items(u"products"_s)) {
            if (product["unit"]["id"] == conversion["from_unit_id"])
                inPieces.push_back(id);
        }
        QVERIFY(inPieces.size() >= 2);
        const auto stock = [&tenant](qint64 product) {
            return (*tenant.store.find(u"products"_s, product))["quantity"].get<double>();
        };
        const double before[] = {stock(inPieces[0]), stock(inPieces[1])};
        const qint64 supplier = tenant.store.items(u"contacts"_s).rbegin()->first;
        // The first line comes to 3 × 2.50 + 0.75 tax = 8.25 and the second to 2 × 24.00 - 4.00 =
        // 44.00, together 52.25. Only the second names a unit, and it sends no factor, so the
        // factor has to come from the shop's own conversion.
        const Json order{{"supplier_id", std::to_string(supplier)},
                         {"items",
                          {{{"product_id", inPieces[0]}, {"quantity", 3}, {"unit_price", 2.5}, {"tax", 0.75}},
                           {{"product_id", inPieces[1]},
                            {"quantity", 2},
                            {"unit_price", 24.0},
                            {"discount", 4.0},
                            {"unit_id", conversion["to_unit_id"]}}}},
                         {"notes", "Weekly"},
                         {"local_id", "po-local-1"}};
        const HttpHeaders key{{"Idempotency-Key", "po-1"}};
        const Answer created = tenant.ask("POST", u"/purchase/order/store"_s, order, std::nullopt, key);
        QCOMPARE(created.status, 201);
        // Sent again with its key it gets the whole first answer; sent without a key it is known
        // by its local_id. Either way the count stays at one order.
        COMPARE_JSON(tenant.ask("POST", u"/purchase/order/store"_s, order, std::nullopt, key).body, created.body);
        COMPARE_JSON(tenant.ask("POST", u"/purchase/order/store"_s, order).body["id"], created.body["id"]);
        QCOMPARE(tenant.store.count(TenantApi::purchaseOrders), 1);
        const Json id = created.body["purchase_order"]["id"];
        COMPARE_JSON(id, created.body["id"]);
        COMPARE_JSON(created.body["purchase_order"]["po_number"], "PO-0001");
        COMPARE_JSON(created.body["purchase_order"]["status"], "draft");
        COMPARE_JSON(created.body["purchase_order"]["total_amount"], 3 * 2.5 + 0.75 + 2 * 24.0 - 4.0);
        // The line keeps its 2 boxes as the quantity, and beside it the pieces they hold, which is
        // what the stock moves by.
        COMPARE_JSON(created.body["purchase_order"]["items"][1]["unit_quantity"], 2 * factor);

        // The edit replaces the lines and keeps the notes it does not send.
        Json edit = order;
        edit.erase("local_id");
        edit.erase("notes");
        // The local_id is taken out and the server id put in, so this goes through the same route
        // as an edit. It answers 200 where a new order gets 201, and the number PO-0001 stays. The
        // new total is 4 × 2.50 + 0.75 + 44.00 = 54.75.
        edit["id"] = std::to_string(id.get<qint64>());
        edit["items"][0]["quantity"] = 4;
        edit["items"][1]["conversion_factor"] = factor;
        const Answer edited = tenant.ask("POST", u"/purchase/order/store"_s, edit);
        QCOMPARE(edited.status, 200);
        COMPARE_JSON(edited.body["purchase_order"]["po_number"], "PO-0001");
        COMPARE_JSON(edited.body["purchase_order"]["notes"], "Weekly");
        COMPARE_JSON(edited.body["purchase_order"]["total_amount"], 4 * 2.5 + 0.75 + 2 * 24.0 - 4.0);

        // The same route is used twice. The first approval turns the draft into "approved", closes
        // it to edits and moves no stock; the next one, further down, receives the goods.
        QCOMPARE(tenant.ask("POST", u"/purchase/order/approve"_s, {{"id", id}}).status, 200);
        QCOMPARE(tenant.ask("POST", u"/purchase/order/store"_s, edit).status, 422);
        QCOMPARE(stock(inPieces[0]), before[0]);
        const HttpHeaders receiptKey{{"Idempotency-Key", "po-1-receipt"}};
        const Answer received =
            tenant.ask("POST", u"/purchase/order/approve"_s, {{"id", id}}, std::nullopt, receiptKey);
        QCOMPARE(received.status, 200);
        COMPARE_JSON(received.body["purchase_order"]["status"], "received");
        COMPARE_JSON(received.body["purchase_order"]["items"][1]["received_quantity"], 2.0);
        // The receipt sent again under its key is answered as the first time. Without the key it
        // is a new request to an order already received, and it is refused.
        QCOMPARE(tenant.ask("POST", u"/purchase/order/approve"_s, {{"id", id}}, std::nullopt, receiptKey).status, 200);
        QCOMPARE(tenant.ask("POST", u"/purchase/order/approve"_s, {{"id", id}}).status, 422);
        // The stock rises by the edited 4 pieces and not the 3 first ordered, and by two boxes'
        // worth of pieces.
        QCOMPARE(stock(inPieces[0]), before[0] + 4);
        QCOMPARE(stock(inPieces[1]), before[1] + 2 * factor);

        const Answer orders = tenant.ask("GET", u"/purchase/order/list?limit=200&offset=1"_s);
        QCOMPARE(orders.status, 200);
        COMPARE_JSON(orders.body["total"], 1);
        COMPARE_JSON(orders.body["purchase_orders"][0]["status"], "received");
        const Answer notes = tenant.ask("GET", u"/purchase/grn/list?limit=200&offset=1"_s);
        QCOMPARE(notes.status, 200);
        QCOMPARE(notes.body["grns"].size(), 1u);
        COMPARE_JSON(notes.body["grns"][0]["purchase_order_id"], id);
        // The note counts in pieces, 2 × factor, while the order's line above counts the same
        // delivery as 2.0 boxes.
        COMPARE_JSON(notes.body["grns"][0]["items"][1]["quantity_received"], 2 * factor);
    }

    // The moves between statuses and what a shop's server refuses, each refusal changing
    // nothing: `steps` bring a new draft to its status, `request` is tried on it.
    void purchaseOrderMovesAndRefusals_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("after"); // the order's status, or "gone"
        const QString approve = u"POST /purchase/order/approve"_s;
        const QString cancel = u"POST /purchase/order/cancel"_s;
        const QString remove = u"DELETE /purchase/order/{id}"_s;
        QTest::newRow("draft approved") << QStringList() << approve << 200 << u"approved"_s;
        QTest::newRow("draft cancelled") << QStringList() << cancel << 200 << u"cancelled"_s;
        QTest::newRow("approved cancelled") << QStringList{approve} << cancel << 200 << u"cancelled"_s;
        // Approving twice is what makes an order "received", so two steps are needed to get there.
        // Its goods are in the stock by then, and cancelling is refused.
        QTest::newRow("received not cancelled") << QStringList{approve, approve} << cancel << 422 << u"received"_s;
        QTest::newRow("cancelled not approved") << QStringList{cancel} << approve << 422 << u"cancelled"_s;
        QTest::newRow("draft deleted") << QStringList() << remove << 200 << u"gone"_s;
        QTest::newRow("approved not deleted") << QStringList{approve} << remove << 422 << u"approved"_s;
        // "?unknown" is not a query the tenant sees. It is a mark for the send helper below, which
        // strips it and names an id that does not exist. The order of this test stays the draft it
        // was.
        QTest::newRow("unknown order") << QStringList() << u"POST /purchase/order/approve?unknown"_s << 404
                                       << u"draft"_s;
    }

    void purchaseOrderMovesAndRefusals()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, request);
        QFETCH(int, status);
        QFETCH(QString, after);
        Tenant tenant;
        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        const qint64 supplier = tenant.store.items(u"contacts"_s).rbegin()->first;
        const qint64 id = tenant
                              .ask("POST", u"/purchase/order/store"_s,
                                   {{"supplier_id", supplier},
                                    {"items", {{{"product_id", product}, {"quantity", 1}, {"unit_price", 1}}}}})
                              .body["id"]
                              .get<qint64>();
        // Turns a step such as "POST /purchase/order/approve" into a request. A POST names the
        // order in its body; a DELETE has the id in its path and goes without a body.
        const auto send = [&](const QString &step) {
            const QStringList parts = step.split(u' ');
            const bool unknown = parts[1].endsWith(u"?unknown"_s);
            const qint64 named = unknown ? id + 1000 : id;
            const QString path = parts[1].section(u'?', 0, 0).replace(u"{id}"_s, QString::number(named));
            return tenant.ask(parts[0].toLatin1(), path, parts[0] == u"DELETE" ? Json() : Json{{"id", named}});
        };
        for (const QString &step : steps)
            QCOMPARE(send(step).status, 200);
        QCOMPARE(send(request).status, status);
        const Json *stored = tenant.store.find(TenantApi::purchaseOrders, id);
        QCOMPARE(stored ? QString::fromStdString((*stored)["status"].get<std::string>()) : u"gone"_s, after);
        // A deleted draft must leave a deletion record, as that is how the other devices learn
        // that it is gone.
        if (after == u"gone") {
            QVERIFY(std::any_of(tenant.store.deletions().begin(), tenant.store.deletions().end(),
                                [id](const TenantStore::Deletion &deletion) {
                                    return deletion.entityType == TenantApi::purchaseOrders && deletion.entityId == id;
                                }));
        }
    }

    void purchaseOrderBodiesAreChecked_data()
    {
        // Each row spoils one thing in an order that is otherwise good. The merge replaces whole
        // top-level fields, so a row that changes one value of a line has to give the complete
        // "items" list.
        QTest::addColumn<QByteArray>("change"); // merged into a good order
        QTest::newRow("no lines") << QByteArray(R"({"items": []})");
        QTest::newRow("lines not a list") << QByteArray(R"({"items": {"product_id": 1}})");
        QTest::newRow("unknown supplier") << QByteArray(R"({"supplier_id": 999999})");
        QTest::newRow("supplier a device id") << QByteArray(R"({"supplier_id": "5d0e-local"})");
        QTest::newRow("unknown product") << QByteArray(
            R"({"items": [{"product_id": 999999, "quantity": 1, "unit_price": 1}]})");
        QTest::newRow("quantity 0") << QByteArray(R"({"items": [{"product_id": 1, "quantity": 0, "unit_price": 1}]})");
        QTest::newRow("quantity as words")
            << QByteArray(R"({"items": [{"product_id": 1, "quantity": "two", "unit_price": 1}]})");
        QTest::newRow("price below 0") << QByteArray(
            R"({"items": [{"product_id": 1, "quantity": 1, "unit_price": -0.01}]})");
        // The line is worth 1 × 1.00, and a discount of 1.01 would make its amount negative. One
        // cent over is the smallest discount that must be refused.
        QTest::newRow("discount above the amount")
            << QByteArray(R"({"items": [{"product_id": 1, "quantity": 1, "unit_price": 1, "discount": 1.01}]})");
        QTest::newRow("factor 0") << QByteArray(
            R"({"items": [{"product_id": 1, "quantity": 1, "unit_price": 1, "unit_id": 2, "conversion_factor": 0}]})");
        QTest::newRow("edit of no order") << QByteArray(R"({"id": 999999})");
    }

    void purchaseOrderBodiesAreChecked()
    {
        QFETCH(QByteArray, change);
        Tenant tenant;
        const qint64 supplier = tenant.store.items(u"contacts"_s).rbegin()->first;
        Json order{
            {"supplier_id", supplier},
            {"items",
             {{{"product_id", tenant.store.items(u"products"_s).begin()->first}, {"quantity", 1}, {"unit_price", 1}}}}};
        order.update(Json::parse(change.toStdString()));
        const Answer refused = tenant.ask("POST", u"/purchase/order/store"_s, order);
        // Either status will do, because some rows name something that does not exist and others
        // send a value that cannot be taken. What counts is that a message comes with it and that
        // no order was stored.
        QVERIFY2(refused.status == 422 || refused.status == 404, refused.body.dump().c_str());
        QVERIFY(refused.body["message"].is_string());
        QCOMPARE(tenant.store.count(TenantApi::purchaseOrders), 0);
    }

    // An order's goods arrive once, whether its receipt or a purchase invoice made from it
    // reaches the shop first (the device sends both for an invoiced order); the order is
    // invoiced once: a second invoice is refused (its own key's answer stays the first one),
    // and one paying more than its total is refused whole. What an invoice names as paid is
    // one record: listed as its supplier payment and booked out of the main cash against the
    // supplier's debt.
    void anOrdersGoodsArriveOnce_data()
    {
        QTest::addColumn<bool>("invoiceFirst");
        QTest::newRow("receipt first") << false;
        QTest::newRow("invoice first") << true;
    }

    void anOrdersGoodsArriveOnce()
    {
        QFETCH(bool, invoiceFirst);
        Tenant tenant;
        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        const double before = (*tenant.store.find(u"products"_s, product))["quantity"].get<double>();
        const qint64 supplier = tenant.store.items(u"contacts"_s).rbegin()->first;
        // The records are counted first, and the checks below look for one more of each, so the
        // test does not depend on what the demo shop already holds.
        const qsizetype invoices = tenant.store.count(u"purchase_invoices"_s);
        const qsizetype payments = tenant.store.count(u"supplier_payments"_s);
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 payable = tenant.accountOf("accounts_payable");
        const Money cashBefore = tenant.balance(cash);
        const Money payableBefore = tenant.balance(payable);
        const Money supplierBalance =
            Money::fromDouble(tenant.store.find(u"contacts"_s, supplier)->value("balance", 0.0));
        // Two units of 6 pieces are 12 pieces for the stock, at an order total of 2.00. Both
        // numbers come back in the checks below.
        const Json id =
            tenant
                .ask("POST", u"/purchase/order/store"_s,
                     {{"supplier_id", supplier},
                      {"items",
                       {{{"product_id", product}, {"quantity", 2}, {"unit_price", 1}, {"conversion_factor", 6}}}}})
                .body["id"];
        QCOMPARE(tenant.ask("POST", u"/purchase/order/approve"_s, {{"id", id}}).status, 200);
        const auto receive = [&] {
            QCOMPARE(tenant.ask("POST", u"/purchase/order/approve"_s, {{"id", id}, {"status", "received"}}).status,
                     200);
        };
        // The invoice's line carries no conversion factor. When the invoice comes first it is the
        // one to bring in the goods, and the stock must still rise by 12, so the factor has to
        // come from the order's line.
        const auto invoiceOf = [&](double paid, const char *key) {
            return tenant
                .ask("POST", u"/purchase/invoice/store"_s,
                     {{"purchase_order_id", id},
                      {"supplier_id", supplier},
                      {"items", {{{"product_id", product}, {"quantity", 2}, {"unit_price", 1}}}},
                      {"paid_amount", paid}},
                     std::nullopt, {{"Idempotency-Key", key}})
                .status;
        };
        const auto invoice = [&] {
            // One cent more than the order's total of 2.00 is refused. The good invoice after it
            // must still be taken, so the refusal may not leave the order marked as invoiced.
            QCOMPARE(invoiceOf(2.01, "over"), 422);
            QCOMPARE(invoiceOf(2, "first"), 201);
        };
        if (invoiceFirst) {
            invoice();
            receive();
        } else {
            receive();
            invoice();
        }
        COMPARE_JSON((*tenant.store.find(u"products"_s, product))["quantity"], before + 12);
        // Three more tries. The first repeats a key already answered and gets that 201 again
        // without a new invoice, the second is a new invoice for an order already invoiced, and
        // the third repeats the refused key with a smaller amount. The counts below must still be
        // one more than at the start.
        QCOMPARE(invoiceOf(2, "first"), 201);
        QCOMPARE(invoiceOf(2, "second"), 422);
        QCOMPARE(invoiceOf(1, "over"), 422);
        QCOMPARE(tenant.store.count(u"purchase_invoices"_s), invoices + 1);
        QCOMPARE(tenant.store.count(u"supplier_payments"_s), payments + 1);
        COMPARE_JSON((*tenant.store.find(TenantApi::purchaseOrders, id.get<qint64>()))["invoice_status"], "invoiced");
        // The payment of 2.00 leaves the cash and lowers the payable account by the same amount.
        // The supplier's own balance moves the other way and rises by 2.00, so the two carry
        // opposite signs.
        QCOMPARE(tenant.balance(cash), cashBefore - Money::fromCents(200));
        QCOMPARE(tenant.balance(payable), payableBefore - Money::fromCents(200));
        QCOMPARE(Money::fromDouble(tenant.store.find(u"contacts"_s, supplier)->value("balance", 0.0)),
                 supplierBalance + Money::fromCents(200));
    }

    // The big shop's month (--orders): each sale booked as the counter's at its own time in the
    // 28 days before today, its pieces out of stock; once the stock runs out no more are placed
    // and no product goes below 0.
    void aBusyMonthBooksEverySaleUntilTheStockRunsOut_data()
    {
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("allPlaced");
        QTest::newRow("stock enough") << 20 << 60 << true;
        // Three products cannot supply 500 sales, so fewer are placed than asked for. The call
        // reports how many were booked, and this row expects that number to fall short without
        // being 0.
        QTest::newRow("stock runs out") << 3 << 500 << false;
    }

    void aBusyMonthBooksEverySaleUntilTheStockRunsOut()
    {
        QFETCH(int, products);
        QFETCH(int, asked);
        QFETCH(bool, allPlaced);
        Tenant tenant(products);
        bool belowZero = false;
        // Adds up all the pieces in stock and, on the way, remembers whether any product is below
        // 0. That flag is only as fresh as the last call, so stock() has to be called after the
        // month before the flag is read.
        const auto stock = [&tenant, &belowZero] {
            double pieces = 0;
            for (const auto &[id, product] : tenant.store.items(u"products"_s)) {
                belowZero = belowZero || product.value("quantity", 0.0) < 0;
                pieces += product.value("quantity", 0.0);
            }
            return pieces;
        };
        const double before = stock();
        // A fixed day in place of the clock, so the range checked below is the same on every run.
        const QDateTime today(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
        const int placed = tenant.api.addBusyMonth(asked, today);
        QCOMPARE(placed == asked, allPlaced);
        QVERIFY(placed > 0);
        // The shop starts without orders and vouchers, so both counts equal the sales placed, with
        // one voucher for each sale.
        QCOMPARE(tenant.store.count(u"orders"_s), placed);
        QCOMPARE(tenant.store.count(u"vouchers"_s), placed);
        double lines = 0;
        for (const auto &[id, order] : tenant.store.items(u"orders"_s)) {
            const QDateTime at = QDateTime::fromString(QString::fromStdString(order["created_at"].get<std::string>()),
                                                       Qt::ISODateWithMs);
            QVERIFY(at >= today.addDays(-28) && at < today);
            // Each cart line of the busy month takes one piece, so the number of lines is what the
            // stock must have lost.
            lines += double(order["cart"].size());
        }
        QCOMPARE(stock(), before - lines);
        QVERIFY(!belowZero);
    }

    void theDemoShopHasPurchaseOrdersInEveryStatus()
    {
        Tenant tenant;
        tenant.api.addPastPurchaseOrders(QDateTime(QDate(2026, 12, 13), QTime(0, 0), Qt::UTC));
        std::map<std::string, int> byStatus;
        std::set<qint64> suppliers;
        bool boxes = false;
        for (const auto &[id, order] : tenant.store.items(TenantApi::purchaseOrders)) {
            ++byStatus[order["status"].get<std::string>()];
            suppliers.insert(order["supplier_id"].get<qint64>());
            // A line bought by the box holds more pieces than its quantity says: 2 boxes of 12 are
            // 24. At least one such line must be among the orders, so that the demo shows units at
            // all.
            for (const Json &line : order["items"])
                boxes = boxes || line.value("unit_quantity", 0.0) > line["quantity"].get<double>();
        }
        for (const char *status : {"draft", "approved", "received", "cancelled"})
            QCOMPARE(byStatus[status], 2);
        QVERIFY(suppliers.size() >= 2);
        QVERIFY(boxes);
        // One note for each of the two received orders. Orders in the other statuses have brought
        // in no goods and so have none.
        QCOMPARE(tenant.store.count(TenantApi::goodsReceivedNotes), 2);
    }

    void theShopFileKeepsEverythingButTheTokensThemselves()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"shop.json"_s);
        Tenant tenant;
        tenant.ask("POST", u"/product/store"_s, {{"local_id", "l-1"}, {"name", "Kept"}}, std::nullopt,
                   {{"Idempotency-Key", "kept-key"}});
        tenant.store.saveFile(file);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The token must not stand in the file as text, and yet the reloaded store has to know it
        // again below. So the file keeps something the token can be checked against, and a device
        // stays signed in after a restart.
        QVERIFY(!saved.readAll().contains(QByteArray::fromStdString(tenant.token)));

        TenantStore reloaded;
        QVERIFY(reloaded.loadFile(file));
        // The whole document is compared, with its counters, booked keys and local ids, and not
        // just the stored items. The three checks after it ask the reloaded store the questions
        // the API asks, which would also show an index that was not rebuilt.
        COMPARE_JSON(reloaded.toJson(), tenant.store.toJson());
        QVERIFY(reloaded.knowsToken(QString::fromStdString(tenant.token)));
        QVERIFY(reloaded.bookedAnswer(u"kept-key"_s).has_value());
        QVERIFY(reloaded.idOfLocal(u"products"_s, u"l-1"_s).has_value());
        // New ids go on after the stored ones.
        QVERIFY(reloaded.insert(u"brands"_s, Json::object()) > reloaded.idOfLocal(u"products"_s, u"l-1"_s).value());

        // A file that is not there is no error: loading answers false and the caller can start a
        // new shop. A file that cannot be read throws, so a damaged shop is never taken for a new
        // one and written over.
        QVERIFY(!TenantStore().loadFile(dir.filePath(u"absent.json"_s)));
        QFile damaged(dir.filePath(u"damaged.json"_s));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"format\": 1, \"collections\": ");
        damaged.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TenantStore().loadFile(damaged.fileName()));
    }

    // The journal holds every change made since the snapshot: a store that was never closed
    // (a killed program) loads whole, a last line cut short is dropped, and a journal not
    // emptied after its snapshot was written (a kill in between) adds nothing twice.
    void theJournalKeepsEveryChangeTheSnapshotLacks()
    {
        Journaled journaled;
        Tenant &tenant = journaled.tenant;
        ShopFile &shop = journaled.shop;
        const QString &file = journaled.file;
        bool kept = false;
        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        // A create under a key, an update, a delete and a device's sync report: each leaves a
        // different kind of record, and a reload has to bring them all back.
        tenant.ask("POST", u"/product/store"_s, {{"local_id", "j-1"}, {"name", "Journaled"}}, std::nullopt,
                   {{"Idempotency-Key", "journal-key"}});
        tenant.ask("PUT", u"/product/%1"_s.arg(product), {{"selling_price", 7.25}});
        tenant.ask("DELETE", u"/brand/delete"_s, {{"id", tenant.store.items(u"brands"_s).begin()->first}});
        tenant.ask("POST", u"/sync/log"_s, {{"entries", {{{"status", "ok"}}}}});
        // The callback reports when the changes made so far are on the disk. QTRY_VERIFY keeps the
        // event loop running until then; reading the file straight after the requests could find
        // the journal behind the store.
        shop.whenKept([&kept](bool done) { kept = done; });
        QTRY_VERIFY(kept);
        const Json expected = tenant.store.toJson();

        // Loads into a new store from the disk alone while the first one is still open and was
        // never told to close. That is the state a killed program leaves behind.
        const auto reloaded = [&file] {
            TenantStore store;
            ShopFile(file).load(store);
            return store.toJson();
        };
        COMPARE_JSON(reloaded(), expected);

        QFile journal(shop.journalPath());
        // Half a line without a line end is what a write stopped in the middle leaves. It is the
        // last thing in the journal, so it is dropped and the shop loads as before.
        QVERIFY(journal.open(QIODevice::Append));
        journal.write("{\"put\":\"products\",\"item\":{\"id\":999,\"name\":\"Cut sh");
        journal.close();
        COMPARE_JSON(reloaded(), expected);

        // This writes a new snapshot and leaves the journal as it is, so each line in it is now
        // already part of the snapshot. Replaying them again must change nothing, such as bringing
        // back the deleted brand.
        tenant.store.saveFile(file);
        COMPARE_JSON(reloaded(), expected);
        TenantStore again;
        ShopFile(file).load(again);
        // New ids go on after every id the journal handed out.
        QVERIFY(again.insert(u"brands"_s, Json::object()) > again.idOfLocal(u"products"_s, u"j-1"_s).value());

        // The line end at the front closes the half line written above, so it is no longer the
        // last one. A broken line with others after it cannot come from an interrupted write, and
        // loading throws instead of dropping what follows.
        QVERIFY(journal.open(QIODevice::Append));
        journal.write("\n{\"number\": 99999}\n");
        journal.close();
        TenantStore damaged;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ShopFile(file).load(damaged));
    }

    void nestingIsCountedOutsideTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("tooDeep");
        // The brackets are never closed, so this is not valid JSON. The depth is counted over the
        // raw bytes, and a body can be turned away before anything parses it.
        QTest::newRow("at the limit") << QByteArray(RequestLimits::maxNesting, '[') << false;
        QTest::newRow("past the limit") << QByteArray(RequestLimits::maxNesting + 1, '{') << true;
        QTest::newRow("brackets in a text") << "{\"a\":\"" + QByteArray(40, '[') + "\"}" << false;
        // The quote after the backslash belongs to the text. If the count took it for the end, the
        // 40 brackets after it would count as nesting.
        QTest::newRow("an escaped quote") << "{\"a\":\"\\\"" + QByteArray(40, '[') + "\"}" << false;
        // Replacing each pair "[[" by "[]" turns 200 opening brackets into 100 closed lists side
        // by side. The depth never goes past one, so the count must go down again at each closing
        // bracket and not just add up the opening ones.
        QTest::newRow("closed before going deeper") << QByteArray(200, '[').replace(QByteArray("[["), "[]") << false;
    }

    void nestingIsCountedOutsideTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, tooDeep);
        QCOMPARE(RequestLimits::nestedDeeperThan(json, RequestLimits::maxNesting), tooDeep);
    }

    // Contacts are written as the device sends them (named by "name_en" and "name_ar", the
    // balance starting at the opening balance, changed and deleted by the id in the path),
    // and each has its statement: the lines of
    // the days asked for, oldest first, with running balances and totals.
    void contactsAreWrittenAndHaveStatements()
    {
        Tenant tenant;
        const Answer created = tenant.ask("POST", u"/contacts"_s,
                                          {{"name_ar", "Nour"},
                                           {"name_en", "Nour"},
                                           {"is_customer", true},
                                           {"contact_type", "individual"},
                                           {"opening_balance", 150.0}});
        // The contact is sent with two flat names and stored with one name object by language,
        // like a product. The later update sends both flat names again, and they reach the same
        // object.
        QCOMPARE(created.status, 201);
        const qint64 id = created.body.at("id").get<qint64>();
        COMPARE_JSON((*tenant.store.find(u"contacts"_s, id))["name"], Json({{"en", "Nour"}, {"ar", "Nour"}}));
        // Its balance starts at the opening balance, and the list gives it.
        COMPARE_JSON((*tenant.store.find(u"contacts"_s, id))["balance"], 150.0);
        QCOMPARE(
            tenant.ask("PUT", u"/contacts/%1"_s.arg(id), {{"name_ar", "Nour A"}, {"name_en", "Nour A"}, {"version", 1}})
                .status,
            200);
        COMPARE_JSON((*tenant.store.find(u"contacts"_s, id))["name"]["en"], "Nour A");
        // The contact opened with a balance of 150.00, and its statement still has no lines: the
        // opening balance is not listed as an entry.
        const Answer empty = tenant.ask("GET", u"/contacts/%1/statement"_s.arg(id));
        QCOMPARE(empty.status, 200);
        COMPARE_JSON(empty.body["data"]["entries"], Json::array());
        QCOMPARE(tenant.ask("DELETE", u"/contacts/%1"_s.arg(id), {{"server_id", std::to_string(id)}}).status, 200);
        QVERIFY(!tenant.store.find(u"contacts"_s, id));
        QCOMPARE(tenant.ask("GET", u"/contacts/%1/statement"_s.arg(id)).status, 404);

        // Sara, the second contact of the demo shop, has two lines in November.
        const qint64 sara = std::next(tenant.store.items(u"contacts"_s).begin())->first;
        const Answer whole = tenant.ask("GET", u"/contacts/%1/statement"_s.arg(sara));
        // Two lines that end at 90.00 with 150.00 on the credit side, so the other line is a debit
        // of 240.00: 240 - 150 = 90.
        COMPARE_JSON(whole.body["data"]["closing_balance"], 90.0);
        COMPARE_JSON(whole.body["data"]["entries"][1]["balance"], 90.0);
        COMPARE_JSON(whole.body["data"]["total_credit"], 150.0);
        const Answer late = tenant.ask("GET", u"/contacts/%1/statement?from=2026-11-09&to=2026-11-09"_s.arg(sara));
        QCOMPARE(late.body["data"]["entries"].size(), size_t(1));
        // Asked for the 9th alone, the running balance starts from 0 and the one credit gives
        // -150. The lines of earlier days are not carried in, unlike the account statement, where
        // they make up the opening balance.
        COMPARE_JSON(late.body["data"]["entries"][0]["balance"], -150.0);
    }

    // The shop's fixed assets are listed; one added is updated and disposed in place, and
    // the list gives it back with its location and status.
    void fixedAssetsAreStoredUpdatedAndDisposed()
    {
        Tenant tenant;
        const Answer shop = tenant.ask("GET", u"/asset/list?limit=500&offset=1"_s);
        QCOMPARE(shop.status, 200);
        QCOMPARE(shop.body["assets"].size(), size_t(4));
        const Answer created = tenant.ask("POST", u"/asset/store"_s,
                                          {{"local_id", "a-1"},
                                           {"name", "Desk"},
                                           {"purchase_date", "2026-01-15"},
                                           {"purchase_price", 800.0},
                                           {"useful_life_months", 36}});
        QCOMPARE(created.status, 201);
        const qint64 id = created.body.at("id").get<qint64>();
        // The update sends one field only. The price checked at the end shows that fields left out
        // keep their values.
        QCOMPARE(tenant.ask("POST", u"/asset/update"_s, {{"id", std::to_string(id)}, {"location", "Office"}}).status,
                 200);
        QCOMPARE(tenant.ask("POST", u"/asset/dispose"_s, {{"id", std::to_string(id)}, {"local_id", "a-1"}}).status,
                 200);
        const Answer listed = tenant.ask("GET", u"/asset/list?limit=500&offset=1"_s);
        // New assets come at the end of the list, so the last one is the desk. It is still listed
        // after it was disposed: disposing sets a status and does not delete it.
        const Json &desk = listed.body["assets"].back();
        COMPARE_JSON(desk["id"], id);
        COMPARE_JSON(desk["location"], "Office");
        COMPARE_JSON(desk["status"], "disposed");
        COMPARE_JSON(desk["purchase_price"], 800.0);
    }

    // The shop's contacts: the cash customer first, customers, suppliers and employees.
    void theDemoShopHasEveryKindOfContact()
    {
        Tenant tenant;
        const auto &contacts = tenant.store.items(u"contacts"_s);
        // The cash customer has to be the first contact, that is, the one with the lowest id in
        // the store.
        COMPARE_JSON(contacts.begin()->second["name_en"], "Walk-in Customer");
        for (const char *kind : {"is_customer", "is_supplier", "is_employee"}) {
            QVERIFY2(std::any_of(contacts.begin(), contacts.end(),
                                 [kind](const auto &contact) { return contact.second.value(kind, false); }),
                     kind);
        }
    }

    // Three weeks of past orders: counter sales and online orders standing pending, confirmed
    // or delivered, listed with their lines; a delivered one can be given back.
    void thePastSalesHaveOrdersToChangeAndGiveBack()
    {
        Tenant tenant;
        const QDateTime today(QDate(2026, 12, 13), QTime(0, 0), Qt::UTC);
        tenant.api.addPastSales(21, today);
        const Answer listed = tenant.ask("GET", u"/order/list?limit=500&offset=1"_s);
        QCOMPARE(listed.status, 200);
        std::map<std::string, int> byStatus;
        // Points into the answer held by "listed", which lives to the end of the function. The
        // last delivered order is kept, and the status check below makes sure there is one before
        // the pointer is used.
        const Json *delivered = nullptr;
        for (const Json &order : listed.body["orders"]) {
            ++byStatus[order["order_status"].get<std::string>()];
            QVERIFY(!order["order_details"].empty());
            if (order["order_status"] == "delivered")
                delivered = &order;
        }
        for (const char *status : {"completed", "pending", "confirmed", "delivered"})
            QVERIFY2(byStatus[status] > 0, status);
        // The first order listed lies at least 14 days back, so the list begins with the older
        // orders and the past really covers weeks.
        const QDateTime first = QDateTime::fromString(
            QString::fromStdString(listed.body["orders"].front()["order_date"].get<std::string>()), Qt::ISODate);
        QVERIFY(first.daysTo(today) >= 14);

        const Json &line = (*delivered)["order_details"][0];
        // Price and product are taken from the order's own line, because a refund at another price
        // than the sold one is refused.
        const Answer refunded = tenant.ask(
            "POST", u"/order/refund"_s,
            {{"original_order_id", (*delivered)["id"]},
             {"refund_order_id", "r-1"},
             {"items", {{{"product_id", line["product_id"]}, {"quantity", 1}, {"price", line["price"]}, {"tax", 0}}}}});
        QCOMPARE(refunded.status, 201);
    }

    void theDemoShopIsTheSameOnEveryRun()
    {
        // Two stores filled separately must agree on the last of 300 products. It is made after
        // all the others, so anything random along the way would have had the most chances to show
        // by then.
        TenantStore first;
        TenantStore second;
        DemoShop::fill(first, 300);
        DemoShop::fill(second, 300);
        QCOMPARE(first.count(u"products"_s), 300);
        COMPARE_JSON(first.items(u"products"_s).rbegin()->second["name"],
                     second.items(u"products"_s).rbegin()->second["name"]);
        COMPARE_JSON(first.items(u"products"_s).rbegin()->second["product_code"], "LD-00300");
        const auto &accounts = first.items(u"accounts"_s);
        // Each role belongs to exactly one account. accountOf() and the booking of sales and
        // payments find accounts by their role, so none would leave them without an account and
        // two would make the choice depend on the order.
        for (const char *role :
             {"main_cash", "petty_cash", "bank", "accounts_receivable", "accounts_payable", "inventory", "vat_input"}) {
            QVERIFY2(std::count_if(
                         accounts.begin(), accounts.end(),
                         [role](const auto &account) { return account.second.value("default_for", Json()) == role; })
                         == 1,
                     role);
        }
    }

    // Account writes as the device queues them: POST, then PUT and DELETE naming the
    // account in the body.
    void accountWritesFindTheirAccount()
    {
        Tenant tenant;
        // The parent and the second name are sent as null, as a device does for empty fields, and
        // neither may make the write fail. The account opens at 0.00, which matters for the end:
        // an account that holds a balance cannot be deleted.
        const Answer created = tenant.ask("POST", u"/accounts"_s,
                                          {{"local_id", "7c1d0a4e-3b2f-4e8a-9d6c-1f2e3d4c5b6a"},
                                           {"code", "1170"},
                                           {"name", "Till"},
                                           {"name_ar", nullptr},
                                           {"parent_id", nullptr},
                                           {"opening_balance", 0.0}});
        QCOMPARE(created.status, 201);
        const qint64 id = created.body["id"].get<qint64>();
        QCOMPARE(tenant.ask("PUT", u"/accounts"_s, {{"id", std::to_string(id)}, {"code", "1171"}}).status, 200);
        COMPARE_JSON((*tenant.store.find(u"accounts"_s, id))["code"], "1171");
        QCOMPARE(tenant.ask("DELETE", u"/accounts"_s, {{"id", std::to_string(id)}}).status, 200);
        QVERIFY(!tenant.store.find(u"accounts"_s, id));
    }

    // The statement counts approved, posted and reversed vouchers; the days before "from"
    // make the opening balance.
    void accountStatementSumsTheStoredVouchers()
    {
        Tenant tenant;
        const auto &accounts = tenant.store.items(u"accounts"_s);
        const auto cash = std::find_if(accounts.begin(), accounts.end(), [](const auto &account) {
            return account.second.value("default_for", Json()) == "main_cash";
        });
        const std::string cashId = std::to_string(cash->first);
        // Puts vouchers straight into the store, past the checks and bookings of the API, so the
        // account's stored balance does not move. What the statement shows can therefore only come
        // from adding up the vouchers. The account id is stored as text here.
        const auto voucher = [&](const char *number, const char *status, const char *date, double debit,
                                 double credit) {
            tenant.store.insert(u"vouchers"_s,
                                {{"voucher_number", number},
                                 {"type", "RV"},
                                 {"status", status},
                                 {"description", "Sale"},
                                 {"voucher_date", date},
                                 {"items", {{{"account_id", cashId}, {"debit", debit}, {"credit", credit}}}}});
        };
        voucher("RV-1", "approved", "2026-03-01", 50, 0);
        voucher("RV-2", "draft", "2026-03-02", 7, 0);
        voucher("RV-3", "posted", "2026-03-03T10:00:00", 0, 20);
        voucher("RV-4", "approved", "2026-04-01", 9, 0);
        // From the 2nd to the 31st of March. RV-1 lies before the range and goes into the opening
        // balance, RV-2 is a draft and does not count, RV-3 is the one entry, and RV-4 lies after
        // the range.
        const Answer answer =
            tenant.ask("GET", u"/accounts/%1/statement?from=2026-03-02&to=2026-03-31"_s.arg(cash->first));
        QCOMPARE(answer.status, 200);
        // Read with the device's own parser, so the check covers the names of the fields as well
        // as the amounts.
        const AccountStatementResult read = AccountStatementResult::fromApiBody(answer.body);
        QCOMPARE(read.accountName, u"Main Cash"_s);
        QCOMPARE(read.accountCode, u"1110"_s);
        // The account's own opening balance (5,000.00) and the lines before the range open it.
        QCOMPARE(read.openingBalance, Money::fromCents(5050'00));
        // 5,000.00 opened with and 50.00 from RV-1 make 5,050.00; RV-3 takes out 20.00 and leaves
        // 5,030.00.
        QCOMPARE(read.closingBalance, Money::fromCents(5030'00));
        QCOMPARE(read.entries.size(), 1);
        QCOMPARE(read.entries.first().voucherNumber, u"RV-3"_s);
        QCOMPARE(read.entries.first().balance, Money::fromCents(5030'00));
        // Without a range it closes at the balance the opening and every counted line make.
        const AccountStatementResult whole =
            AccountStatementResult::fromApiBody(tenant.ask("GET", u"/accounts/%1/statement"_s.arg(cash->first)).body);
        QCOMPARE(whole.openingBalance, Money::fromCents(5000'00));
        // All the counted lines together: 5,000.00 + 50.00 - 20.00 + 9.00 = 5,039.00. The draft's
        // 7.00 is in neither statement.
        QCOMPARE(whole.closingBalance, Money::fromCents(5039'00));
        QCOMPARE(tenant.ask("GET", u"/accounts/999999/statement"_s).status, 404);
    }

    // A voucher is created as a draft with the lines its amount and accounts make, approved
    // and reversed moving the accounts' balances, each once per Idempotency-Key; only a
    // draft is deleted.
    void vouchersAreBookedOncePerKey()
    {
        Tenant tenant;
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 sales = tenant.accountOf("sales_revenue");
        const Money cashBefore = tenant.balance(cash);
        const auto once = [&tenant](const QString &path, const Json &body, const char *key) {
            const HttpHeaders header{{"Idempotency-Key", key}};
            // Sent twice; the balances and counts below show it was booked once.
            const Answer first = tenant.ask("POST", path, body, std::nullopt, header);
            tenant.ask("POST", path, body, std::nullopt, header);
            return first;
        };
        // The request gives one amount and two accounts, and the tenant makes the two lines from
        // them. For a receipt the named account is debited, so cash gets 100.00 and revenue the
        // credit.
        const Answer created = once(u"/vouchers"_s,
                                    {{"type", "RV"},
                                     {"voucher_date", "2026-03-05"},
                                     {"description", nullptr},
                                     {"amount", 100.0},
                                     {"account_id", cash},
                                     {"contra_account_id", sales}},
                                    "create-1");
        QCOMPARE(created.status, 201);
        const qint64 id = created.body.at("id").get<qint64>();
        COMPARE_JSON(created.body["data"]["status"], "draft");
        COMPARE_JSON(created.body["data"]["items"][0]["debit"], 100.0);
        QCOMPARE(tenant.store.count(u"vouchers"_s), 1);

        QCOMPARE(once(u"/vouchers/%1/approve"_s.arg(id), nullptr, "approve-1").status, 200);
        QCOMPARE(tenant.balance(cash), cashBefore + Money::fromCents(100'00));
        // Revenue is compared with the full 100.00 and not with a difference, which works because
        // the demo shop opens it at 0. An approval booked twice would show 200.00 here.
        QCOMPARE(tenant.balance(sales), Money::fromCents(100'00));
        QCOMPARE(tenant.ask("DELETE", u"/vouchers/%1"_s.arg(id)).status, 422);

        // Reversing leaves the first voucher in place and adds a new one that is approved from the
        // start. That makes two vouchers with the cash back at its old balance.
        const Answer reversed = once(u"/vouchers/%1/reverse"_s.arg(id), nullptr, "reverse-1");
        QCOMPARE(reversed.status, 200);
        QVERIFY(reversed.body["data"]["id"].get<qint64>() != id);
        COMPARE_JSON(reversed.body["data"]["status"], "approved");
        QCOMPARE(tenant.store.count(u"vouchers"_s), 2);
        QCOMPARE(tenant.balance(cash), cashBefore);
        // Sent without a key, so it is a new request and not a repeat. The voucher is already
        // reversed, and a second reversal would take the 100.00 out of the cash once more.
        QCOMPARE(tenant.ask("POST", u"/vouchers/%1/reverse"_s.arg(id)).status, 422);
        // A reversal is not reversed: the original would be booked again while it says "reversed".
        const qint64 reversal = reversed.body["data"]["id"].get<qint64>();
        QCOMPARE(tenant.ask("POST", u"/vouchers/%1/reverse"_s.arg(reversal)).status, 422);
        QCOMPARE(tenant.balance(cash), cashBefore);
        QCOMPARE(tenant.ask("POST", u"/vouchers/999999/approve"_s).status, 404);
    }

    // What a shop's server refuses, each with 422 and a message, changing nothing: the books
    // still balance after it.
    void hostileBodiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // Names in braces such as {cash} are not known yet when the rows are made, because each
        // row gets a tenant of its own. The test function puts the real ids into path and body
        // before it sends them.
        const auto row = [](const char *name, const char *method, const char *path, const char *body) {
            QTest::newRow(name) << QByteArray(method) << QString::fromUtf8(path) << QString::fromUtf8(body);
        };
        const char *const lines = R"({"type":"JV","items":[{"account_id":{cash},"debit":%1,"credit":%2},)"
                                  R"({"account_id":{sales},"debit":0,"credit":%3}]})";
        const auto journal = [lines](const char *name, double debit, double credit, double other) {
            QTest::newRow(name) << QByteArray("POST") << u"/vouchers"_s
                                << QString::fromUtf8(lines).arg(debit).arg(credit).arg(other);
        };
        journal("unbalanced voucher", 100, 0, 50);
        // The cash line is 100 debit and 50 credit, a net of 50 against the other line's 50. The
        // voucher balances, so only the rule of one side to a line can refuse it. The row after it
        // balances too, at 0 on both sides.
        journal("both sides in one line", 100, 50, 50);
        journal("a line of no amount", 0, 0, 0);
        // The amount is put in as raw text. That lets a row send "1e999", which is well formed
        // JSON but larger than a double can hold, and which no number in C++ could have carried
        // here.
        const char *const quick = R"({"type":"PV","amount":%1,"account_id":{cash},"contra_account_id":{rent}})";
        for (const auto &[name, amount] : {std::pair{"negative amount", "-50"},
                                           {"zero amount", "0"},
                                           {"amount in words", "\"one hundred\""},
                                           {"absurd amount", "1e308"},
                                           {"amount past any number", "1e999"}})
            QTest::newRow(name) << QByteArray("POST") << u"/vouchers"_s << QString::fromUtf8(quick).arg(amount);
        row("one-line voucher", "POST", "/vouchers",
            R"({"type":"JV","items":[{"account_id":{cash},"debit":100,"credit":0}]})");
        row("heading account", "POST", "/vouchers",
            R"({"type":"JV","items":[{"account_id":{assets},"debit":100,"credit":0},)"
            R"({"account_id":{sales},"debit":0,"credit":100}]})");
        row("account of no shop", "POST", "/vouchers",
            R"({"type":"RV","amount":10,"account_id":999999,"contra_account_id":{sales}})");
        row("voucher of no type", "POST", "/vouchers",
            R"({"type":"../x","amount":10,"account_id":{cash},"contra_account_id":{sales}})");
        // This voucher is made by the test function as a draft of 9,000.00 against a cash account
        // that holds 5,000.00. Making it is allowed; approving it is what gets refused.
        row("payment beyond the cash", "POST", "/vouchers/{beyondCash}/approve", "");
        row("contact without a name", "POST", "/contacts", R"({"name_en":" ","name_ar":null,"is_customer":true})");
        row("contact renamed to nothing", "PUT", "/contacts/{contact}", R"({"name_en":""})");
        row("salary in words", "POST", "/hr/salary/store", R"({"admin_id":{employee},"basic_salary":"a lot"})");
        row("negative salary", "POST", "/hr/salary/store", R"({"admin_id":{employee},"basic_salary":-5000})");
        row("salary of an account", "POST", "/hr/salary/store", R"({"admin_id":{cash},"basic_salary":5000})");
        row("attendance on no day", "POST", "/hr/attendance/store",
            R"({"admin_id":{employee},"date":"not a date","status":"present"})");
        // One more than the largest signed 64-bit number, so a year read carelessly would turn
        // negative.
        row("payroll of the year 2^63", "POST", "/hr/payroll/generate", R"({"month":1,"year":9223372036854775808})");
        row("draft payroll paid", "PUT", "/hr/payroll/pay/{payroll}/all", "");
        row("line of a draft payroll paid", "PUT", "/hr/payroll/pay/{payrollLine}", "");
        row("sale priced in words", "POST", "/pos/place/order",
            R"({"type":0,"cart":[{"id":"{product}","quantity":1,"price":"cheap"}]})");
        row("sale of an absurd quantity", "POST", "/pos/place/order",
            R"({"type":0,"cart":[{"id":"{product}","quantity":1e308,"price":1}]})");
        // A refund gives back no more than is left of the sale (one at 5), at the sold line's
        // price and tax of one unit; inside a batch too.
        const char *const refund = R"({"original_order_id":%1,"refund_order_id":"r-1",)"
                                   R"("items":[{"product_id":%2,"quantity":%3,"price":%4,"tax":%5}]})";
        // All five values are put in by one call. Qt then fills the places in a single pass, and
        // nothing inside a value can be taken for another place to fill.
        const auto refundOf = [refund](const QStringList &values) {
            return QString::fromUtf8(refund).arg(values[0], values[1], values[2], values[3], values[4]);
        };
        // In each row only one thing is wrong. {unsold} is a real product of the shop that this
        // sale does not hold, the quantity is 2 of the 1 sold, and the last two rows ask for
        // another price or tax than the sold line had.
        for (const auto &[name, values] :
             {std::pair{"refund of no product", QStringList{"{sale}", "999999", "1", "5", "0"}},
              {"refund of no sale", {"999999", "{product}", "1", "5", "0"}},
              {"refund of a product the sale lacks", {"{sale}", "{unsold}", "1", "5", "0"}},
              {"refund beyond the sale", {"{sale}", "{product}", "2", "5", "0"}},
              {"refund at another price than sold", {"{sale}", "{product}", "1", "990.0", "0"}},
              {"refund of another tax than sold", {"{sale}", "{product}", "1", "5", "0.75"}}})
            QTest::newRow(name) << QByteArray("POST") << u"/order/refund"_s << refundOf(values);
        QTest::newRow("refund at another price in a batch")
            << QByteArray("POST") << u"/sync/batch"_s
            << u"{\"operations\":[{\"entity_type\":\"refund\",\"operation\":\"create\",\"local_id\":\"r-1\",\"data\":%1}]}"_s
                   .arg(refundOf({"{sale}", "{product}", "1", "990.0", "0"}));
        row("sales return beyond the sale", "POST", "/sales-returns",
            R"({"order_id":{sale},"items":[{"product_id":{product},"quantity":2,"unit_price":5}]})");
        row("sales return of no sale", "POST", "/sales-returns",
            R"({"order_id":999999,"items":[{"product_id":{product},"quantity":1,"unit_price":5}]})");
        row("purchase return to no supplier", "POST", "/purchase-returns",
            R"({"items":[{"product_id":{product},"quantity":1,"unit_price":5}]})");
        row("purchase return beyond the stock", "POST", "/purchase-returns",
            R"({"contact_id":{supplier},"items":[{"product_id":{product},"quantity":100,"unit_price":5}]})");
        row("purchase return approved beyond the stock", "POST", "/purchase-returns/{beyondStock}/approve", "");
        row("account deleted with its balance", "DELETE", "/accounts", R"({"id":{cash}})");
        // Turning the account to the credit side would make the same balance count the other way,
        // and the books would be off by twice its amount.
        row("account turned while it holds a balance", "PUT", "/accounts", R"({"id":{cash},"nature":"credit"})");
        const char *const asset = R"({"name":%1,"purchase_date":"2026-01-15","purchase_price":%2,)"
                                  R"("useful_life_months":%3,"salvage_value":%4})";
        for (const auto &[name, values] :
             {std::pair{"asset of a negative price", QStringList{"\"Desk\"", "-800", "36", "0"}},
              {"asset priced in words", {"\"Desk\"", "\"lots\"", "36", "0"}},
              {"asset of no life", {"\"Desk\"", "800", "0", "0"}},
              {"asset of a life in words", {"\"Desk\"", "800", "\"long\"", "0"}},
              {"asset of no name", {"\" \"", "800", "36", "0"}},
              {"asset worth more as salvage", {"\"Desk\"", "800", "36", "900"}}})
            QTest::newRow(name) << QByteArray("POST") << u"/asset/store"_s
                                << QString::fromUtf8(asset).arg(values[0], values[1], values[2], values[3]);
        row("asset repriced to nothing", "POST", "/asset/update", R"({"id":{asset},"purchase_price":0})");
        row("asset renamed to nothing", "POST", "/asset/update", R"({"id":{asset},"name":""})");
        // A batch refuses its operation as the route does; the batch itself is answered 200.
        row("asset of no name in a batch", "POST", "/sync/batch",
            R"({"operations":[{"entity_type":"fixed_asset","operation":"create","local_id":"a-1",)"
            R"("data":{"purchase_date":"2026-01-15","purchase_price":"lots","useful_life_months":0}}]})");
        row("sales return of -5 in a batch", "POST", "/sync/batch",
            R"({"operations":[{"entity_type":"sales_return","operation":"create","local_id":"r-1",)"
            R"("data":{"items":[{"product_id":{product},"quantity":-5,"unit_price":5}]}}]})");
    }

    // Every row first sets up the same shop, with something for each placeholder: a draft payment,
    // a draft payroll, a sale, an open purchase return. That work must itself be accepted, and its
    // four statuses are checked before the row's own request is sent.
    void hostileBodiesAreRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        Tenant tenant;
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 rent = idOfCode(tenant.store, "5300");
        const Answer beyondCash =
            tenant.ask("POST", u"/vouchers"_s,
                       {{"type", "PV"}, {"amount", 9000}, {"account_id", cash}, {"contra_account_id", rent}});
        const Answer payroll = tenant.ask("POST", u"/hr/payroll/generate"_s, {{"month", 1}, {"year", 2026}});
        const qint64 product = tenant.store.items(u"products"_s).rbegin()->first;
        // Five pieces in stock; the sale takes one and leaves 4. The purchase return below is made
        // while 3 can still be sent back, and then the stock is set to 1, so that only its
        // approval can fail.
        tenant.store.update(u"products"_s, product, {{"quantity", 5}});
        const Answer sale = tenant.ask("POST", u"/pos/place/order"_s,
                                       {{"type", 0}, {"cart", {{{"id", product}, {"quantity", 1}, {"price", 5}}}}});
        qint64 supplier = 0;
        for (const auto &[id, contact] : tenant.store.items(u"contacts"_s)) {
            if (!supplier && contact.value("is_supplier", false))
                supplier = id;
        }
        // 3 to send back of the 4 in stock, which then fall to 1.
        const Answer beyondStock = tenant.ask(
            "POST", u"/purchase-returns"_s,
            {{"contact_id", supplier}, {"items", {{{"product_id", product}, {"quantity", 3}, {"unit_price", 5}}}}});
        tenant.store.update(u"products"_s, product, {{"quantity", 1}});
        QCOMPARE(beyondCash.status, 201);
        QCOMPARE(payroll.status, 201);
        QCOMPARE(sale.status, 201);
        QCOMPARE(beyondStock.status, 201);
        // The product sold is the last one and {unsold} the first, so the two differ in a shop of
        // 20 products.
        const std::map<QString, qint64> ids{
            {u"{cash}"_s, cash},
            {u"{rent}"_s, rent},
            {u"{sales}"_s, tenant.accountOf("sales_revenue")},
            {u"{assets}"_s, idOfCode(tenant.store, "1000")},
            {u"{beyondCash}"_s, beyondCash.body["id"].get<qint64>()},
            {u"{payroll}"_s, payroll.body["id"].get<qint64>()},
            {u"{payrollLine}"_s, payroll.body["data"]["items"][0]["id"].get<qint64>()},
            {u"{contact}"_s, tenant.store.items(u"contacts"_s).begin()->first},
            {u"{employee}"_s, payroll.body["data"]["items"][0]["admin_id"].get<qint64>()},
            {u"{product}"_s, product},
            {u"{unsold}"_s, tenant.store.items(u"products"_s).begin()->first},
            {u"{sale}"_s, sale.body["order_id"].get<qint64>()},
            {u"{beyondStock}"_s, beyondStock.body["id"].get<qint64>()},
            {u"{supplier}"_s, supplier},
            {u"{asset}"_s, tenant.store.items(u"fixed_assets"_s).begin()->first}};
        // Each placeholder ends in its own brace, so {payroll} is not found inside {payrollLine},
        // and the order of the replacements does not matter.
        for (const auto &[placeholder, id] : ids) {
            path.replace(placeholder, QString::number(id));
            body.replace(placeholder, QString::number(id));
        }
        // Taken after the setup and just before the request, so any difference afterwards was made
        // by the refused request.
        const Json before = tenant.store.toJson()["collections"];

        const Answer refused =
            tenant.askRaw(method, path, body.toUtf8(), std::nullopt, {{"Idempotency-Key", "hostile"}});
        // A batch is answered 200 whatever becomes of its operations, so the refusal has to be
        // looked for in the operation's own result, with an error text in place of the message.
        if (path == u"/sync/batch") {
            QCOMPARE(refused.status, 200);
            COMPARE_JSON(refused.body["results"][0]["success"], false);
            QVERIFY(!refused.body["results"][0].value("error", "").empty());
        } else {
            QCOMPARE(refused.status, 422);
            QVERIFY(!refused.body.value("message", "").empty());
        }
        COMPARE_JSON(tenant.store.toJson()["collections"], before);
        QCOMPARE(trialBalanceDifference(tenant.store), Money());
    }

    // Sales, a refund, vouchers approved and reversed, an account opened with a balance and a
    // payroll paid: after each the trial balance balances and every balance is what the shop
    // opened with and its vouchers moved; a sale and a refund move cash, revenue, tax, stock
    // at cost and the cost of sales.
    void theBooksBalanceAfterEveryAcceptedRequest()
    {
        Tenant tenant;
        const QMap<qint64, Money> opened = balancesOf(tenant.store);
        // Sends one request that must succeed and checks the books right after it, so a failure
        // points to the request that caused it. It returns the id of what was made, from "data"
        // when the answer has one there and otherwise from the top level.
        const auto accept = [&tenant, &opened](const QByteArray &method, const QString &path, const Json &body) {
            const Answer answer = tenant.ask(method, path, body);
            // Qt's check macros leave the enclosing function with a bare return, which does not
            // compile in a lambda that returns a value. The inner lambda returns nothing and takes
            // that role. A failed check ends only this inner part, so the requests after it are
            // still sent.
            [&] {
                QVERIFY2(answer.status < 300, answer.body.dump().c_str());
                QCOMPARE(trialBalanceDifference(tenant.store), Money());
                QCOMPARE(balancesNotToldByVouchers(tenant.store, opened), (QMap<qint64, qint64>()));
            }();
            const Json data = answer.body.value("data", Json());
            return data.is_object() && data.contains("id") ? data["id"] : answer.body.value("id", Json());
        };
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 bank = tenant.accountOf("bank");
        const std::map<const char *, qint64> watched{{"cash", cash},
                                                     {"sales", tenant.accountOf("sales_revenue")},
                                                     {"vat", tenant.accountOf("vat_payable")},
                                                     {"inventory", tenant.accountOf("inventory")},
                                                     {"cost", tenant.accountOf("cost_of_sales")},
                                                     {"salaries", tenant.accountOf("salaries_expense")},
                                                     {"bank", bank}};
        const auto moved = [&](const char *name) {
            return tenant.balance(watched.at(name)) - opened[watched.at(name)];
        };
        const auto cents = [](qint64 value) { return Money::fromCents(value); };
        // The last two products of the store, taken from the end backwards: the first is read and
        // passed in one step, so the iterator then stands on the second.
        auto stocked = tenant.store.items(u"products"_s).rbegin();
        const qint64 first = (stocked++)->first;
        const qint64 second = stocked->first;

        const Json sale = accept("POST", u"/pos/place/order"_s,
                                 {{"type", cash},
                                  {"cart",
                                   {{{"id", std::to_string(first)},
                                     {"quantity", 2},
                                     {"price", 10},
                                     {"purchase_price", 6},
                                     {"tax", 3},
                                     {"discount", 0}},
                                    {{"id", std::to_string(second)},
                                     {"quantity", 1},
                                     {"price", 4.5},
                                     {"purchase_price", 2},
                                     {"tax", 0},
                                     {"discount", 0.5}}}}});
        // Two at 10.00 and one at 4.50 less 0.50 are 24.00 in revenue; with 3.00 of tax the cash
        // takes 27.00. The goods cost 2 × 6.00 + 2.00 = 14.00, which leaves the inventory and goes
        // to the cost of sales.
        QCOMPARE(moved("cash"), cents(27'00));
        QCOMPARE(moved("sales"), cents(24'00));
        QCOMPARE(moved("vat"), cents(3'00));
        QCOMPARE(moved("cost"), cents(14'00));
        QCOMPARE(moved("inventory"), -cents(14'00));

        accept("POST", u"/order/refund"_s,
               {{"original_order_id", sale},
                {"refund_order_id", "r-1"},
                {"reason", "defective"},
                {"note", nullptr},
                {"items", {{{"product_id", std::to_string(first)}, {"quantity", 1}, {"price", 10}, {"tax", 1.5}}}}});
        // One of the two is given back for 10.00 and 1.50 tax, 11.50 in all: cash 27.00 - 11.50 =
        // 15.50, revenue 24.00 - 10.00 = 14.00, tax 3.00 - 1.50 = 1.50.
        QCOMPARE(moved("cash"), cents(15'50));
        QCOMPARE(moved("sales"), cents(14'00));
        QCOMPARE(moved("vat"), cents(1'50));

        const Json payment = accept("POST", u"/vouchers"_s,
                                    {{"type", "PV"},
                                     {"amount", 120},
                                     {"account_id", cash},
                                     {"contra_account_id", idOfCode(tenant.store, "5300")}});
        accept("POST", u"/vouchers/%1/approve"_s.arg(payment.get<qint64>()), nullptr);
        // The payment of 120.00 takes the change in cash from 15.50 to -104.50, and its reversal
        // brings it back to 15.50.
        QCOMPARE(moved("cash"), -cents(104'50));
        accept("POST", u"/vouchers/%1/reverse"_s.arg(payment.get<qint64>()), nullptr);
        QCOMPARE(moved("cash"), cents(15'50));
        const Json journal = accept("POST", u"/vouchers"_s,
                                    {{"type", "JV"},
                                     {"items",
                                      {{{"account_id", bank}, {"debit", 300}, {"credit", 0}},
                                       {{"account_id", watched.at("sales")}, {"debit", 0}, {"credit", 200}},
                                       {{"account_id", watched.at("vat")}, {"debit", 0}, {"credit", 100}}}}});
        accept("POST", u"/vouchers/%1/approve"_s.arg(journal.get<qint64>()), nullptr);
        // The account opens with 250.00 that no earlier voucher explains. The checks inside
        // accept() pass only if the tenant books this amount with a voucher of its own, against
        // another account.
        accept("POST", u"/accounts"_s,
               {{"code", "1170"}, {"name", "Till"}, {"type", "asset"}, {"nature", "debit"}, {"opening_balance", 250}});

        const Json payroll = accept("POST", u"/hr/payroll/generate"_s, {{"month", 1}, {"year", 2026}});
        accept("PUT", u"/hr/payroll/list/%1/approve"_s.arg(payroll.get<qint64>()), nullptr);
        const auto &lines = tenant.store.items(u"payroll_items"_s);
        // One line is paid first and refused a second time, and then the whole payroll is paid.
        // The total checked below comes out right only if "all" leaves out the line that was
        // already paid.
        accept("PUT", u"/hr/payroll/pay/%1"_s.arg(lines.begin()->first), nullptr);
        QCOMPARE(tenant.ask("PUT", u"/hr/payroll/pay/%1"_s.arg(lines.begin()->first)).status, 422);
        accept("PUT", u"/hr/payroll/pay/%1/all"_s.arg(payroll.get<qint64>()), nullptr);
        const Money total =
            Money::fromDouble((*tenant.store.find(u"payrolls"_s, payroll.get<qint64>()))["total_amount"].get<double>());
        QVERIFY(total.isPositive());
        QCOMPARE(moved("salaries"), total);
        // The journal voucher put 300.00 into the bank, and the salaries came out of it.
        QCOMPARE(moved("bank"), cents(300'00) - total);
        COMPARE_JSON((*tenant.store.find(u"payrolls"_s, payroll.get<qint64>()))["status"], "paid");
    }

    // A sale keeps how it was paid and when it was made, however late it arrives: listed so,
    // booked on its own day, a card or transfer sale into the bank and a cash sale into the
    // cash; a request naming neither is a cash sale of now, one naming either unreadably is
    // refused with nothing moved.
    void aSaleKeepsItsTimeAndItsPaymentMethod_data()
    {
        QTest::addColumn<QString>("method"); // empty: not named
        QTest::addColumn<QString>("madeAt"); // empty: not named
        QTest::addColumn<QString>("bookedInto");
        QTest::newRow("cash, yesterday") << u"cash"_s << u"2026-01-05T21:45:10.250Z"_s << u"main_cash"_s;
        // 23:30 at an hour ahead of UTC is 22:30 UTC, still the 5th. The voucher's date is checked
        // against the UTC day, and the listed time must be the same moment however it is written.
        QTest::newRow("card, an hour ahead of UTC") << u"card"_s << u"2026-01-05T23:30:00.000+01:00"_s << u"bank"_s;
        QTest::newRow("a bank transfer") << u"bank_transfer"_s << u"2026-01-05T09:00:00.000Z"_s << u"bank"_s;
        QTest::newRow("neither named") << QString() << QString() << u"main_cash"_s;
        // An empty account name marks the rows that must be refused. This one has an unknown
        // method and no time; the next has a good method and an unreadable time, so each row fails
        // for one reason.
        QTest::newRow("a method the shop does not take") << u"cheque"_s << QString() << QString();
        QTest::newRow("a time that is no time") << u"card"_s << u"yesterday"_s << QString();
    }

    void aSaleKeepsItsTimeAndItsPaymentMethod()
    {
        QFETCH(QString, method);
        QFETCH(QString, madeAt);
        QFETCH(QString, bookedInto);
        Tenant tenant;
        const qint64 product = tenant.store.items(u"products"_s).rbegin()->first;
        tenant.store.update(u"products"_s, product, {{"quantity", 5}, {"purchase_price", 2}});
        // Two at 7.50 with 0.75 tax on the line make the 15.75 looked for below. Method and time
        // are added only when the row names them, because a field left out and an empty one are
        // not the same request.
        Json sale{{"type", 0}, {"cart", {{{"id", product}, {"quantity", 2}, {"price", 7.5}, {"tax", 0.75}}}}};
        if (!method.isEmpty())
            sale["payment_method"] = method.toStdString();
        if (!madeAt.isEmpty())
            sale["created_at"] = madeAt.toStdString();
        const QMap<qint64, Money> opened = balancesOf(tenant.store);
        const Json before = tenant.store.toJson()["collections"];
        const Answer placed = tenant.ask("POST", u"/pos/place/order"_s, sale);
        if (bookedInto.isEmpty()) {
            QCOMPARE(placed.status, 422);
            QVERIFY(!placed.body.value("message", "").empty());
            COMPARE_JSON(tenant.store.toJson()["collections"], before);
            return;
        }
        QCOMPARE(placed.status, 201);
        const QDateTime made = madeAt.isEmpty() ? QDateTime() : QDateTime::fromString(madeAt, Qt::ISODateWithMs);
        const Json listed = tenant.ask("GET", u"/order/list"_s).body["orders"][0];
        COMPARE_JSON(listed.value("id", Json()), placed.body["order_id"]);
        COMPARE_JSON(listed["payment_method"], method.isEmpty() ? "cash" : method.toStdString());
        // Both times are parsed before they are compared, as the same moment can be written with
        // different offsets. Without a time in the request, the sale only has to be within an hour
        // of now.
        const QDateTime listedAt =
            QDateTime::fromString(QString::fromStdString(listed["created_at"].get<std::string>()), Qt::ISODateWithMs);
        if (made.isValid())
            QCOMPARE(listedAt, made);
        else
            QVERIFY(std::abs(listedAt.secsTo(QDateTime::currentDateTimeUtc())) < 3600);
        // The sale's voucher is found by what it refers to, the order's id, and not by its place
        // among the vouchers.
        const Json *voucher = nullptr;
        for (const auto &[id, each] : tenant.store.items(u"vouchers"_s)) {
            if (each.value("reference_type", "") == "order" && each["reference_id"] == placed.body["order_id"])
                voucher = &each;
        }
        QVERIFY(voucher);
        COMPARE_JSON((*voucher)["voucher_date"], listedAt.toUTC().date().toString(Qt::ISODate).toStdString());
        const qint64 into = tenant.accountOf(bookedInto.toLatin1().constData());
        QCOMPARE(tenant.balance(into) - opened[into], Money::fromCents(15'75));
        // The account that should not have been used must stand as it did. Otherwise a sale booked
        // into both accounts would pass the check above.
        const qint64 other = tenant.accountOf(bookedInto == u"bank" ? "main_cash" : "bank");
        QCOMPARE(tenant.balance(other), opened[other]);
    }

    // Seeded random sales of the cart, in units of every size, with discounts and tax, sent as
    // the device sends them: each line costs its quantity × the piece price × the factor to
    // the cent (whole-number arithmetic here), its discount the same, whether it is the
    // product's own or typed for the line's unit (a gram's share of 2.40 a kilogram is
    // 0.0024), and the tenant books what the device charged, to the cent (the cash taken, the
    // revenue, the tax, the order's amount and discounts), and takes the stock the lines hold.
    void theTenantBooksWhatTheCartCharged()
    {
        Tenant tenant;
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 revenue = tenant.accountOf("sales_revenue");
        const qint64 vat = tenant.accountOf("vat_payable");
        // A unit of each factor over the piece, in thousandths.
        const QList<qint64> factors{1, 250, 1000, 6000, 12000, 24000};
        // On the device a unit's id is simply its factor in thousandths written as text; the table
        // made here leads from it to the tenant's id, as the device's own table does when it
        // builds a sale.
        std::map<qint64, qint64> factorUnits; // thousandths → the tenant's unit id
        QHash<QString, QString> unitServerIds;
        for (const qint64 thousandths : factors) {
            const qint64 unit = tenant.store.insert(u"units"_s, {{"name", "u" + std::to_string(thousandths)}});
            factorUnits[thousandths] = unit;
            unitServerIds.insert(QString::number(thousandths), QString::number(unit));
        }
        std::vector<qint64> products;
        for (const auto &[id, product] : tenant.store.items(u"products"_s)) {
            const Json own = product.value("unit", Json());
            if (!own.is_object())
                continue;
            products.push_back(id);
            tenant.store.update(u"products"_s, id, {{"quantity", 1e7}});
        }
        // Every unit holds its factor of every product's own unit.
        std::set<qint64> ownUnits;
        for (const qint64 id : products)
            ownUnits.insert((*tenant.store.find(u"products"_s, id))["unit"]["id"].get<qint64>());
        for (const qint64 own : ownUnits) {
            // Every unit gets a conversion from every unit a product is counted in. Any product
            // can then be sold in any of the six units, which the random choice below relies on.
            for (const auto &[thousandths, unit] : factorUnits)
                tenant.store.insert(
                    u"unit_conversions"_s,
                    {{"from_unit_id", own}, {"to_unit_id", unit}, {"conversion_factor", double(thousandths) / 1000}});
        }
        QVERIFY(products.size() >= 3);

        const quint32 seed = 7;
        QRandomGenerator random(seed);
        for (int round = 0; round < 150; ++round) {
            SaleReferences references{.customer = 0, .cashAccount = cash};
            CartState cart;
            std::map<qint64, double> taken;
            qint64 expectedAmount = 0; // cents
            const int lineCount = 1 + int(random.bounded(3));
            for (int i = 0; i < lineCount; ++i) {
                const qint64 id = products.at(size_t(random.bounded(quint32(products.size()))));
                const QString localId = QString::number(id);
                // A product already in the cart is passed over, so each line keeps one known
                // quantity, price and factor. The first draw always finds the cart empty, and so
                // no sale is without lines.
                if (cart.find(localId))
                    continue;
                const qint64 thousandths = factors.at(random.bounded(quint32(factors.size())));
                const qint64 priceCents = 1 + random.bounded(200'000);
                // The upper bound is not included, so the discount stays below the price and no
                // line can cost less than nothing.
                const qint64 discountCents = random.bounded(3) == 0 ? qint64(random.bounded(quint32(priceCents))) : 0;
                // Hundredths of the line's unit: up to 50 boxes, or 2 kg in grams.
                const qint64 hundredths =
                    thousandths == 1 ? 100 * (1 + random.bounded(2000)) : 1 + random.bounded(5000);
                Product product;
                product.id = localId;
                product.name = localId;
                product.sellingPrice = double(priceCents) / 100;
                product.purchasePrice = double(random.bounded(quint32(priceCents))) / 100;
                product.quantity = 1e7;
                product.tax = QList<double>{0, 5, 15}.at(random.bounded(3));
                // The product's own discount, or the same typed for the line's unit.
                const bool typed = random.bounded(2) == 0;
                product.discount = typed ? 0 : double(discountCents) / 100;
                cart = cart::addProduct(cart, product).state;
                // The unit is set before the quantity and before a typed discount, as both are
                // meant in that unit: 2 after choosing a box of 12 is 24 pieces.
                cart = cart::updateUnit(cart, localId, {double(thousandths) / 1000, QString::number(thousandths)});
                cart = cart::updateQuantity(cart, localId, double(hundredths) / 100);
                // A discount typed for the unit is the piece's discount times the factor. For 240
                // cents and a factor of 1 thousandth this is 240 × 1 / 100,000 = 0.0024, the
                // gram's share, far below a cent. Rounding it at this point would lose it.
                if (typed)
                    cart = cart::updateItemDiscount(cart, localId, double(discountCents * thousandths) / 100'000);
                const CartItem &line = *cart.find(localId);
                // The exact amounts: cents × hundredths × thousandths over 100,000, halves up.
                const auto exact = [&](qint64 cents) { return (cents * hundredths * thousandths + 50'000) / 100'000; };
                const QString seen = QStringLiteral("seed %1, round %2, %3 x %4 at %5 a piece, factor %6")
                                         .arg(seed)
                                         .arg(round)
                                         .arg(line.quantity)
                                         .arg(localId)
                                         .arg(product.sellingPrice)
                                         .arg(double(thousandths) / 1000);
                // The expected amount is worked out in whole numbers, so it has no rounding of its
                // own. For example 450 cents × 200 hundredths × 12,000 thousandths is
                // 1,080,000,000; over 100,000 that is 10,800 cents, or 108.00 for two boxes of 12
                // at 4.50 a piece.
                QVERIFY2(line.lineAmount().cents() == exact(priceCents), qPrintable(seen));
                QVERIFY2(line.lineDiscount().cents() == exact(discountCents), qPrintable(seen));
                // The tax is taken from the cart's line and not worked out again, so this sum
                // checks how the lines add up and not the tax rule.
                expectedAmount += exact(priceCents) - exact(discountCents) + line.lineTax().cents();
                references.productServerIds.insert(localId, localId);
                // The same scaling gives pieces: 200 hundredths × 12,000 thousandths / 100,000 =
                // 24. For grams it gives fractions of the product's own unit.
                taken[id] += double(hundredths * thousandths) / 100'000;
            }
            references.unitServerIds = unitServerIds;
            const NewOrder order = newOrderOf(cart, {.paymentMethod = PaymentMethod::Cash});
            // The cart's total is checked first, then the order made from it, and after that what
            // the tenant booked, so a missing cent can be traced to the step that lost it.
            QCOMPARE(cart.grandTotal().cents(), expectedAmount);
            QCOMPARE(Money::fromDouble(order.orderAmount).cents(), expectedAmount);

            // Taken anew in each round, since the same tenant books all 150 sales and its balances
            // keep growing.
            const QMap<qint64, Money> before = balancesOf(tenant.store);
            std::map<qint64, double> stockBefore;
            for (const auto &[id, pieces] : taken)
                stockBefore[id] = (*tenant.store.find(u"products"_s, id))["quantity"].get<double>();
            // The body comes from the device's own code and is not written out here, so the names
            // and forms of its fields are tested along with the amounts.
            const Answer placed = tenant.ask(
                "POST", u"/pos/place/order"_s,
                orderPayload(order, references, QStringLiteral("sale-%1").arg(round), QDateTime::currentDateTimeUtc()));
            QVERIFY2(placed.status == 201, placed.body.dump().c_str());
            const Json &stored = *tenant.store.find(u"orders"_s, placed.body["order_id"].get<qint64>());
            const QString seen = QStringLiteral("seed %1, round %2").arg(seed).arg(round);
            QVERIFY2(Money::fromDouble(stored["order_amount"].get<double>()) == cart.grandTotal(), qPrintable(seen));
            QVERIFY2(Money::fromDouble(stored["total_tax"].get<double>()) == cart.totalTax(), qPrintable(seen));
            // The cash takes the whole, split into the subtotal for revenue and the tax for the
            // tax account. All three are needed, as a cent moved from revenue to tax would leave
            // the cash right.
            QVERIFY2(tenant.balance(cash) - before[cash] == cart.grandTotal(), qPrintable(seen));
            QVERIFY2(tenant.balance(revenue) - before[revenue] == cart.subtotal(), qPrintable(seen));
            QVERIFY2(tenant.balance(vat) - before[vat] == cart.totalTax(), qPrintable(seen));
            Money discounts;
            for (const Json &detail : stored["order_details"])
                discounts += Money::fromDouble(detail["total_discount"].get<double>());
            QVERIFY2(discounts == cart.totalDiscount(), qPrintable(seen));
            // Stock is compared within a millionth and not exactly: the quantities are doubles
            // near ten million, and taking off small fractions leaves tiny rests.
            for (const auto &[id, pieces] : taken)
                QVERIFY2(std::abs(stockBefore[id] - (*tenant.store.find(u"products"_s, id))["quantity"].get<double>()
                                  - pieces)
                             < 1e-6,
                         qPrintable(seen));
        }
        QCOMPARE(trialBalanceDifference(tenant.store), Money());
    }

    // Voucher numbers come from a counter kept with the shop: a number is never handed out
    // again after deletes, nor after a restart; a shop kept before numbers were counted goes
    // on after its highest number.
    void voucherNumbersAreNeverHandedOutTwice()
    {
        Tenant tenant;
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 sales = tenant.accountOf("sales_revenue");
        // Takes the API as an argument, because Tenant::ask() always goes to its own, and this
        // test also asks two APIs over other stores. The tenant's token opens those as well, since
        // their stores were loaded from this one's saved data.
        const auto create = [&](TenantApi &api, const char *type) {
            RecordedRequest request;
            request.method = "POST";
            request.fullPath = u"/api/v1/vouchers"_s;
            request.headers.append({"Authorization", "Bearer " + QByteArray::fromStdString(tenant.token)});
            request.body = QByteArray::fromStdString(
                Json{{"type", type}, {"amount", 5}, {"account_id", cash}, {"contra_account_id", sales}}.dump());
            const FakeReply reply = api.answer(request);
            const Json body = Json::parse(reply.body.begin(), reply.body.end());
            return std::pair{body["id"].get<qint64>(),
                             QString::fromStdString(body["data"]["voucher_number"].get<std::string>())};
        };
        QStringList numbers;
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            const auto [id, number] = create(tenant.api, "RV");
            ids.append(id);
            numbers.append(number);
        }
        numbers.append(create(tenant.api, "PV").second);
        // Each type counts for itself, so the first payment is PV-1 although three receipts were
        // made before it.
        QCOMPARE(numbers, (QStringList{u"RV-1"_s, u"RV-2"_s, u"RV-3"_s, u"PV-1"_s}));
        // The two newest receipts are deleted and only RV-1 is left. Going by the highest number
        // stored, the next would be RV-2 again; the counter gives RV-4.
        QCOMPARE(tenant.ask("DELETE", u"/vouchers/%1"_s.arg(ids[2])).status, 200);
        QCOMPARE(tenant.ask("DELETE", u"/vouchers/%1"_s.arg(ids[1])).status, 200);
        QCOMPARE(create(tenant.api, "RV").second, u"RV-4"_s);

        QTemporaryDir dir;
        tenant.store.saveFile(dir.filePath(u"shop.json"_s));
        TenantStore reloaded;
        QVERIFY(reloaded.loadFile(dir.filePath(u"shop.json"_s)));
        TenantApi again(reloaded, DemoShop::account(u"demo@ledrova.test"_s, u"demo1234"_s));
        QCOMPARE(create(again, "RV").second, u"RV-5"_s);

        // This copy is taken from the first store, where RV-4 is the newest; RV-5 was made only in
        // the reloaded one. With its counters taken out it has RV-1 and RV-4 left, so the next
        // number must follow the highest, RV-5, and not the count of vouchers.
        TenantStore older;
        older.fromJson(tenant.store.toJson());
        Json document = older.toJson();
        document.erase("counters");
        older.fromJson(document);
        TenantApi olderApi(older, DemoShop::account(u"demo@ledrova.test"_s, u"demo1234"_s));
        QCOMPARE(create(olderApi, "RV").second, u"RV-5"_s);
    }

    // A request's changes and the answer booked under its key reach the journal as one line:
    // an approval cut short on the disk leaves the voucher a draft, the balances unmoved and
    // the key free; whole, all of it. Lines of single changes, as older journals hold, replay.
    void aRequestIsOneRecordOfTheJournal()
    {
        Journaled journaled;
        Tenant &tenant = journaled.tenant;
        ShopFile &shop = journaled.shop;
        const QString &file = journaled.file;
        const qint64 cash = tenant.accountOf("main_cash");
        const qint64 bank = tenant.accountOf("bank");
        Json items = Json::array();
        // Fifty lines that debit the cash and credit the bank by 2 in turn, 50.00 on each side.
        // However many lines name an account, it changes once in the record, and that is why only
        // four changes are counted below.
        for (int i = 0; i < 50; ++i)
            items.push_back({{"account_id", i % 2 ? bank : cash}, {"debit", i % 2 ? 0 : 2}, {"credit", i % 2 ? 2 : 0}});
        const qint64 id =
            tenant.ask("POST", u"/vouchers"_s, {{"type", "JV"}, {"items", items}}).body["id"].get<qint64>();
        // The state the shop must return to when the approval is cut short: the voucher stored as
        // a draft and no balance moved.
        const Json draft = tenant.store.toJson()["collections"];
        QCOMPARE(tenant
                     .ask("POST", u"/vouchers/%1/approve"_s.arg(id), nullptr, std::nullopt,
                          {{"Idempotency-Key", "approve-1"}})
                     .status,
                 200);
        bool kept = false;
        shop.whenKept([&kept](bool done) { kept = done; });
        QTRY_VERIFY(kept);

        QFile journal(shop.journalPath());
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QByteArray whole = journal.readAll();
        journal.close();
        // The journal ends with a line end, so the search for the one before it starts two bytes
        // from the end. The last line begins just after that; in a journal of a single line
        // nothing is found, and -1 + 1 gives the start.
        const qsizetype lastStart = whole.lastIndexOf('\n', whole.size() - 2) + 1;
        const Json last = Json::parse(whole.mid(lastStart).toStdString());
        QCOMPARE(last["changes"].size(), size_t(4)); // the two accounts, the voucher, the key
        // Each call loads snapshot and journal into a new store. It is handed back by pointer, so
        // it can outlive the lambda without being copied.
        const auto reloaded = [&file] {
            auto store = std::make_unique<TenantStore>();
            ShopFile(file).load(*store);
            return store;
        };
        const auto write = [&journal](const QByteArray &bytes) {
            QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
            journal.write(bytes);
            journal.close();
        };
        // Cutting 40 bytes takes the line end and the tail of the last record. If the record were
        // split into lines of its own for each change, the account balances before the cut would
        // survive without the voucher's new status.
        write(whole.left(whole.size() - 40));
        const auto cut = reloaded();
        COMPARE_JSON(cut->toJson()["collections"], draft);
        // The key must be free too. If it were still booked, a device sending the approval again
        // would get the first answer while the voucher stayed a draft.
        QVERIFY(!cut->bookedAnswer(u"approve-1"_s));

        write(whole);
        const auto full = reloaded();
        COMPARE_JSON((*full->find(u"vouchers"_s, id))["status"], "approved");
        QVERIFY(full->bookedAnswer(u"approve-1"_s));
        QCOMPARE(Money::fromDouble((*full->find(u"accounts"_s, cash))["current_balance"].get<double>()),
                 tenant.balance(cash));

        const qint64 number = full->toJson()["change_number"].get<qint64>();
        // The added line holds one change directly, without a list of changes. It takes the number
        // after the last one loaded, so it counts as new and not as something already replayed.
        write(whole
              + QByteArray::fromStdString(
                  Json{{"put", "brands"}, {"item", {{"id", 999999}, {"name", "Older"}}}, {"number", number + 1}}.dump())
              + '\n');
        QVERIFY(reloaded()->find(u"brands"_s, 999999));
    }

    // A unit not committed undoes every kind of change it made, and tells nothing; a
    // committed one tells its changes as one record.
    void aUnitIsKeptWholeOrUndone()
    {
        Tenant tenant;
        QList<Json> told;
        // The store tells its listener about each change, and this is what a shop file writes
        // down. Counting the calls shows what would reach the journal.
        tenant.store.setOnChanged([&told](const Json &change) { told.append(change); });
        // The two fields left out may have moved on after an undone unit; everything else must
        // match. Ids and times that were handed out and thrown away do no harm as long as they are
        // not handed out again.
        const auto state = [&tenant] {
            Json document = tenant.store.toJson();
            for (const char *moving : {"next_id", "last_stamp"})
                document.erase(moving);
            return document;
        };
        const Json before = state();
        const qint64 brand = tenant.store.items(u"brands"_s).begin()->first;
        const qint64 product = tenant.store.items(u"products"_s).begin()->first;
        // Seven changes, one of each kind: insert, update, remove, a booked key, a counter, a
        // token and a sync report. A new kind of change in the store needs a line here and a
        // higher count below.
        const auto changeEverything = [&] {
            tenant.store.insert(u"brands"_s, {{"local_id", "b-9"}, {"name", "New"}});
            tenant.store.update(u"products"_s, product, {{"quantity", 1}});
            tenant.store.remove(u"brands"_s, brand);
            tenant.store.book(u"key"_s, {201, Json::object()});
            tenant.store.next(u"voucher:RV"_s);
            tenant.store.issueToken();
            tenant.store.keepSyncReport(Json::array());
        };
        {
            // Leaving the block without a commit is what undoes the unit, so the comparison has to
            // stand after the closing brace.
            TenantStore::Unit unit(tenant.store);
            changeEverything();
        }
        COMPARE_JSON(state(), before);
        // The brand is gone from the compared document, and this checks that the lookup by local
        // id has forgotten it too. Otherwise a device sending the row again would be given the id
        // of an item that does not exist.
        QVERIFY(!tenant.store.idOfLocal(u"brands"_s, u"b-9"_s));
        QVERIFY(told.isEmpty());

        TenantStore::Unit unit(tenant.store);
        // The same changes are made once more. They can only work if the undo really restored
        // things, as the brand removed here was already removed once.
        changeEverything();
        unit.commit();
        // One call for the whole unit, holding all seven changes, and it comes with the commit.
        // This is what lets a request reach the journal as one line.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0]["changes"].size(), size_t(7));
        QVERIFY(tenant.store.idOfLocal(u"brands"_s, u"b-9"_s));
    }
};

LEDROVA_TEST_MAIN(TenantApiTest)
#include "tst_tenant_api.moc"
