// The application's own code against the demo tenant: sign-in, the full sync, local writes
// pushed and held once, a change made on the tenant arriving through the change poll; and
// the program itself against hostile requests and against being killed while it writes.

#include "app/feature_manifests.h"
#include "core/api/http_error.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/db/product_search.h"
#include "core/db/schema_indexes.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/admin_roles_table.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/currencies_table.h"
#include "core/db/tables/goods_received_notes_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/returns_table.h"
#include "core/db/tables/subscriptions_table.h"
#include "core/db/tables/sync_archive_table.h"
#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/db/trigram_index.h"
#include "core/documents/document_writer.h"
#include "core/l10n/display_name.h"
#include "core/router/router.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_state_controller.h"
#include "core/theme/font_loader.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "demo_tenant_fixture.h"
#include "demo_tenant_process.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"
#include "features/currency/providers/base_currency_symbol.h"
#include "features/dashboard/dashboard_module.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/dashboard/providers/dashboard_state.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "features/fixed_assets/fixed_assets_module.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/hr_module.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/data/order_service.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/orders_module.h"
#include "features/pos/data/cart.h"
#include "features/pos/data/sale_order.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_line_model.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/product_units.h"
#include "features/pos/providers/sale_checkout.h"
#include "features/products/data/product_changes.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/purchase/data/supplier_payment_repository.h"
#include "features/purchase/purchase_ledger_module.h"
#include "features/purchase/purchase_module.h"
#include "features/reports/data/aging_report.h"
#include "features/reports/data/daily_sales.h"
#include "features/reports/data/ledger_reports.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/data/return_validation_exception.h"
#include "features/returns/returns_module.h"
#include "features/shift/data/shift_repository.h"
#include "features/shift/shift_module.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/stock_take_module.h"
#include "features/vouchers/data/quick_voucher.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/vouchers_module.h"
#include "keep_alive_connection.h"
#include "shared/documents/document_detail.h"
#include "shared/documents/document_list_model.h"
#include "shared/shell/main_shell_state.h"
#include "support/root_window.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"
#include "support/zone_for_test.h"
#include "tenant_books.h"
#include "tenant_server/shop_file.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {
class EndToEnd : public DemoTenantFixture
{
public:
    explicit EndToEnd(int products = 300, double timeScale = 1.0) : DemoTenantFixture(products, timeScale)
    {
        test->clock().set(QDateTime(QDate(2026, 12, 13), QTime(15, 0), Qt::UTC));
    }

    // The sign-in with the README's values, typed as a user would.
    void signIn()
    {
        const LoginResult result = waitForTask(scope().module<AuthModule>().repository().login(
            email, password, QStringLiteral("  ") + server.domain() + u' '));
        QVERIFY2(result.isSuccess, qPrintable(result.message.value_or(QString())));
    }

    // The full sync (push, pull, push, last-change mark); the pauses between pulls pass at once.
    void fullSync()
    {
        test->timers().fireAtOnceUpTo(3s);
        waitForTask(scope().syncEngine().fullSync());
    }

    // What the last sync reported as its failure, "" when it ended well.
    QString syncFailure() { return scope().syncState().state().error.value_or(QString()); }

    QString createProduct(const char *name, const char *nameAr)
    {
        return waitForTask(scope().module<ProductsModule>().repository().create(
            NewProduct{.name = QString::fromUtf8(name), .sellingPrice = 4.5, .nameAr = QString::fromUtf8(nameAr)}));
    }

    std::optional<Product> product(const QString &localId)
    {
        const auto &table = db().products();
        return waitForTask(db().select(table).where(table.id.equals(localId)).getSingleOrNull());
    }

    // Two products with at least 3 in stock.
    QList<Product> twoStocked()
    {
        const auto &table = db().products();
        return waitForTask(db().select(table).where(table.quantity.isBiggerOrEqual(3.0)).limit(2).get());
    }

    // A sale of two of the product, placed as the checkout places it.
    PlacedOrder sellTwo(const Product &product)
    {
        CartNotifier &cart = scope().module<PosModule>().cart();
        cart.addProduct(product);
        cart.addProduct(product);
        const PlacedOrder placed = waitForTask(scope().module<OrdersModule>().orderService().placeOrder(
            newOrderOf(cart.state(), scope().module<PosModule>().checkout().choices())));
        cart.clear();
        return placed;
    }

    // The first device goes (one container lives at a time, the tenant's clock stays where
    // it was) and a second device of the shop signs in and runs its full sync; none when its
    // sign-in fails.
    std::unique_ptr<TestScope> secondDevice()
    {
        const QDateTime now = test->clock().now();
        store.setClock([now] { return now; });
        test.reset();
        TestScopeOptions options;
        options.deployment = server.deployment();
        auto second = std::make_unique<TestScope>(options);
        if (!waitForTask(second->scope().module<AuthModule>().repository().login(email, password, server.domain()))
                 .isSuccess)
            return nullptr;
        second->timers().fireAtOnceUpTo(3s);
        waitForTask(second->scope().syncEngine().fullSync());
        return second;
    }

    // A supplier of the shop the tenant knows.
    Contact supplier()
    {
        const QList<Contact> contacts = rows(db().contacts());
        return *std::find_if(contacts.begin(), contacts.end(),
                             [](const Contact &contact) { return contact.isSupplier && contact.serverId; });
    }

    // A purchase order of 2 of `product` at `price` from `supplier`, made and approved here.
    QString approvedOrder(const Contact &supplier, const Product &product, double price)
    {
        PurchaseOrderRepository &orders = scope().module<PurchaseModule>().purchaseOrders();
        const QString order =
            waitForTask(orders.create(supplier.id, test->clock().now(), std::nullopt, std::nullopt,
                                      {{.productId = product.id, .quantity = 2, .unitPrice = price}}));
        waitForTask(orders.approve(order));
        return order;
    }

    Product productWithServerId(qint64 serverId)
    {
        const auto &table = db().products();
        return waitForTask(db().select(table).where(table.serverId.equals(QString::number(serverId))).getSingle());
    }
};

QByteArray signIn(KeepAliveConnection &connection)
{
    const KeepAliveConnection::Answer answer =
        connection.ask("POST", "/api/v1/login", R"({"email":"demo@ledrova.test","password":"demo1234"})");
    const Json body = Json::parse(answer.body.begin(), answer.body.end(), nullptr, false);
    return body.is_object() ? QByteArray::fromStdString(body.value("token", "")) : QByteArray();
}

// The creations answered: server id -> the device row id (local_id) answered with it.
struct AnsweredWrites
{
    std::map<qint64, QByteArray> ids;
    QList<qint64> handedOutTwice;
};

// Clients that write products to the program over several keep-alive connections, each
// sending its next creation once the last one is answered, and keep every answered id.
class WriteStream
{
public:
    WriteStream(const DemoTenantProcess &tenant, const QByteArray &token, int round, AnsweredWrites &answered) :
        m_answered(answered)
    {
        for (int client = 0; client < 4; ++client) {
            m_clients.push_back(std::make_unique<KeepAliveConnection>(tenant.domain(), tenant.caFile()));
            m_clients.back()->setToken(token);
            next(client, QStringLiteral("r%1-c%2-").arg(round).arg(client).toUtf8(), 0);
        }
    }
    ~WriteStream() { m_clients.clear(); }

    void stop() { m_running = false; }

private:
    void next(int client, const QByteArray &prefix, int n)
    {
        if (!m_running)
            return;
        const QByteArray localId = prefix + QByteArray::number(n);
        const QByteArray body = R"({"local_id":")" + localId + R"(","name":"Stream )" + localId + R"("})";
        m_clients[size_t(client)]->send(
            "POST", "/api/v1/product/store", body, [this, client, prefix, n, localId](const auto &answer) {
                const Json created = Json::parse(answer.body.begin(), answer.body.end(), nullptr, false);
                if (answer.status == 201 && created.is_object() && created.value("id", Json()).is_number_integer()) {
                    const qint64 id = created["id"].template get<qint64>();
                    if (m_answered.ids.count(id))
                        m_answered.handedOutTwice.append(id);
                    m_answered.ids[id] = localId;
                }
                next(client, prefix, n + 1);
            });
    }

    AnsweredWrites &m_answered;
    std::vector<std::unique_ptr<KeepAliveConnection>> m_clients;
    bool m_running = true;
};

// The shop as the program left it on the disk: its file with the journal replayed.
// Set for the copy of the test that plays the app killed in its first sync.
constexpr const char *killedSyncFolder = "LEDROVA_KILLED_SYNC_FOLDER";
constexpr const char *killedSyncDomain = "LEDROVA_KILLED_SYNC_DOMAIN";
constexpr const char *killedSyncCa = "LEDROVA_KILLED_SYNC_CA";
// The exit code of the app that went as a crash would, where the test wanted it to.
constexpr int killedSyncExit = 86;
// Small batches, so that a pull commits several times and each batch holds several pages.
constexpr qint64 killedSyncBatchRows = 1000;

// The app killed in its first sync: signs in over the given files and runs the full sync;
// the moment the `commits`th batch writing `table` is stored (the next one begun, perhaps),
// it ends as a crash would, nothing of it run after.
void firstSyncAsTheAppThatIsKilled(const QString &table, int commits)
{
    TestScopeOptions options;
    options.folder = qEnvironmentVariable(killedSyncFolder);
    options.deployment =
        DemoTenantProcess::deploymentOf(qEnvironmentVariable(killedSyncDomain), qEnvironmentVariable(killedSyncCa));
    TestScope test(options);
    const LoginResult result = waitForTask(test.scope().module<AuthModule>().repository().login(
        DemoTenantFixture::email, DemoTenantFixture::password, qEnvironmentVariable(killedSyncDomain)));
    QVERIFY2(result.isSuccess, qPrintable(result.message.value_or(QString())));
    // The sign-in's own pull service.
    test.scope().dataSyncService()->setFirstSyncWrites({.rowsPerCommit = killedSyncBatchRows});
    AppDatabase &db = test.scope().appDatabase();
    QTimer kill;
    kill.setInterval(0);
    QObject::connect(&kill, &QTimer::timeout, [&db, table, commits] {
        if (db.writesTo({table}) >= quint64(commits))
            std::_Exit(killedSyncExit);
    });
    kill.start();
    test.timers().fireAtOnceUpTo(3s);
    waitForTask(test.scope().syncEngine().fullSync());
}

// The names of the file `path`'s tables and indexes (sqlite_master), read behind the app's
// back, the journal of a killed writer rolled back first, as the app's opening would.
QSet<QString> schemaNamesIn(const QString &path)
{
    sqlite3 *handle = nullptr;
    QSet<QString> names;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                names.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return names;
}

std::unique_ptr<TenantStore> shopOnDisk(const QString &dataDir)
{
    auto store = std::make_unique<TenantStore>();
    ShopFile(dataDir + QStringLiteral("/shop.json")).load(*store);
    return store;
}

qint64 accountWithRole(const TenantStore &store, const char *role)
{
    for (const auto &[id, account] : store.items(QStringLiteral("accounts"))) {
        if (account.value("default_for", Json()) == role)
            return id;
    }
    return 0;
}

Money balanceOf(const TenantStore &store, qint64 account)
{
    return Money::fromDouble(store.find(QStringLiteral("accounts"), account)->value("current_balance", 0.0));
}

// A device of the shop served by the demo tenant program signs in and runs its full sync.
void signInAndSync(const DemoTenantProcess &tenant, TestScope &device)
{
    const LoginResult result = waitForTask(device.scope().module<AuthModule>().repository().login(
        DemoTenantFixture::email, DemoTenantFixture::password, tenant.domain()));
    QVERIFY2(result.isSuccess, qPrintable(result.message.value_or(QString())));
    device.timers().fireAtOnceUpTo(3s);
    waitForTask(device.scope().syncEngine().fullSync());
}

QByteArray jsonText(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}
} // namespace

class DemoTenantEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The login screen with the README's values signs in to the demo tenant, opens the
    // dashboard and starts the full sync, after which the product list shows the catalogue.
    // With LEDROVA_SCREENSHOT_DIR set, the filled-in login screen and the product list are
    // written there.
    void theLoginScreenSignsInAndTheCatalogueAppears_data() { RootWindow::addScreenshotRows(); }

    void theLoginScreenSignsInAndTheCatalogueAppears()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        EndToEnd e2e(30);
        e2e.test->timers().fireAtOnceUpTo(3s);
        RootWindow ui;
        ui.open(e2e.scope(), language, size, QStringLiteral("/login"), QStringLiteral("loginScreen"));
        ui.type(QStringLiteral("domainField"), e2e.server.domain());
        ui.type(QStringLiteral("emailField"), DemoTenantFixture::email);
        ui.type(QStringLiteral("passwordField"), DemoTenantFixture::password);
        if (const QString base = RootWindow::screenshotBase(QStringLiteral("demo-login"), language, size);
            !base.isEmpty())
            ui.saveScreenshot(base + QStringLiteral(".png"));

        ui.click(QStringLiteral("signInButton"));
        QTRY_COMPARE(e2e.scope().router().routeName(), QStringLiteral("dashboard"));
        QCOMPARE(e2e.auth().state().tenantDomain, e2e.server.domain());
        QTRY_COMPARE(e2e.rows(e2e.db().products()).size(), 30);

        QVERIFY(e2e.scope().router().go(QStringLiteral("/products")));
        QTRY_VERIFY(ui.item(QStringLiteral("productList")));
        QTRY_VERIFY(ui.item(QStringLiteral("productList"))->property("count").toInt() >= 10);
        // Prices carry the demo shop's base currency symbol.
        QTRY_VERIFY(ui.item(QStringLiteral("productPrice"))
                    && ui.item(QStringLiteral("productPrice"))->property("text").toString().startsWith(u"SR"));
        if (const QString base = RootWindow::screenshotBase(QStringLiteral("demo-products"), language, size);
            !base.isEmpty())
            ui.saveScreenshot(base + QStringLiteral(".png"));
        ui.close();
    }

    void aWrongPasswordIsRefused()
    {
        EndToEnd e2e;
        const LoginResult result = waitForTask(e2e.scope().module<AuthModule>().repository().login(
            DemoTenantFixture::email, QStringLiteral("wrong-1"), e2e.server.domain()));
        QVERIFY(!result.isSuccess);
        QCOMPARE(result.message, std::optional(QString::fromLatin1(AuthRepository::invalidCredentialsMessage)));
        QVERIFY(!e2e.auth().state().hasToken());
    }

    void signInAndFullSyncBringTheWholeCatalogue()
    {
        EndToEnd e2e;
        e2e.signIn();
        QVERIFY(e2e.auth().state().hasToken());
        QCOMPARE(e2e.auth().state().tenantDomain, e2e.server.domain());
        QCOMPARE(e2e.scope().currentUserProfile().profile().email, DemoTenantFixture::email);
        QVERIFY(e2e.scope().currentUserProfile().profile().isSuperAdmin());
        e2e.fullSync();
        // Every list the full sync reads is served.
        QCOMPARE(e2e.syncFailure(), QString());

        const QList<Product> products = e2e.rows(e2e.db().products());
        QCOMPARE(products.size(), 300);
        QVERIFY(std::all_of(products.begin(), products.end(), [](const Product &product) {
            return !product.name.isEmpty() && product.nameAr.has_value() && product.categoryId.has_value();
        }));
        const QList<Category> categories = e2e.rows(e2e.db().categories());
        QCOMPARE(categories.size(), 24);
        QCOMPARE(std::count_if(categories.begin(), categories.end(),
                               [](const Category &category) { return !category.parentId.has_value(); }),
                 6);
        QCOMPARE(e2e.rows(e2e.db().brands()).size(), 8);
        QCOMPARE(e2e.rows(e2e.db().units()).size(), 6);
        QCOMPARE(e2e.rows(e2e.db().unitConversions()).size(), 3);
        QCOMPARE(e2e.rows(e2e.db().currencies()).size(), 3);
        QCOMPARE(e2e.rows(e2e.db().adminRoles()).size(), 2);
        // The customer subscriptions, each naming its type and customer on the device, and a
        // customer's balance as its statement adds up (Sara: 240 sold, 150 received).
        const QList<CustomerSubscription> subscriptions = e2e.rows(e2e.db().customerSubscriptions());
        QCOMPARE(subscriptions.size(), 2);
        QCOMPARE(e2e.rows(e2e.db().subscriptionTypes()).size(), 2);
        QCOMPARE(e2e.rows(e2e.db().subscriptionInvoices()).size(), 2);
        const std::optional<Contact> sara =
            waitForTask(e2e.db()
                            .select(e2e.db().contacts())
                            .where(e2e.db().contacts().id.equals(subscriptions.constFirst().contactId))
                            .getSingleOrNull());
        QVERIFY(sara && sara->isCustomer);
        QCOMPARE(sara->balance, 90.0);
        // The contacts come with both names: an English screen shows the English one.
        QCOMPARE(sara->name, QStringLiteral("Sara Al-Amin"));
        QCOMPARE(sara->nameAr, std::optional<QString>(QStringLiteral("سارة الأمين")));
        const QList<Contact> contacts = e2e.rows(e2e.db().contacts());
        QVERIFY(!contacts.isEmpty());
        QVERIFY(std::all_of(contacts.begin(), contacts.end(), [](const Contact &contact) {
            return DisplayName::hasArabic(contact.nameAr) && contact.name != contact.nameAr;
        }));
        // Every product page carried the token of the sign-in.
        const QList<RecordedRequest> pages = e2e.server.requestsTo(QStringLiteral("/product/list"));
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].header("Authorization")->left(7), QByteArray("Bearer "));
    }

    // The demo shop's currencies reach the list in memory with the base currency's symbol;
    // a currency added on the device is stored, pushed and booked by the tenant once.
    void currenciesComeFromTheTenantAndGoBack()
    {
        EndToEnd e2e(30);
        e2e.signIn();
        e2e.fullSync();
        CurrencyModule &currency = e2e.scope().module<CurrencyModule>();
        QStringList codes;
        for (const CurrencyItem &item : currency.repository().currencies())
            codes.append(item.code + (item.isBase ? QStringLiteral("*") : QString()));
        QCOMPARE(codes, QStringList({QStringLiteral("SAR*"), QStringLiteral("USD"), QStringLiteral("EUR")}));
        QCOMPARE(currency.baseSymbol().symbol(), QStringLiteral("SR"));

        const QString localId = waitForTask(currency.repository().add(QStringLiteral("try"), QStringLiteral("Lira"),
                                                                      std::nullopt, QStringLiteral("TL"), 0.12, 2));
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(e2e.store.count(QStringLiteral("currencies")), 4);
        const auto &table = e2e.db().currencies();
        const Currency row = waitForTask(e2e.db().select(table).where(table.id.equals(localId)).getSingle());
        QVERIFY(row.synced);
        QVERIFY(row.serverId.has_value());
        const Json *booked = e2e.store.find(QStringLiteral("currencies"), row.serverId->toLongLong());
        QVERIFY(booked);
        QVERIFY((*booked)["currency_code"] == Json("TRY"));
        QVERIFY((*booked)["exchange_rate"] == Json(0.12));
    }

    // A price changed and a product deleted on the tenant reach the device through the change
    // poll's targeted sync and the server's deletions.
    void aChangeOnTheTenantArrivesThroughThePoll()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        auto product = e2e.store.items(QStringLiteral("products")).begin();
        const qint64 changed = product->first;
        const qint64 deleted = (++product)->first;

        e2e.test->clock().advanceSeconds(600);
        e2e.store.update(QStringLiteral("products"), changed, Json{{"selling_price", 99.5}});
        e2e.store.remove(QStringLiteral("products"), deleted);
        e2e.server.clearRequests();
        e2e.scope().syncEngine().startPeriodicSync(30);
        e2e.test->timers().advance(30s);

        QTRY_COMPARE(e2e.productWithServerId(changed).sellingPrice, 99.5);
        QTRY_COMPARE(e2e.rows(e2e.db().products()).size(), 299);
        const QList<RecordedRequest> pages = e2e.server.requestsTo(QStringLiteral("/product/list"));
        QCOMPARE(pages.size(), 1);
        QVERIFY(!pages[0].queryValue(QStringLiteral("updated_since")).isEmpty());
        QVERIFY(!e2e.server.requestsTo(QStringLiteral("/sync/last-change")).isEmpty());
        QVERIFY(!e2e.server.requestsTo(QStringLiteral("/sync/deletions")).isEmpty());
    }

    // A product the tenant deletes or lists as inactive ("status" 0) is no longer sellable on
    // the device after the next Sync Now, though nothing else changed: the full sync asks for
    // the server's deletions too, and the product pull takes the server's state.
    void aProductTheTenantTakesOffLeavesAtSyncNow_data()
    {
        QTest::addColumn<bool>("deleted"); // else made inactive
        QTest::newRow("deleted") << true;
        QTest::newRow("made inactive") << false;
    }

    void aProductTheTenantTakesOffLeavesAtSyncNow()
    {
        QFETCH(bool, deleted);
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const qint64 taken = e2e.store.items(QStringLiteral("products")).begin()->first;
        QVERIFY(e2e.productWithServerId(taken).active);

        e2e.test->clock().advanceSeconds(600);
        if (deleted)
            e2e.store.remove(QStringLiteral("products"), taken);
        else
            e2e.store.update(QStringLiteral("products"), taken, Json{{"status", 0}});
        e2e.fullSync();
        const auto &table = e2e.db().products();
        const std::optional<Product> here =
            waitForTask(e2e.db().select(table).where(table.serverId.equals(QString::number(taken))).getSingleOrNull());
        QCOMPARE(bool(here), !deleted);
        if (here)
            QVERIFY(!here->active);
    }

    // A fixed asset deleted on the device is deleted on the tenant, and no later sync brings
    // it back.
    void aDeletedFixedAssetStaysDeleted()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        FixedAssetRepository &assets = e2e.scope().module<FixedAssetsModule>().repository();
        const qsizetype held = e2e.store.count(QStringLiteral("fixed_assets"));
        const QString id = waitForTask(assets.create(FixedAssetRepository::NewAsset{
            .name = QStringLiteral("Van"), .purchaseDate = e2e.test->clock().now(), .purchasePrice = 900}));
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(e2e.store.count(QStringLiteral("fixed_assets")), held + 1);
        const qsizetype listed = e2e.rows(e2e.db().fixedAssets()).size();

        waitForTask(assets.deleteAsset(id));
        e2e.test->clock().advanceSeconds(65);
        e2e.fullSync();
        e2e.fullSync();
        QCOMPARE(e2e.store.count(QStringLiteral("fixed_assets")), held);
        QCOMPARE(e2e.rows(e2e.db().fixedAssets()).size(), listed - 1);
        QCOMPARE(e2e.syncFailure(), QString());
    }

    // A product made on the device is queued and pushed; its first answer is lost after the
    // tenant booked it, and the second push, with the same idempotency key, books nothing new.
    void aLocalProductIsPushedAndHeldOnce()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        int answered = 0;
        e2e.server.route("POST", QStringLiteral("/product/store"), [&](const RecordedRequest &request) {
            const FakeReply booked = e2e.api.answer(request);
            return answered++ == 0 ? FakeReply::dropConnection() : booked;
        });
        const QString localId = e2e.createProduct("Mint Tea", "شاي بالنعناع");
        waitForTask(e2e.scope().syncEngine().pushPending());
        waitForTask(e2e.scope().syncEngine().pushPending());

        const QList<RecordedRequest> sent = e2e.server.requestsTo(QStringLiteral("/product/store"));
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent[0].header("Idempotency-Key").has_value());
        QCOMPARE(sent[1].header("Idempotency-Key"), sent[0].header("Idempotency-Key"));
        QCOMPARE(e2e.store.count(QStringLiteral("products")), 301);
        const std::optional<qint64> serverId = e2e.store.idOfLocal(QStringLiteral("products"), localId);
        QVERIFY(serverId.has_value());
        const Json *held = e2e.store.find(QStringLiteral("products"), *serverId);
        QVERIFY(held && (*held)["name"] == Json({{"en", "Mint Tea"}, {"ar", "شاي بالنعناع"}}));
        QCOMPARE(e2e.product(localId)->serverId, QString::number(*serverId));
        QVERIFY(e2e.product(localId)->synced);
    }

    // Two cash sales made on the device reach the tenant once each: the first answered at
    // once, the second booked but its answer lost, then pushed from the queue under the same
    // key. The tenant's stock and the device's fall by the same quantities.
    void cashSalesReachTheTenantOnce()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const QList<Product> stocked = e2e.twoStocked();
        QCOMPARE(stocked.size(), 2);
        int answered = 0;
        e2e.server.route("POST", QStringLiteral("/pos/place/order"), [&](const RecordedRequest &request) {
            const FakeReply booked = e2e.api.answer(request);
            return answered++ == 1 ? FakeReply::dropConnection() : booked;
        });
        QList<PlacedOrder> placed;
        for (const Product &product : stocked)
            placed.append(e2e.sellTwo(product));
        QVERIFY(placed[0].synced);
        QVERIFY(!placed[1].synced);
        waitForTask(e2e.scope().syncEngine().pushPending());

        const QList<RecordedRequest> sent = e2e.server.requestsTo(QStringLiteral("/pos/place/order"));
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[2].header("Idempotency-Key"), sent[1].header("Idempotency-Key"));
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), 2);
        const auto &orderRows = e2e.db().orders();
        for (int i = 0; i < 2; ++i) {
            const Order order =
                waitForTask(e2e.db().select(orderRows).where(orderRows.id.equals(placed[i].orderId)).getSingle());
            QVERIFY(order.synced);
            QVERIFY(order.serverId && e2e.store.find(QStringLiteral("orders"), order.serverId->toLongLong()));
            const qint64 serverId = stocked[i].serverId->toLongLong();
            const double tenantStock =
                (*e2e.store.find(QStringLiteral("products"), serverId))["quantity"].get<double>();
            QCOMPARE(tenantStock, stocked[i].quantity - 2);
            QCOMPARE(e2e.product(stocked[i].id)->quantity, stocked[i].quantity - 2);
        }
    }

    // Sales placed through the sale path show on the dashboard after its refresh (which also
    // starts a full sync): today's figures, the trend, the status shares, the top products
    // and the recent orders.
    void salesShowOnTheDashboard()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        DashboardState &dashboard = e2e.scope().module<DashboardModule>().state();
        QTRY_VERIFY(dashboard.statsWithTrend()->isReady());
        QCOMPARE(dashboard.stats().value(QStringLiteral("todayOrders")).toLongLong(), 0);

        const QList<Product> stocked = e2e.twoStocked();
        QCOMPARE(stocked.size(), 2);
        QStringList placed;
        for (const Product &product : stocked)
            placed.append(e2e.sellTwo(product).orderId);
        const auto &orderRows = e2e.db().orders();
        double sold = 0;
        for (const Order &order : waitForTask(e2e.db().select(orderRows).get()))
            sold += order.orderAmount;

        dashboard.refresh();
        e2e.test->timers().fireAtOnceUpTo(3s);
        QTRY_COMPARE(dashboard.stats().value(QStringLiteral("todayOrders")).toLongLong(), 2);
        QCOMPARE(dashboard.stats().value(QStringLiteral("todaySales")).toDouble(), sold);
        QTRY_COMPARE(dashboard.trend().value(QStringLiteral("total")).toDouble(), sold);
        QTRY_COMPARE(dashboard.recentOrders()->value().toList().size(), 2);
        QStringList recent;
        for (const QVariant &order : dashboard.recentOrders()->value().toList())
            recent.append(order.toMap().value(QStringLiteral("id")).toString());
        std::sort(recent.begin(), recent.end());
        std::sort(placed.begin(), placed.end());
        QCOMPARE(recent, placed);
        QTRY_COMPARE(dashboard.topProducts()->value().toList().size(), 2);
        QStringList top;
        for (const QVariant &product : dashboard.topProducts()->value().toList())
            top.append(product.toMap().value(QStringLiteral("name")).toString());
        QVERIFY(top.contains(stocked[0].name) && top.contains(stocked[1].name));
        const QVariantList shares = dashboard.orderStatus()->value().toList();
        QCOMPARE(shares.size(), 1);
        QCOMPARE(shares[0].toMap().value(QStringLiteral("count")).toLongLong(), 2);
        QTRY_VERIFY(!e2e.scope().syncEngine().isSyncing());
    }

    // A sale as the counter makes it, through the catalogue, the cart panel's lines and the
    // checkout (the sales screen itself is not built yet): one product found by search, one
    // through a category, a third; a quantity and a unit changed, a customer chosen, cash
    // with change. Online the tenant books it once; with the tenant out of reach the sale is
    // stored and queued, and once it is back the push books it once.
    void aCounterSaleReachesTheTenantOnce()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        PosModule &pos = e2e.scope().module<PosModule>();
        PosCatalogue &catalogue = pos.catalogue();
        CartLineModel lines(pos.cart(), pos.units());
        const auto addFirstShownInStock = [&catalogue, &pos](double least) {
            PosProductList *list = catalogue.products();
            if (!QTest::qWaitFor([list] { return !list->loading() && list->rowCount() > 0; }))
                return false;
            for (const Product &product : list->rows()) {
                if (product.quantity >= least && !pos.cart().state().find(product.id))
                    return pos.cart().addProduct(product) == CartAddResult::Added;
            }
            return false;
        };
        catalogue.setSearchQuery(QStringLiteral("LD-000"));
        QVERIFY(addFirstShownInStock(3));
        catalogue.setSearchQuery(QString());
        QTRY_VERIFY(!catalogue.categories().isEmpty());
        const QList<Category> &categories = catalogue.categories();
        const auto drinks = std::find_if(categories.cbegin(), categories.cend(),
                                         [](const Category &c) { return c.name == QLatin1String("Beverages"); });
        QVERIFY(drinks != categories.cend());
        catalogue.setSelectedCategory(drinks->id);
        QVERIFY(addFirstShownInStock(12)); // sold by the box of 12 below
        catalogue.setSelectedCategory(QString());
        QVERIFY(addFirstShownInStock(3));
        QCOMPARE(lines.rowCount(), 3);

        const QList<CartItem> items = pos.cart().state().items;
        lines.setQuantity(items[0].productId, 2);
        const std::optional<Product> second = e2e.product(items[1].productId);
        // The unit picker offers what the sync brought: the drink's piece, box of 12 and dozen.
        const QList<UnitChoice> choices = waitForTask(pos.units().load(items[1].productId));
        QStringList offered;
        for (const UnitChoice &choice : choices)
            offered.append(choice.unitName + u' ' + QString::number(choice.factor));
        QCOMPARE(offered, (QStringList{"Piece 1", "Box 12", "Dozen 12"}));
        lines.chooseUnit(items[1].productId, choices[1].unitId, choices[1].unitName, choices[1].factor);
        // A customer made on the device and sent to the tenant before the sale.
        const QString saraId = waitForTask(e2e.scope().module<ContactsModule>().repository().create(
            ContactInput{.name = QStringLiteral("Sara Al-Amin"), .isCustomer = true}));
        waitForTask(e2e.scope().syncEngine().pushPending());
        const auto &contacts = e2e.db().contacts();
        const Contact sara = waitForTask(e2e.db().select(contacts).where(contacts.id.equals(saraId)).getSingle());
        QVERIFY(sara.serverId);
        CheckoutState &checkout = pos.checkout();
        checkout.selectCustomer(sara.id, sara.name);
        checkout.setReceivedAmount(pos.cart().grandTotal() + 10);

        const QList<Product> before = {*e2e.product(items[0].productId), *second, *e2e.product(items[2].productId)};
        const QList<double> sold = {2, 12, 1};
        const std::optional<CompletedSale> sale = waitForTask(pos.saleCheckout().place());
        QVERIFY(sale);
        QCOMPARE(sale->receipt.change, std::optional(10.0));
        QVERIFY(pos.cart().state().isEmpty());
        const auto &orderRows = e2e.db().orders();
        const Order order =
            waitForTask(e2e.db().select(orderRows).where(orderRows.id.equals(sale->orderId)).getSingle());
        QVERIFY(order.synced && order.serverId);
        QCOMPARE(order.customerId, std::optional(sara.id));
        const auto &itemRows = e2e.db().orderItems();
        QCOMPARE(waitForTask(e2e.db().select(itemRows).where(itemRows.orderId.equals(sale->orderId)).get()).size(), 3);
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), 1);
        QVERIFY(e2e.store.find(QStringLiteral("orders"), order.serverId->toLongLong()));
        for (int i = 0; i < 3; ++i) {
            const double tenantStock =
                (*e2e.store.find(QStringLiteral("products"), before[i].serverId->toLongLong()))["quantity"]
                    .get<double>();
            QCOMPARE(tenantStock, before[i].quantity - sold[i]);
            QCOMPARE(e2e.product(before[i].id)->quantity, before[i].quantity - sold[i]);
        }

        // The tenant out of reach: stored and queued, then pushed once.
        e2e.test->connectivity().report({ConnectionKind::none});
        pos.cart().addProduct(*e2e.product(before[2].id));
        const std::optional<CompletedSale> offline = waitForTask(pos.saleCheckout().place());
        QVERIFY(offline);
        const Order stored =
            waitForTask(e2e.db().select(orderRows).where(orderRows.id.equals(offline->orderId)).getSingle());
        QVERIFY(!stored.synced && !stored.serverId);
        const QList<SyncQueueData> queued = waitForTask(e2e.scope().syncQueueDao().getAll());
        QCOMPARE(std::count_if(queued.begin(), queued.end(),
                               [&offline](const SyncQueueData &row) { return row.entityId == offline->orderId; }),
                 1);
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), 1);
        e2e.test->connectivity().report({ConnectionKind::wifi});
        waitForTask(e2e.scope().syncEngine().pushPending());
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), 2);
        QTRY_VERIFY(
            waitForTask(e2e.db().select(orderRows).where(orderRows.id.equals(offline->orderId)).getSingle()).synced);
        QCOMPARE(
            (*e2e.store.find(QStringLiteral("products"), before[2].serverId->toLongLong()))["quantity"].get<double>(),
            before[2].quantity - 2);
    }

    // A sale queued while the counter was offline, then the token expires and the renewal
    // that the sync's first request starts fails. Answered 500, dropped or held, the tenant
    // did not refuse the sign-in: it holds, the sync fails with that reason and the sale
    // waits; the next sync renews, pulls and books the sale once. Refused, the user is signed
    // out and the page stays: the banner over it leads to the login screen with the domain
    // and e-mail filled in, and after signing in again the sale is booked once.
    void aRenewalTheTenantDidNotRefuseKeepsTheSignIn_data()
    {
        QTest::addColumn<FakeReply>("renewal");
        QTest::addColumn<bool>("refused");
        QTest::newRow("500") << FakeReply::json(500, {{"message", "Server Error"}}) << false;
        QTest::newRow("dropped") << FakeReply::dropConnection() << false;
        QTest::newRow("held") << FakeReply::noAnswer() << false;
        QTest::newRow("refused") << FakeReply::json(401, {{"message", "Unauthenticated."}}) << true;
    }

    void aRenewalTheTenantDidNotRefuseKeepsTheSignIn()
    {
        QFETCH(FakeReply, renewal);
        QFETCH(bool, refused);
        EndToEnd e2e(30, 0.2); // a held renewal times out after 2 s
        e2e.signIn();
        e2e.fullSync();
        QCOMPARE(e2e.syncFailure(), QString());
        // From here only the syncs the test starts run; the pauses between pulls pass at once.
        e2e.test->timers().fireAtOnceUpTo(200ms);
        const QList<Product> stocked = e2e.twoStocked();
        QCOMPARE(stocked.size(), 2);
        e2e.test->connectivity().report({ConnectionKind::none});
        const PlacedOrder sale = e2e.sellTwo(stocked[0]);
        QVERIFY(!sale.synced);
        e2e.test->connectivity().report({ConnectionKind::wifi});
        const qsizetype booked = e2e.store.count(QStringLiteral("orders"));
        const auto queuedSale = [&e2e, &sale] {
            const QList<SyncQueueData> rows = waitForTask(e2e.scope().syncQueueDao().getAll());
            QList<SyncQueueData> ofSale;
            std::copy_if(rows.begin(), rows.end(), std::back_inserter(ofSale),
                         [&sale](const SyncQueueData &row) { return row.entityId == sale.orderId; });
            return ofSale;
        };
        const auto saleSynced = [&e2e, &sale] {
            const auto &orders = e2e.db().orders();
            return waitForTask(e2e.db().select(orders).where(orders.id.equals(sale.orderId)).getSingle()).synced;
        };

        // The token expires; its renewal fails as the row says until the tenant mends.
        const QByteArray expired = "Bearer " + e2e.auth().state().token->toUtf8();
        const auto mended = std::make_shared<bool>(false);
        e2e.server.setGuard([expired, renewal, mended](const RecordedRequest &request) -> std::optional<FakeReply> {
            if (request.path == u"/refresh-token")
                return *mended ? std::nullopt : std::optional(renewal);
            if (request.header("Authorization") == expired)
                return FakeReply::json(401, {{"message", "Unauthenticated."}});
            return std::nullopt;
        });
        waitForTask(e2e.scope().syncEngine().fullSync());
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), booked);
        QCOMPARE(queuedSale().size(), 1);
        QCOMPARE(queuedSale().constFirst().status, SyncQueueDao::pending);
        QCOMPARE(queuedSale().constFirst().retryCount, qint64(0));
        *mended = true;
        e2e.server.clearRequests();

        if (!refused) {
            QVERIFY(e2e.auth().isSignedIn());
            QVERIFY(!e2e.auth().isSignedOut());
            QCOMPARE(e2e.syncFailure(), HttpError::signInNotRenewed().messageEn());
            QVERIFY(!e2e.scope().syncState().state().offline);

            waitForTask(e2e.scope().syncEngine().fullSync());
            QCOMPARE(e2e.syncFailure(), QString());
            QCOMPARE(e2e.server.requestsTo(QStringLiteral("/refresh-token")).size(), 1);
            QVERIFY(!e2e.server.requestsTo(QStringLiteral("/product/list")).isEmpty());
        } else {
            QTRY_VERIFY(e2e.auth().isSignedOut());
            RootWindow ui;
            ui.open(e2e.scope(), QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/orders"),
                    QStringLiteral("shellPages"));
            QTRY_VERIFY(ui.shown(QStringLiteral("signedOutBanner")));
            ui.press(QStringLiteral("signedOutSignInButton"));
            QTRY_VERIFY(ui.item(QStringLiteral("loginScreen")));
            QCOMPARE(ui.editor(QStringLiteral("domainField"))->property("text").toString(), e2e.server.domain());
            QCOMPARE(ui.editor(QStringLiteral("emailField"))->property("text").toString(), DemoTenantFixture::email);
            ui.type(QStringLiteral("passwordField"), DemoTenantFixture::password);
            ui.press(QStringLiteral("signInButton"));
            QTRY_COMPARE(e2e.scope().router().routeName(), QStringLiteral("dashboard"));
            QVERIFY(!ui.shown(QStringLiteral("signedOutBanner")));
            QTRY_VERIFY_WITH_TIMEOUT(saleSynced() && !e2e.scope().syncEngine().isSyncing(), 30000);
            ui.close();
        }
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), booked + 1);
        QVERIFY(saleSynced());
        QVERIFY(queuedSale().isEmpty() || queuedSale().constFirst().status == SyncQueueDao::completed);
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), booked + 1);
    }

    // A box of 12 "Arabic Coffee Large" (22.65 a piece) sells at 271.80 on the device, the
    // receipt and the tenant; cash received short is refused before anything is sent; the
    // receipt, the announcement and the dashboard show one number for the order, whose
    // server id names the tenant's order.
    void aBoxSellsAtTwelvePiecesEverywhere()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        PosModule &pos = e2e.scope().module<PosModule>();
        DashboardState &dashboard = e2e.scope().module<DashboardModule>().state();
        QTRY_VERIFY(dashboard.recentOrders()->isReady());
        const auto &products = e2e.db().products();
        const Product coffee = waitForTask(
            e2e.db().select(products).where(products.name.equals(QStringLiteral("Arabic Coffee Large"))).getSingle());
        QCOMPARE(coffee.sellingPrice, 22.65);
        QCOMPARE(pos.cart().addProduct(coffee), CartAddResult::Added);
        CartLineModel lines(pos.cart(), pos.units());
        const QList<UnitChoice> units = waitForTask(pos.units().load(coffee.id));
        const auto box =
            std::find_if(units.begin(), units.end(), [](const UnitChoice &u) { return u.unitName == u"Box"; });
        QVERIFY(box != units.end());
        QCOMPARE(box->unitNameAr, std::optional(QStringLiteral("علبة")));
        lines.chooseUnit(coffee.id, box->unitId, box->unitName, box->factor);
        lines.setQuantity(coffee.id, 2);
        QCOMPARE(pos.cart().state().items[0].price, 271.8);
        QCOMPARE(pos.cart().grandTotal(), 543.6);

        CheckoutState &checkout = pos.checkout();
        checkout.setReceivedAmount(500);
        QVERIFY(runTask(pos.saleCheckout().place()).errorAs<ReceivedAmountShortError>());
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), 0);
        checkout.setReceivedAmount(600);
        const std::optional<CompletedSale> sale = waitForTask(pos.saleCheckout().place());
        QVERIFY(sale);

        // The receipt.
        QCOMPARE(sale->receipt.items.size(), 1);
        QCOMPARE(sale->receipt.items[0].unitPrice, 271.8);
        QCOMPARE(sale->receipt.items[0].quantity, 2.0);
        QCOMPARE(sale->receipt.items[0].total, 543.6);
        QCOMPARE(sale->receipt.receivedAmount, std::optional(600.0));
        QCOMPARE(sale->receipt.change, std::optional(56.4));
        QCOMPARE(sale->receipt.receiptNumber, orderNumberOf(sale->orderId));

        // The device: the stored line and 24 pieces out of the stock.
        const auto &orderRows = e2e.db().orders();
        const Order order =
            waitForTask(e2e.db().select(orderRows).where(orderRows.id.equals(sale->orderId)).getSingle());
        QCOMPARE(order.orderAmount, 543.6);
        const auto &itemRows = e2e.db().orderItems();
        const QList<OrderItem> stored =
            waitForTask(e2e.db().select(itemRows).where(itemRows.orderId.equals(sale->orderId)).get());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].price, 271.8);
        QCOMPARE(stored[0].quantity, 2.0);
        QCOMPARE(stored[0].conversionFactor, std::optional(12.0));
        QCOMPARE(e2e.product(coffee.id)->quantity, coffee.quantity - 24);

        // The tenant: one order under the device's server id, the box at 271.80, 24 pieces out.
        QVERIFY(order.synced && order.serverId);
        QCOMPARE(e2e.store.count(QStringLiteral("orders")), 1);
        const Json *booked = e2e.store.find(QStringLiteral("orders"), order.serverId->toLongLong());
        QVERIFY(booked);
        const Json &line = (*booked)["cart"][0];
        QCOMPARE(line["price"].get<double>(), 271.8);
        QCOMPARE(line["quantity"].get<double>(), 2.0);
        const auto &unitRows = e2e.db().units();
        const Unit boxRow = waitForTask(e2e.db().select(unitRows).where(unitRows.id.equals(box->unitId)).getSingle());
        const Json &unitId = line["unit_id"];
        QCOMPARE(QString::fromStdString(unitId.is_string() ? unitId.get<std::string>() : unitId.dump()),
                 boxRow.serverId.value_or(QString()));
        QCOMPARE((*e2e.store.find(QStringLiteral("products"), coffee.serverId->toLongLong()))["quantity"].get<double>(),
                 coffee.quantity - 24);

        // The tenant's sold goods show the sale under the receipt's number.
        const HttpResponse soldGoods = waitForTask(e2e.scope().tenantHttp()->get(QStringLiteral("/report/sold-goods")));
        QCOMPARE(QString::fromStdString(soldGoods.body["data"][0].value("order_number", "")),
                 sale->receipt.receiptNumber);

        // The dashboard reads the sale at once, under the receipt's number.
        QTRY_COMPARE(dashboard.recentOrders()->value().toList().value(0).toMap().value(QStringLiteral("title")),
                     QVariant(QLatin1Char('#') + sale->receipt.receiptNumber));

        // One box given back on the device: 12 pieces come back there and on the tenant, whose
        // refund names its own order.
        waitForTask(e2e.scope().module<OrdersModule>().refundRepository().processRefund(
            sale->orderId, {{coffee.id, coffee.name, 1, 271.8, stored[0].tax / stored[0].quantity}},
            RefundReason::defective, std::nullopt));
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(e2e.product(coffee.id)->quantity, coffee.quantity - 12);
        QCOMPARE(e2e.store.count(QStringLiteral("refunds")), 1);
        QCOMPARE(e2e.store.items(QStringLiteral("refunds")).begin()->second["original_order_id"].dump(),
                 order.serverId->toStdString());
        QCOMPARE((*e2e.store.find(QStringLiteral("products"), coffee.serverId->toLongLong()))["quantity"].get<double>(),
                 coffee.quantity - 12);
        // The tenant's sold goods take the refunded box off, under the sale's number.
        const HttpResponse soldAfter = waitForTask(e2e.scope().tenantHttp()->get(QStringLiteral("/report/sold-goods")));
        QCOMPARE(soldAfter.body["summary"]["total_qty"].get<double>(), 1.0);
        QCOMPARE(soldAfter.body["summary"]["total_revenue"].get<double>(), 271.8);
        QCOMPARE(soldAfter.body["data"][1]["quantity"].get<double>(), -1.0);
        QCOMPARE(QString::fromStdString(soldAfter.body["data"][1].value("order_number", "")),
                 sale->receipt.receiptNumber);

        // A second device holds the sale under the same id (so the same number) and the refund,
        // each line in the box, by its factor.
        const QString boxServerId = boxRow.serverId.value_or(QString());
        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        AppDatabase &db = second->scope().appDatabase();
        const Unit boxThere =
            waitForTask(db.select(db.units()).where(db.units().serverId.equals(boxServerId)).getSingle());
        QStringList pulled;
        for (const OrderItem &item : waitForTask(db.select(db.orderItems()).get())) {
            const Order of = waitForTask(db.select(db.orders()).where(db.orders().id.equals(item.orderId)).getSingle());
            if (of.id != sale->orderId && of.customerId != RefundRepository::refundLink(sale->orderId))
                continue;
            QCOMPARE(item.unitId, std::optional(boxThere.id));
            QCOMPARE(item.conversionFactor, std::optional(12.0));
            QCOMPARE(item.unitQuantity, std::optional(item.quantity));
            pulled.append(QString::number(item.quantity));
        }
        pulled.sort();
        QCOMPARE(pulled, (QStringList{QStringLiteral("-1"), QStringLiteral("2")}));
    }

    // Two boxes of 12 sold on one device: the line carries the box's cost (12 pieces'), so
    // the order's profit and the tenant's cost of goods are those of the 24 pieces that left.
    // One box is refunded there; a second refund of two is refused with nothing written. The
    // second device pulls the box line whole, returns the other box and gives back no more:
    // the tenant refuses a refund beyond what is left of the sale (sold − refunded −
    // returned), whichever device asks, and its stock and cost of goods end where they began.
    void aSaleIsGivenBackOnceOnTwoDevices()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const auto &products = e2e.db().products();
        const Product coffee = waitForTask(
            e2e.db().select(products).where(products.name.equals(QStringLiteral("Arabic Coffee Large"))).getSingle());
        const QList<UnitChoice> units = waitForTask(e2e.scope().module<PosModule>().units().load(coffee.id));
        const auto box =
            std::find_if(units.begin(), units.end(), [](const UnitChoice &u) { return u.unitName == u"Box"; });
        QVERIFY(box != units.end());
        const qint64 costOfSales = accountWithRole(e2e.store, "cost_of_sales");
        const Money costBefore = balanceOf(e2e.store, costOfSales);
        const qint64 refundsBefore = e2e.store.count(QStringLiteral("refunds"));
        const qint64 returnsBefore = e2e.store.count(QStringLiteral("sales_returns"));
        CartState cart = cart::addProduct({}, coffee).state;
        cart = cart::updateQuantity(cart::updateUnit(cart, coffee.id, *box), coffee.id, 2);
        const PlacedOrder sale = waitForTask(e2e.scope().module<OrdersModule>().orderService().placeOrder(
            newOrderOf(cart, e2e.scope().module<PosModule>().checkout().choices())));
        QVERIFY(sale.synced && sale.serverId);
        const Money pieceCost = Money::fromDouble(coffee.purchasePrice);
        const Money boxCost = Money::fromCents(pieceCost.cents() * 12);
        const auto &itemRows = e2e.db().orderItems();
        const QList<OrderItem> lines =
            waitForTask(e2e.db().select(itemRows).where(itemRows.orderId.equals(sale.orderId)).get());
        QCOMPARE(lines.size(), 1);
        QCOMPARE(Money::fromDouble(lines[0].purchasePrice), boxCost);
        QCOMPARE(Money::fromDouble(OrderRepository::orderProfit(lines)),
                 Money::fromCents(54360 - 24 * pieceCost.cents()));
        const qint64 onTenant = coffee.serverId->toLongLong();
        const auto tenantStock = [&e2e, onTenant] {
            return (*e2e.store.find(QStringLiteral("products"), onTenant))["quantity"].get<double>();
        };
        QCOMPARE(balanceOf(e2e.store, costOfSales) - costBefore, Money::fromCents(24 * pieceCost.cents()));
        QCOMPARE(tenantStock(), coffee.quantity - 24);

        // One box back on this device: its pieces and its cost come back on both sides.
        const double taxOfOne = lines[0].tax / lines[0].quantity;
        RefundRepository &refunds = e2e.scope().module<OrdersModule>().refundRepository();
        waitForTask(refunds.processRefund(sale.orderId, {{coffee.id, coffee.name, 1, 271.8, taxOfOne, 12}},
                                          RefundReason::defective, std::nullopt));
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(e2e.product(coffee.id)->quantity, coffee.quantity - 12);
        QCOMPARE(tenantStock(), coffee.quantity - 12);
        QCOMPARE(balanceOf(e2e.store, costOfSales) - costBefore, Money::fromCents(12 * pieceCost.cents()));
        QVERIFY(runTask(refunds.processRefund(sale.orderId, {{coffee.id, coffee.name, 2, 271.8, taxOfOne, 12}},
                                              RefundReason::defective, std::nullopt))
                    .errorAs<RefundRefusedException>());
        QCOMPARE(e2e.product(coffee.id)->quantity, coffee.quantity - 12);

        // The second device: the box line as it was sold.
        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        AppDatabase &db = second->scope().appDatabase();
        const Order pulled =
            waitForTask(db.select(db.orders()).where(db.orders().serverId.equals(*sale.serverId)).getSingle());
        const QList<OrderItem> pulledLines =
            waitForTask(db.select(db.orderItems()).where(db.orderItems().orderId.equals(pulled.id)).get());
        QCOMPARE(pulledLines.size(), 1);
        QVERIFY(pulledLines[0].unitId);
        QCOMPARE(pulledLines[0].conversionFactor, std::optional(12.0));
        QCOMPARE(pulledLines[0].unitQuantity, std::optional(2.0));
        QCOMPARE(Money::fromDouble(pulledLines[0].purchasePrice), boxCost);
        const auto onSecond = [&db, &coffee] {
            return waitForTask(
                db.select(db.products()).where(db.products().serverId.equals(*coffee.serverId)).getSingle());
        };
        const Product there = onSecond();

        // The other box comes back by a sales return of the order, in its pieces.
        ReturnRepository &returns = second->scope().module<ReturnsModule>().repository();
        const QString returned =
            waitForTask(returns.createSalesReturn({.items = {{.productId = there.id,
                                                              .productName = there.name,
                                                              .quantity = 1,
                                                              .unitPrice = 271.8,
                                                              .purchasePrice = pulledLines[0].purchasePrice,
                                                              .tax = taxOfOne,
                                                              .conversionFactor = 12}},
                                                   .returnDate = second->clock().now(),
                                                   .orderId = pulled.id}));
        waitForTask(returns.approveSalesReturn(returned));
        waitForTask(second->scope().syncEngine().pushPending());
        QCOMPARE(e2e.store.count(QStringLiteral("sales_returns")), returnsBefore + 1);
        QCOMPARE(tenantStock(), coffee.quantity);
        QCOMPARE(balanceOf(e2e.store, costOfSales), costBefore);

        // Nothing of the sale is left: a refund of a box is refused, here once this device
        // knows the first device's refund, else by the tenant; either way it books nothing.
        const auto refused = runTask(second->scope().module<OrdersModule>().refundRepository().processRefund(
            pulled.id, {{there.id, there.name, 1, 271.8, taxOfOne, 12}}, RefundReason::defective, std::nullopt));
        if (!refused.error)
            waitForTask(second->scope().syncEngine().pushPending());
        QCOMPARE(e2e.store.count(QStringLiteral("refunds")), refundsBefore + 1);
        QCOMPARE(tenantStock(), coffee.quantity);
        QCOMPARE(balanceOf(e2e.store, costOfSales), costBefore);
        // A return of more than was sold is refused on the device.
        QVERIFY(runTask(returns.createSalesReturn({.items = {{.productId = there.id,
                                                              .productName = there.name,
                                                              .quantity = 2,
                                                              .unitPrice = 271.8,
                                                              .conversionFactor = 12}},
                                                   .returnDate = second->clock().now(),
                                                   .orderId = pulled.id}))
                    .errorAs<ReturnValidationException>());
    }

    // Two creations go in one batch; the tenant books each once and the device keeps their ids.
    void localCreationsArePushedInOneBatch()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const QString first = e2e.createProduct("Lemon Tea", "شاي بالليمون");
        const QString second = e2e.createProduct("Ginger Tea", "شاي بالزنجبيل");
        waitForTask(e2e.scope().syncEngine().pushPending());

        QCOMPARE(e2e.server.requestsTo(QStringLiteral("/sync/batch")).size(), 1);
        QCOMPARE(e2e.store.count(QStringLiteral("products")), 302);
        for (const QString &localId : {first, second}) {
            const std::optional<qint64> serverId = e2e.store.idOfLocal(QStringLiteral("products"), localId);
            QVERIFY(serverId.has_value());
            QCOMPARE(e2e.product(localId)->serverId, QString::number(*serverId));
        }
        QTRY_VERIFY(!e2e.store.syncReports().isEmpty());
    }

    // A quick edit of price, quantity and tax sends only those: the tenant keeps its code,
    // names, category and brand, and so does the device after the next full sync.
    void aQuickEditKeepsWhatItDidNotTouch()
    {
        EndToEnd e2e(30);
        e2e.signIn();
        e2e.fullSync();
        const Product before = e2e.rows(e2e.db().products()).first();
        QVERIFY(before.code && before.nameAr && before.categoryId && before.brandId);
        const qint64 serverId = before.serverId->toLongLong();
        const Json held = *e2e.store.find(QStringLiteral("products"), serverId);

        waitForTask(e2e.scope().module<ProductsModule>().repository().update(
            before.id, {.purchasePrice = before.purchasePrice, .quantity = 12.5, .sellingPrice = 8.75, .tax = 5.0}));
        e2e.test->clock().advanceSeconds(600);
        waitForTask(e2e.scope().syncEngine().pushPending());

        const Json after = *e2e.store.find(QStringLiteral("products"), serverId);
        QVERIFY(after["selling_price"] == 8.75 && after["quantity"] == 12.5 && after["tax"] == 5.0);
        QVERIFY(after["product_code"] == held["product_code"]);
        QVERIFY(after["name"] == held["name"]);
        // References come back as the device sent them (the id as text).
        const auto idText = [](const Json &reference) {
            const Json id = reference.value("id", Json());
            return id.is_string() ? id.get<std::string>() : id.dump();
        };
        for (const char *kept : {"category", "brand"})
            QVERIFY2(after[kept].is_object() && idText(after[kept]) == idText(held[kept]), kept);
        e2e.fullSync();
        const Product synced = e2e.productWithServerId(serverId);
        QCOMPARE(synced.sellingPrice, 8.75);
        QCOMPARE(synced.quantity, 12.5);
        QCOMPARE(synced.code, before.code);
        QCOMPARE(synced.name, before.name);
        QCOMPARE(synced.nameAr, before.nameAr);
        QCOMPARE(synced.categoryId, before.categoryId);
        QCOMPARE(synced.brandId, before.brandId);
    }

    // The shop's purchase orders and goods received notes come with the full sync, which
    // ends without a failure. An order made on the device of two products, one in pieces and
    // one in boxes of twelve, is created, approved and received on the tenant as on the
    // device: both raise the stock by the pieces received, and agree after the next full sync.
    void purchaseOrdersComeWithTheSyncAndGoBack()
    {
        EndToEnd e2e(30);
        e2e.api.addPastPurchaseOrders(e2e.test->clock().now());
        e2e.signIn();
        e2e.fullSync();
        QCOMPARE(e2e.syncFailure(), QString());
        const QList<PurchaseOrder> pulled = e2e.rows(PurchaseOrdersTable::instance());
        QCOMPARE(pulled.size(), 8);
        QVERIFY(std::all_of(pulled.begin(), pulled.end(),
                            [](const PurchaseOrder &order) { return !order.supplierId.isEmpty(); }));
        const QList<GoodsReceivedNote> notes = e2e.rows(GoodsReceivedNotesTable::instance());
        QCOMPARE(notes.size(), 2);
        QVERIFY(!notes.constFirst().purchaseOrderId.isEmpty());

        const QList<Unit> units = e2e.rows(e2e.db().units());
        const auto unitNamed = [&units](QStringView name) {
            return std::find_if(units.begin(), units.end(), [name](const Unit &unit) { return unit.name == name; })->id;
        };
        const QString piece = unitNamed(u"Piece");
        QList<Product> inPieces;
        for (const Product &product : e2e.rows(e2e.db().products())) {
            if (product.unitId == piece && inPieces.size() < 2)
                inPieces.append(product);
        }
        QCOMPARE(inPieces.size(), 2);
        const QList<Contact> contacts = e2e.rows(e2e.db().contacts());
        const Contact supplier =
            *std::find_if(contacts.begin(), contacts.end(), [](const Contact &contact) { return contact.isSupplier; });
        PurchaseOrderRepository &orders = e2e.scope().module<PurchaseModule>().purchaseOrders();
        const QString id = waitForTask(orders.create(supplier.id, e2e.test->clock().now(), std::nullopt, std::nullopt,
                                                     {{.productId = inPieces[0].id, .quantity = 3, .unitPrice = 2.5},
                                                      {.productId = inPieces[1].id,
                                                       .quantity = 2,
                                                       .unitPrice = 24,
                                                       .unitId = unitNamed(u"Box"),
                                                       .unitName = QStringLiteral("Box"),
                                                       .conversionFactor = 12}}));
        waitForTask(orders.approve(id));
        waitForTask(orders.markReceived(id));
        e2e.fullSync();
        QCOMPARE(e2e.syncFailure(), QString());

        const std::optional<PurchaseOrder> order = waitForTask(orders.getById(id));
        QVERIFY(order && order->serverId);
        QCOMPARE(order->status, QStringLiteral("received"));
        const Json *onTenant = e2e.store.find(TenantApi::purchaseOrders, order->serverId->toLongLong());
        QVERIFY(onTenant);
        QCOMPARE(QString::fromStdString((*onTenant)["status"].get<std::string>()), QStringLiteral("received"));
        const double arrived[] = {3, 24};
        for (int line = 0; line < 2; ++line) {
            const std::optional<Product> now = e2e.product(inPieces[line].id);
            QCOMPARE(now->quantity, inPieces[line].quantity + arrived[line]);
            QCOMPARE(e2e.store.find(QStringLiteral("products"), now->serverId->toLongLong())->value("quantity", 0.0),
                     now->quantity);
        }
        QCOMPARE(e2e.rows(GoodsReceivedNotesTable::instance()).size(), 3);
    }

    // A supplier's dues are one figure on the device, in the tenant's books and on a second
    // device: an invoice of 24.00 paid 10 with it, a payment of 5, its reversal and a payment
    // of 4 leave purchases 24, payments 14 and 10 owed (the reversal nets out its payment).
    void supplierDuesAgreeWithTheTenantsBooks()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const Contact supplier = e2e.supplier();
        const QDateTime now = e2e.test->clock().now();
        const QString order = e2e.approvedOrder(supplier, e2e.twoStocked().constFirst(), 12);
        PurchaseLedgerModule &ledger = e2e.scope().module<PurchaseLedgerModule>();
        waitForTask(ledger.invoices().createFromPurchaseOrder(order, 10));
        const auto &accounts = e2e.db().accounts();
        const Account cash =
            waitForTask(e2e.db().select(accounts).where(accounts.code.equals(QStringLiteral("1110"))).getSingle());
        const auto pay = [&](double amount) {
            return waitForTask(
                ledger.payments().createPayment(supplier.id, amount, cash.id, cash.name, now, std::nullopt, true));
        };
        waitForTask(e2e.scope().module<VouchersModule>().repository().reverseVoucher(pay(5)));
        pay(4);
        e2e.fullSync();
        QCOMPARE(e2e.syncFailure(), QString());

        const auto duesOn = [](AppScope &scope, const QString &contactId) {
            for (const SupplierDueSummary &due :
                 waitForTask(scope.module<PurchaseLedgerModule>().dues().getSupplierDues())) {
                if (due.supplierId == contactId)
                    return QStringLiteral("%1 %2 %3")
                        .arg(due.totalCredit.toDouble())
                        .arg(due.totalDebit.toDouble())
                        .arg(due.balance.toDouble());
            }
            return QString();
        };
        QCOMPARE(duesOn(e2e.scope(), supplier.id), QStringLiteral("24 14 10"));
        // The tenant's books: the supplier's balance is what it is owed, on the payable side.
        const qint64 onTenant = supplier.serverId->toLongLong();
        QCOMPARE(e2e.store.find(QStringLiteral("contacts"), onTenant)->value("balance", 0.0), -10.0);
        const Json *tenantOrder = nullptr;
        for (const auto &[id, held] : e2e.store.items(TenantApi::purchaseOrders)) {
            if (held.value("supplier_id", Json()) == onTenant && held.value("invoice_status", "") == "invoiced")
                tenantOrder = e2e.store.find(TenantApi::purchaseOrders, id);
        }
        QVERIFY(tenantOrder);
        // The payment made with the invoice is held once: as its own voucher, which the
        // supplier's balance above counts, and not again as the invoice's paid amount.
        QCOMPARE(e2e.store.count(QStringLiteral("supplier_payments")), 0);

        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        AppDatabase &db = second->scope().appDatabase();
        const Contact there =
            waitForTask(db.select(db.contacts()).where(db.contacts().serverId.equals(*supplier.serverId)).getSingle());
        QCOMPARE(duesOn(second->scope(), there.id), QStringLiteral("24 14 10"));
    }

    // A purchase invoice of 24, what was paid with it and a later payment of the supplier, as
    // a second device's payables aging holds them after its first full sync: each in the
    // bucket of its day, to the cent, as the tenant's statement of the supplier dates it (the
    // statement read only once the vouchers it lists are on the device, so none counts twice).
    // The payment's day is the shop's: its local day, whatever the day in UTC.
    void aSecondDeviceAgesAnInvoiceAndItsPaymentsAsTheTenant_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("paidWith");
        QTest::addColumn<double>("paidLater");
        QTest::addColumn<qint64>("back"); // the later payment's time before today's start
        QTest::addColumn<QString>("buckets");
        const QByteArray utc("UTC");
        const qint64 day = 86400;
        QTest::newRow("unpaid") << utc << 0.0 << 0.0 << 0LL << "24.00/0.00/0.00/0.00 = 24.00";
        QTest::newRow("paid in part with the invoice") << utc << 10.0 << 0.0 << 0LL << "14.00/0.00/0.00/0.00 = 14.00";
        QTest::newRow("paid in full with the invoice") << utc << 24.0 << 0.0 << 0LL << "";
        QTest::newRow("in part, then in part later today")
            << utc << 10.0 << 4.0 << -3600LL << "10.00/0.00/0.00/0.00 = 10.00";
        QTest::newRow("a payment 30 days back") << utc << 0.0 << 4.0 << 30 * day << "20.00/0.00/0.00/0.00 = 20.00";
        QTest::newRow("a payment a second older")
            << utc << 0.0 << 4.0 << 30 * day + 1 << "24.00/-4.00/0.00/0.00 = 20.00";
        QTest::newRow("a payment 90 days and a second back")
            << utc << 2.0 << 4.0 << 90 * day + 1 << "22.00/0.00/0.00/-4.00 = 18.00";
        // 15:00 in UTC is 01:00 on the next day in Brisbane and 23:45 in Eucla.
        QTest::newRow("Brisbane, 30 days back from its day")
            << QByteArray("Australia/Brisbane") << 0.0 << 4.0 << 30 * day << "20.00/0.00/0.00/0.00 = 20.00";
        QTest::newRow("Brisbane, a second older")
            << QByteArray("Australia/Brisbane") << 0.0 << 4.0 << 30 * day + 1 << "24.00/-4.00/0.00/0.00 = 20.00";
        QTest::newRow("Eucla, 60 days back from its day")
            << QByteArray("Australia/Eucla") << 0.0 << 4.0 << 60 * day << "24.00/-4.00/0.00/0.00 = 20.00";
        QTest::newRow("Eucla, a second older")
            << QByteArray("Australia/Eucla") << 0.0 << 4.0 << 60 * day + 1 << "24.00/0.00/-4.00/0.00 = 20.00";
    }

    void aSecondDeviceAgesAnInvoiceAndItsPaymentsAsTheTenant()
    {
        QFETCH(QByteArray, zone);
        QFETCH(double, paidWith);
        QFETCH(double, paidLater);
        QFETCH(qint64, back);
        QFETCH(QString, buckets);
        const ZoneForTest inZone(zone);
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const Contact supplier = e2e.supplier();
        const QString order = e2e.approvedOrder(supplier, e2e.twoStocked().constFirst(), 12);
        PurchaseLedgerModule &ledger = e2e.scope().module<PurchaseLedgerModule>();
        waitForTask(ledger.invoices().createFromPurchaseOrder(order, paidWith));
        if (paidLater > 0) {
            const auto &accounts = e2e.db().accounts();
            const Account cash =
                waitForTask(e2e.db().select(accounts).where(accounts.code.equals(QStringLiteral("1110"))).getSingle());
            const QDateTime paidAt = localdays::startOf(e2e.test->clock().now()).addSecs(-back);
            waitForTask(ledger.payments().createPayment(supplier.id, paidLater, cash.id, cash.name, paidAt,
                                                        std::nullopt, true));
        }
        const auto agingOf = [&supplier](TestScope &device) {
            const AgingReportData aging =
                waitForTask(agingreport::get(device.scope().appDatabase(), AgingType::Payables, device.clock().now()));
            for (const AgingEntry &entry : aging.entries) {
                if (entry.contactName == supplier.name)
                    return QStringLiteral("%1/%2/%3/%4 = %5")
                        .arg(entry.current.text(), entry.days31to60.text(), entry.days61to90.text(),
                             entry.days90Plus.text(), entry.total.text());
            }
            return QString();
        };
        QCOMPARE(agingOf(*e2e.test), buckets);
        e2e.fullSync();
        QCOMPARE(e2e.syncFailure(), QString());
        QCOMPARE(agingOf(*e2e.test), buckets);

        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        QCOMPARE(agingOf(*second), buckets);
    }

    // An invoice the tenant would refuse is refused on the device first, with the message,
    // nothing written: a paid amount above the order's total, or above what the main cash
    // holds. Sent as it stands, the tenant refuses the first (422).
    void anInvoiceTheTenantWouldRefuseIsRefusedOnTheDevice()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const Contact supplier = e2e.supplier();
        const Product product = e2e.twoStocked().constFirst();
        const QString order = e2e.approvedOrder(supplier, product, 7.05);
        PurchaseOrderRepository &orders = e2e.scope().module<PurchaseModule>().purchaseOrders();
        waitForTask(e2e.scope().syncEngine().pushPending());
        const auto &accounts = e2e.db().accounts();
        const Account cash =
            waitForTask(e2e.db().select(accounts).where(accounts.code.equals(QStringLiteral("1110"))).getSingle());
        PurchaseInvoiceService &invoices = e2e.scope().module<PurchaseLedgerModule>().invoices();
        const auto fileState = [&e2e, &order] {
            const auto &vouchers = e2e.db().vouchers();
            return QStringList{
                QString::number(e2e.rows(vouchers).size()),
                QString::number(waitForTask(e2e.scope().syncQueueDao().getAll()).size()),
                waitForTask(e2e.scope().module<PurchaseModule>().purchaseOrders().getById(order))->status};
        };
        const QStringList before = fileState();
        const TaskOutcome<QString> aboveTotal = runTask(invoices.createFromPurchaseOrder(order, 14.11));
        QCOMPARE(aboveTotal.errorAs<PurchaseInvoiceException>()->message(),
                 QStringLiteral("Paid amount cannot be more than the invoice's total"));
        QCOMPARE(fileState(), before);
        waitForTask(e2e.db().run([id = cash.id](db::Connection &connection) {
            connection.execute(QStringLiteral("UPDATE accounts SET current_balance = 14.09 WHERE id = ?"),
                               db::sqlValues(id));
        }));
        const TaskOutcome<QString> aboveCash = runTask(invoices.createFromPurchaseOrder(order, 14.10));
        QVERIFY(aboveCash.errorAs<CashNegativeBalanceException>());
        QCOMPARE(fileState(), before);

        const std::optional<PurchaseOrder> stored = waitForTask(orders.getById(order));
        const std::optional<HttpError> refused =
            runTask(
                e2e.scope().tenantHttp()->post(
                    QStringLiteral("/purchase/invoice/store"),
                    Json{{"purchase_order_id", stored->serverId->toLongLong()},
                         {"supplier_id", supplier.serverId->toLongLong()},
                         {"items",
                          {{{"product_id", product.serverId->toLongLong()}, {"quantity", 2}, {"unit_price", 7.05}}}},
                         {"paid_amount", 14.11}}))
                .errorAs<HttpError>();
        QVERIFY(refused && refused->hasResponse());
        QCOMPARE(refused->response()->status, 422);
    }

    // A stock take made, counted and completed on the device reaches the tenant, which sets
    // the counted quantity; the next full sync brings that quantity back.
    void aCompletedStockTakeSetsTheShopsQuantity()
    {
        EndToEnd e2e(30);
        e2e.signIn();
        e2e.fullSync();
        const Product counted = e2e.rows(e2e.db().products()).first();
        const double found = counted.quantity + 5;
        StockTakeRepository &takes = e2e.scope().module<StockTakeModule>().repository();
        const QString takeId =
            waitForTask(takes.create(e2e.test->clock().now(), std::nullopt, QStringLiteral("ST-0001"),
                                     StockTakeRepository::productScope, counted.id));
        waitForTask(e2e.scope().syncEngine().pushPending());
        const QList<StockTakeItem> items = waitForTask(takes.getItems(takeId));
        QCOMPARE(items.size(), 1);
        waitForTask(takes.updateItemCount(items.first().id, found));
        waitForTask(e2e.scope().module<StockTakeModule>().writer().apply(takeId, stocktakekind::completeAction));
        e2e.test->clock().advanceSeconds(600);
        waitForTask(e2e.scope().syncEngine().pushPending());

        const auto held = e2e.store.items(QStringLiteral("stock_takes"));
        QCOMPARE(held.size(), 1);
        QVERIFY(held.begin()->second["status"] == "completed");
        QVERIFY(held.begin()->second["items"][0]["counted_quantity"] == found);
        const qint64 productServerId = counted.serverId->toLongLong();
        QVERIFY((*e2e.store.find(QStringLiteral("products"), productServerId))["quantity"] == found);
        e2e.fullSync();
        QCOMPARE(e2e.productWithServerId(productServerId).quantity, found);
    }

    // The program as scripts/run starts it: its own certificate, trusted through the
    // deployment settings, and its shop kept across a restart.
    void theProgramKeepsItsShopAcrossARestart()
    {
        QTemporaryDir data;
        TestScopeOptions options;
        std::optional<qint64> brandId;
        {
            const DemoTenantProcess tenant(data.path(), 5);
            QVERIFY(!tenant.domain().isEmpty());
            options.deployment = tenant.deployment();
            TestScope test(options);
            const LoginResult result = waitForTask(test.scope().module<AuthModule>().repository().login(
                DemoTenantFixture::email, DemoTenantFixture::password, tenant.domain()));
            QVERIFY2(result.isSuccess, qPrintable(result.message.value_or(QString())));
            const HttpResponse created = waitForTask(test.scope().tenantHttp()->post(
                QStringLiteral("/brand/store"), Json{{"local_id", "b-1"}, {"name", "Kept"}}));
            brandId = created.body.value("id", qint64(0));
        }
        const DemoTenantProcess restarted(data.path(), 5);
        QVERIFY(!restarted.domain().isEmpty());
        options.deployment = restarted.deployment();
        TestScope test(options);
        QVERIFY(waitForTask(test.scope().module<AuthModule>().repository().login(
                                DemoTenantFixture::email, DemoTenantFixture::password, restarted.domain()))
                    .isSuccess);
        const HttpResponse brands = waitForTask(test.scope().tenantHttp()->get(QStringLiteral("/brand/list")));
        const Json &list = brands.body["brands"];
        QVERIFY(std::any_of(list.begin(), list.end(), [&](const Json &brand) { return brand["id"] == *brandId; }));
        QVERIFY(waitForTask(test.scope().tenantHttp()->get(QStringLiteral("/product/list"))).body["total"] == 5);
    }

    // What one device types reaches a second device through the demo tenant program: a
    // customer's opening balance (kept on the first device through its own full sync too), a
    // currency's new rate and a new currency's Arabic name.
    void whatOneDeviceTypesTheNextSeesAfterItsFullSync()
    {
        QTemporaryDir data;
        const DemoTenantProcess tenant(data.path(), 5);
        QVERIFY(!tenant.domain().isEmpty());
        TestScopeOptions options;
        options.deployment = tenant.deployment();
        const auto nadia = [](TestScope &device) {
            AppDatabase &db = device.scope().appDatabase();
            return waitForTask(
                db.select(db.contacts()).where(db.contacts().name.equals(QStringLiteral("Nadia Farouk"))).getSingle());
        };
        const auto currency = [](TestScope &device, const char *code) {
            AppDatabase &db = device.scope().appDatabase();
            return waitForTask(db.select(db.currencies())
                                   .where(db.currencies().currencyCode.equals(QLatin1StringView(code)))
                                   .getSingle());
        };
        const QString lira = QStringLiteral("ليرة تركية");
        {
            TestScope first(options);
            signInAndSync(tenant, first);
            waitForTask(first.scope().module<ContactsModule>().repository().create(
                {.name = QStringLiteral("Nadia Farouk"), .isCustomer = true, .balance = 150}));
            CurrencyRepository &currencies = first.scope().module<CurrencyModule>().repository();
            waitForTask(currencies.add(QStringLiteral("try"), QStringLiteral("Turkish Lira"), lira,
                                       QStringLiteral("TL"), 0.12, 2));
            const auto usd = std::find_if(currencies.currencies().begin(), currencies.currencies().end(),
                                          [](const CurrencyItem &item) { return item.code == u"USD"; });
            QVERIFY(usd != currencies.currencies().end());
            QCOMPARE(usd->exchangeRate, 3.75);
            waitForTask(currencies.updateRate(usd->id, 3.76));
            first.timers().fireAtOnceUpTo(3s);
            waitForTask(first.scope().syncEngine().fullSync());
            QCOMPARE(nadia(first).balance, 150.0);
            QVERIFY(nadia(first).serverId.has_value());
            QCOMPARE(currency(first, "USD").exchangeRate, 3.76);
        }
        TestScope second(options);
        signInAndSync(tenant, second);
        QCOMPARE(nadia(second).balance, 150.0);
        QCOMPARE(currency(second, "USD").exchangeRate, 3.76);
        QCOMPARE(currency(second, "TRY").nameAr, lira);
        QCOMPARE(currency(second, "TRY").exchangeRate, 0.12);
        const QList<CurrencyItem> &listed = second.scope().module<CurrencyModule>().repository().currencies();
        QVERIFY(std::any_of(listed.begin(), listed.end(),
                            [&lira](const CurrencyItem &item) { return item.code == u"TRY" && item.nameAr == lira; }));
    }

    // Two devices of one shop against the demo tenant program: each sells, the first refunds
    // one of its sales and the second one of the first's. The selling device's profit and
    // loss holds its own sale once the change poll brought what the server booked; each sale
    // has one id, and so one number, on both; each device holds both refunds, with the unit
    // they give back in; and the day's figures (the dashboard's, the order list's, the daily
    // sales') are the same on both, a refund lowering the sales and counting as no order.
    void twoDevicesOfOneShopShowOneDay()
    {
        QTemporaryDir data;
        QTemporaryDir firstFiles;
        QTemporaryDir secondFiles;
        const DemoTenantProcess tenant(data.path(), 20);
        QVERIFY(!tenant.domain().isEmpty());
        const auto firstKeys = std::make_shared<InMemorySecureStore>();
        const auto secondKeys = std::make_shared<InMemorySecureStore>();
        // One device lives at a time. Its clock runs two minutes behind the program's, whose
        // clock moves on while the device's stands, so what the program changed is newer than
        // the device's last pull, as between two devices with synchronised clocks.
        const auto device = [&tenant](const QString &folder, std::shared_ptr<SecureStore> keys) {
            TestScopeOptions options;
            options.deployment = tenant.deployment();
            options.folder = folder;
            options.secureStore = std::move(keys);
            options.now = QDateTime::currentDateTimeUtc().addSecs(-120);
            return std::make_unique<TestScope>(options);
        };
        const auto revenue = [](TestScope &on) {
            const QDate today = on.clock().now().toLocalTime().date();
            return waitForTask(ledgerreports::profitLoss(on.scope().appDatabase(), {today, today})).totalRevenue;
        };
        const auto sell = [](TestScope &on, int index) {
            AppDatabase &db = on.scope().appDatabase();
            // Taxed goods: a refund gives back their tax too.
            const Product product = waitForTask(
                db.select(db.products())
                    .where(db.products().quantity.isBiggerOrEqual(3.0) && db.products().tax.isBiggerThan(0.0))
                    .limit(3)
                    .get())[index];
            CartNotifier &cart = on.scope().module<PosModule>().cart();
            cart.addProduct(product);
            cart.addProduct(product);
            const PlacedOrder placed = waitForTask(on.scope().module<OrdersModule>().orderService().placeOrder(
                newOrderOf(cart.state(), on.scope().module<PosModule>().checkout().choices())));
            cart.clear();
            return placed;
        };
        // One piece of the sale's first line back.
        const auto refundOne = [](TestScope &on, const QString &saleId) {
            AppDatabase &db = on.scope().appDatabase();
            const OrderItem line =
                waitForTask(db.select(db.orderItems()).where(db.orderItems().orderId.equals(saleId)).get()).first();
            return waitForTask(on.scope().module<OrdersModule>().refundRepository().processRefund(
                saleId, {{line.productId, line.productName, 1, line.price, line.tax / line.quantity}},
                RefundReason::defective, std::nullopt));
        };
        // The change poll's first round.
        const auto poll = [](TestScope &on) {
            const std::optional<QDateTime> before = on.scope().syncState().state().lastSyncAt;
            on.timers().fireAtOnceUpTo(3s);
            on.scope().syncEngine().startPeriodicSync(30);
            on.timers().advance(30s);
            const auto ended = [&on, &before] {
                const std::optional<QDateTime> at = on.scope().syncState().state().lastSyncAt;
                return at && at != before;
            };
            QTRY_VERIFY_WITH_TIMEOUT(ended(), 120000);
        };
        const auto figures = [](TestScope &on) {
            AppDatabase &db = on.scope().appDatabase();
            const QDateTime now = on.clock().now();
            const DashboardStats dashboard = waitForTask(
                db.run([now](db::Connection &connection) { return DashboardRepository::statsAt(connection, now); }));
            const TodayOrderStats list =
                waitForTask(on.scope().module<OrdersModule>().orderRepository().getTodayStats());
            const QDate today = now.toLocalTime().date();
            const DailySalesData daily = waitForTask(dailysales::get(db, {.from = today, .to = today}));
            return QStringList{QString::number(dashboard.todayOrders), dashboard.todaySales.text(),
                               QString::number(list.orderCount),       Money::fromDouble(list.totalRevenue).text(),
                               QString::number(daily.totalOrders),     daily.totalSales.text()};
        };
        const auto todaySales = [](TestScope &on) {
            const QDateTime now = on.clock().now();
            return waitForTask(on.scope().appDatabase().run([now](db::Connection &connection) {
                       return DashboardRepository::statsAt(connection, now);
                   }))
                .todaySales;
        };
        const auto rowsOf = [](TestScope &on, const auto &table) {
            return waitForTask(on.scope().appDatabase().select(table).get());
        };

        QString firstSale;
        QString firstRefund;
        Money firstRevenue;
        {
            const std::unique_ptr<TestScope> first = device(firstFiles.path(), firstKeys);
            signInAndSync(tenant, *first);
            const Money before = revenue(*first);
            const PlacedOrder sold = sell(*first, 0);
            QVERIFY(sold.synced);
            firstSale = sold.orderId;
            firstRefund = refundOne(*first, firstSale);
            waitForTask(first->scope().syncEngine().pushPending());
            QCOMPARE(revenue(*first), before);
            poll(*first);
            QVERIFY(revenue(*first) > before);
            firstRevenue = revenue(*first);
        }
        QStringList secondFigures;
        QString secondSale;
        QString secondRefund;
        {
            const std::unique_ptr<TestScope> second = device(secondFiles.path(), secondKeys);
            signInAndSync(tenant, *second);
            QCOMPARE(revenue(*second), firstRevenue);
            const auto &orders = second->scope().appDatabase().orders();
            const QList<Order> held = rowsOf(*second, orders);
            const auto byId = [&held](const QString &id) {
                return std::find_if(held.begin(), held.end(), [&id](const Order &order) { return order.id == id; });
            };
            QVERIFY(byId(firstSale) != held.end());
            QVERIFY(byId(firstRefund) != held.end());
            QCOMPARE(byId(firstRefund)->customerId, RefundRepository::refundLink(firstSale));
            for (const OrderItem &line : rowsOf(*second, second->scope().appDatabase().orderItems())) {
                if (line.orderId == firstRefund) {
                    QCOMPARE(line.quantity, -1.0);
                    QCOMPARE(line.unitQuantity, std::optional(-1.0));
                }
            }
            const PlacedOrder sold = sell(*second, 1);
            QVERIFY(sold.synced);
            secondSale = sold.orderId;
            const QStringList beforeRefund = figures(*second);
            const Money salesBefore = todaySales(*second);
            secondRefund = refundOne(*second, firstSale);
            waitForTask(second->scope().syncEngine().pushPending());
            secondFigures = figures(*second);
            // It paid out a piece with its tax, and the day's sales fell by that.
            AppDatabase &db = second->scope().appDatabase();
            const OrderItem given =
                waitForTask(db.select(db.orderItems()).where(db.orderItems().orderId.equals(firstSale)).get()).first();
            const Order refundRow = waitForTask(db.select(orders).where(orders.id.equals(secondRefund)).getSingle());
            const Money paid = -Money::fromDouble(refundRow.orderAmount);
            const Money tax = -Money::fromDouble(refundRow.totalTax);
            QVERIFY(tax.isPositive());
            QCOMPARE(paid - tax, money::times(given.price, 1));
            QCOMPARE(salesBefore - todaySales(*second), paid);
            // The refund lowered every sales figure and left every count as it was.
            for (int i = 0; i < 6; i += 2) {
                QCOMPARE(secondFigures.at(i), beforeRefund.at(i));
                QVERIFY(secondFigures.at(i + 1) != beforeRefund.at(i + 1));
            }
        }
        const std::unique_ptr<TestScope> first = device(firstFiles.path(), firstKeys);
        poll(*first);
        const auto holds = [&](const QString &id) {
            const QList<Order> held = rowsOf(*first, first->scope().appDatabase().orders());
            return std::any_of(held.cbegin(), held.cend(), [&id](const Order &order) { return order.id == id; });
        };
        QVERIFY(holds(secondRefund));
        QVERIFY(holds(secondSale));
        QCOMPARE(figures(*first), secondFigures);
    }

    // Requests made to hang, exhaust or crash the program: each is answered at once (a hang
    // fails the wait), and the program answers the next request.
    void hostileRequestsAreRefusedAndTheProgramGoesOn_data()
    {
        const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
        const QByteArray shallowEnough = QByteArray(20'000, '[') + QByteArray(20'000, ']');
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        const QByteArray largest = "9223372036854775807";
        QTest::newRow("largest page values")
            << QByteArray("GET") << "/api/v1/product/list?limit=" + largest + "&offset=" + largest << QByteArray()
            << true << 200;
        QTest::newRow("page values past any number")
            << QByteArray("GET")
            << QByteArray("/api/v1/product/list?limit=1" + QByteArray(30, '0') + "&offset=9" + QByteArray(30, '9'))
            << QByteArray() << true << 200;
        QTest::newRow("100,000 levels without a token")
            << QByteArray("POST") << QByteArray("/api/central/check-subdomain") << deep << false << 401;
        QTest::newRow("100,000 levels signed in")
            << QByteArray("POST") << QByteArray("/api/v1/product/store") << deep << true << 400;
        QTest::newRow("20,000 levels without a token")
            << QByteArray("POST") << QByteArray("/api/central/check-subdomain") << shallowEnough << false << 400;
        QTest::newRow("a body over the size limit") << QByteArray("POST") << QByteArray("/api/v1/product/store")
                                                    << QByteArray(11 * 1024 * 1024, ' ') << true << 413;
    }

    void hostileRequestsAreRefusedAndTheProgramGoesOn()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        if (!m_hostileTarget) {
            m_hostileTarget = std::make_unique<DemoTenantProcess>(m_hostileData.path(), 5);
            QVERIFY(!m_hostileTarget->domain().isEmpty());
        }
        KeepAliveConnection connection(m_hostileTarget->domain(), m_hostileTarget->caFile());
        const QByteArray token = signIn(connection);
        QVERIFY(!token.isEmpty());
        if (signedIn)
            connection.setToken(token);
        const KeepAliveConnection::Answer answer = connection.ask(method, path, body);
        QCOMPARE(answer.status, status);

        KeepAliveConnection after(m_hostileTarget->domain(), m_hostileTarget->caFile());
        after.setToken(token);
        const KeepAliveConnection::Answer list = after.ask("GET", "/api/v1/product/list?limit=2&offset=1");
        QCOMPARE(list.status, 200);
        QVERIFY(Json::parse(list.body.begin(), list.body.end())["total"] == 5);
    }

    // Two devices invoicing one order at the same moment, ten orders over: the program takes
    // one invoice of each and refuses the other, so what was paid with it is kept once.
    void anOrderIsInvoicedOnceUnderRaces()
    {
        QTemporaryDir data;
        const DemoTenantProcess tenant(data.path(), 5);
        QVERIFY(!tenant.domain().isEmpty());
        KeepAliveConnection first(tenant.domain(), tenant.caFile());
        KeepAliveConnection second(tenant.domain(), tenant.caFile());
        const QByteArray token = signIn(first);
        QVERIFY(!token.isEmpty());
        first.setToken(token);
        second.setToken(token);
        const auto json = [](const KeepAliveConnection::Answer &answer) {
            return Json::parse(answer.body.begin(), answer.body.end(), nullptr, false);
        };
        const Json product = json(first.ask("GET", "/api/v1/product/list?limit=1&offset=1"))["products"][0]["id"];
        const Json supplier = json(first.ask("GET", "/api/v1/contacts"))["contacts"][0]["id"];
        const Json items = Json::array({{{"product_id", product}, {"quantity", 2}, {"unit_price", 7.05}}});
        QList<int> taken;
        for (int round = 0; round < 10; ++round) {
            const Json order = json(
                first.ask("POST", "/api/v1/purchase/order/store",
                          QByteArray::fromStdString(Json{{"supplier_id", supplier}, {"items", items}}.dump())))["id"];
            QVERIFY(order.is_number_integer());
            first.ask("POST", "/api/v1/purchase/order/approve", QByteArray::fromStdString(Json{{"id", order}}.dump()));
            const QByteArray invoice = QByteArray::fromStdString(
                Json{{"purchase_order_id", order}, {"supplier_id", supplier}, {"items", items}, {"paid_amount", 14.1}}
                    .dump());
            int created = 0;
            int answered = 0;
            for (KeepAliveConnection *device : {&first, &second}) {
                device->send(
                    "POST", "/api/v1/purchase/invoice/store", invoice,
                    [&](const KeepAliveConnection::Answer &answer) {
                        ++answered;
                        created += answer.status == 201 ? 1 : 0;
                    },
                    QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
            }
            QTRY_COMPARE(answered, 2);
            taken.append(created);
        }
        QCOMPARE(taken, QList<int>(10, 1));
    }

    // A stream of writes while the program is killed (SIGKILL) and started again, several
    // times at random moments: every answered creation is in the shop file afterwards, under
    // the id it was answered with, and no id was handed out twice.
    void everyAnsweredWriteOutlivesKills()
    {
        QTemporaryDir data;
        AnsweredWrites answered;
        auto tenant = std::make_unique<DemoTenantProcess>(data.path(), 5);
        constexpr int rounds = 5;
        for (int round = 0; round < rounds; ++round) {
            QVERIFY(!tenant->domain().isEmpty());
            KeepAliveConnection signInConnection(tenant->domain(), tenant->caFile());
            const QByteArray token = signIn(signInConnection);
            QVERIFY(!token.isEmpty());
            WriteStream stream(*tenant, token, round, answered);
            QTest::qWait(int(QRandomGenerator::global()->bounded(150, 600)));
            if (round == rounds - 1) {
                stream.stop();
                QTest::qWait(100);
                break; // the last round ends with SIGTERM, as a user stops the program
            }
            tenant->kill();
            stream.stop();
            QTest::qWait(50); // the connections learn that their requests went unanswered
            tenant = std::make_unique<DemoTenantProcess>(data.path(), DemoTenantProcess::keepShop);
        }
        tenant.reset();

        QCOMPARE(answered.handedOutTwice, QList<qint64>());
        QVERIFY(answered.ids.size() > 20);
        TenantStore shop;
        QVERIFY(shop.loadFile(data.filePath(QStringLiteral("shop.json"))));
        // Creations cut off before their answer may be kept too.
        QVERIFY(shop.count(QStringLiteral("products")) >= qsizetype(5 + answered.ids.size()));
        for (const auto &[id, localId] : answered.ids) {
            const Json *product = shop.find(QStringLiteral("products"), id);
            QVERIFY2(product, qPrintable(QStringLiteral("answered id %1 is not in the shop file").arg(id)));
            QCOMPARE(QByteArray::fromStdString(product->value("local_id", "")), localId);
        }
    }

    // A second device's full sync after the day's sales, a refund and a payment made on the
    // first pulls the balances those documents booked: the cash holds what came in less what
    // went out, the revenue and the tax what was sold less what was refunded.
    void aSecondDevicePullsTheBooksOfTheDay()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        for (const Product &product : e2e.twoStocked())
            QVERIFY(e2e.sellTwo(product).synced);
        Money sold;
        Money tax;
        for (const Order &order : e2e.rows(e2e.db().orders())) {
            sold += Money::fromDouble(order.orderAmount);
            tax += Money::fromDouble(order.totalTax);
        }
        // One of the first product back, as the device sends a refund.
        const OrderItem line = e2e.rows(e2e.db().orderItems()).first();
        const QList<Order> orders = e2e.rows(e2e.db().orders());
        const auto sale = std::find_if(orders.begin(), orders.end(),
                                       [&line](const Order &order) { return order.id == line.orderId; });
        QVERIFY(sale != orders.end() && sale->serverId);
        const Money refundNet = Money::fromDouble(line.price);
        const Money refundTax = Money::fromDouble(line.tax / line.quantity);
        const HttpResponse refunded = waitForTask(
            e2e.scope().tenantHttp()->post(QStringLiteral("/order/refund"),
                                           Json{{"original_order_id", sale->serverId->toStdString()},
                                                {"refund_order_id", "r-1"},
                                                {"reason", "defective"},
                                                {"note", nullptr},
                                                {"items",
                                                 {{{"product_id", e2e.product(line.productId)->serverId->toStdString()},
                                                   {"product_name", line.productName.toStdString()},
                                                   {"quantity", 1},
                                                   {"price", line.price},
                                                   {"tax", line.tax / line.quantity}}}}}));
        QCOMPARE(refunded.status, 201);
        // A payment of rent out of the main cash, approved at once.
        const auto account = [&e2e](const QString &code) {
            const auto &table = e2e.db().accounts();
            return waitForTask(e2e.db().select(table).where(table.code.equals(code)).getSingle());
        };
        const Account cash = account(QStringLiteral("1110"));
        const Account rent = account(QStringLiteral("5300"));
        const Money paid = Money::fromCents(75'25);
        bookQuickly(e2e.scope(), QStringLiteral("PV"), paid.toDouble(), cash, rent, e2e.test->clock().now());
        waitForTask(e2e.scope().syncEngine().pushPending());

        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        AppDatabase &db = second->scope().appDatabase();
        const auto pulled = [&db](const char *code) {
            const auto &table = db.accounts();
            const Account row =
                waitForTask(db.select(table).where(table.code.equals(QLatin1StringView(code))).getSingle());
            return Money::fromDouble(row.currentBalance);
        };
        const auto opened = [&e2e](const char *code) {
            for (const auto &[id, held] : e2e.store.items(QStringLiteral("accounts"))) {
                if (held.value("code", "") == code)
                    return Money::fromDouble(held.value("opening_balance", 0.0));
            }
            return Money();
        };
        QCOMPARE(pulled("1110"), opened("1110") + sold - refundNet - refundTax - paid);
        QCOMPARE(pulled("4100"), sold - tax - refundNet);
        QCOMPARE(pulled("2200"), tax - refundTax);
        QCOMPARE(pulled("5300"), paid);
    }

    // A till's shift of sales in cash and by card, cash refunds and cash in and out in a
    // seeded random order: the expected cash is the plain sum of the cash, and once the queue
    // is sent the tenant's main cash moved by exactly that cash and the count's difference
    // (a voucher booked twice would move it twice).
    void aShiftsCashIsTheTenantsCash()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        const auto cashOn = [&e2e] {
            const auto &table = e2e.db().accounts();
            return Money::fromDouble(
                waitForTask(e2e.db().select(table).where(table.code.equals(u"1110"_qs)).getSingle()).currentBalance);
        };
        const auto accountId = [&e2e](const QString &code) {
            const auto &table = e2e.db().accounts();
            return waitForTask(e2e.db().select(table).where(table.code.equals(code)).getSingle()).id;
        };
        const Money before = cashOn();
        ShiftRepository &shifts = e2e.scope().module<ShiftModule>().repository();
        QRandomGenerator random(1217);
        const Money opening = Money::fromCents(random.bounded(0, 30000));
        waitForTask(shifts.open(opening, u"Omar"_qs, {}));
        Money plain = opening;
        QList<PlacedOrder> cashSales;
        for (int i = 0; i < 12; ++i) {
            const int step = random.bounded(0, 4);
            if (step == 0 || (step == 1 && cashSales.isEmpty())) {
                const bool cash = random.bounded(0, 2) == 0;
                CartNotifier &cart = e2e.scope().module<PosModule>().cart();
                cart.addProduct(e2e.twoStocked().constFirst());
                const PlacedOrder placed = waitForTask(e2e.scope().module<OrdersModule>().orderService().placeOrder(
                    newOrderOf(cart.state(), {.paymentMethod = cash ? PaymentMethod::Cash : PaymentMethod::Card})));
                cart.clear();
                if (cash) {
                    cashSales.append(placed);
                    plain += Money::fromDouble(
                        waitForTask(e2e.scope().module<OrdersModule>().orderRepository().getById(placed.orderId))
                            ->orderAmount);
                }
            } else if (step == 1) {
                const QString sale = cashSales.takeAt(random.bounded(0, int(cashSales.size()))).orderId;
                const auto &items = e2e.db().orderItems();
                const OrderItem line =
                    waitForTask(e2e.db().select(items).where(items.orderId.equals(sale)).get()).constFirst();
                RefundRepository &refunds = e2e.scope().module<OrdersModule>().refundRepository();
                const QString refund = waitForTask(refunds.processRefund(
                    sale, {{line.productId, line.productName, line.quantity, line.price, line.tax / line.quantity}},
                    RefundReason::defective, std::nullopt));
                // Paid back: the refund's amount, its tax in it.
                const Order row = *waitForTask(e2e.scope().module<OrdersModule>().orderRepository().getById(refund));
                plain += Money::fromDouble(row.orderAmount);
            } else {
                const bool in = step == 2;
                const Money amount = Money::fromCents(random.bounded(1, 5000));
                if (!in && amount > plain)
                    continue;
                waitForTask(shifts.moveCash({.cashIn = in,
                                             .amount = amount,
                                             .reason = in ? u"Change"_qs : u"Cleaning"_qs,
                                             .accountId = accountId(in ? u"1130"_qs : u"5300"_qs)}));
                plain += in ? amount : -amount;
            }
        }
        const std::optional<Shift> open = waitForTask(shifts.openShift());
        QVERIFY(open);
        QCOMPARE(waitForTask(shifts.report(open->id)).expected, plain);
        const Money counted = plain + Money::fromCents(random.bounded(-500, 500));
        const ShiftReport closed = waitForTask(shifts.close(counted, {}));
        QCOMPARE(*closed.difference(), counted - plain);

        waitForTask(e2e.scope().syncEngine().pushPending());
        e2e.fullSync();
        QCOMPARE(cashOn() - before, counted - opening);
    }

    // A new shop's books balance on the first screen of every device and are the tenant's:
    // each account's trial balance line is its balance on the tenant (its opening balance
    // with its vouchers), before and after a payment from the bank, on the device that paid
    // and on a second one.
    void aNewShopsBooksBalanceAndAreTheTenants()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        QCOMPARE(booksApart(e2e.db(), e2e.store), QString());
        const auto account = [&e2e](const QString &code) {
            const auto &table = e2e.db().accounts();
            return waitForTask(e2e.db().select(table).where(table.code.equals(code)).getSingle());
        };
        bookQuickly(e2e.scope(), QStringLiteral("PV"), 135, account(QStringLiteral("1130")),
                    account(QStringLiteral("5300")), e2e.test->clock().now());
        waitForTask(e2e.scope().syncEngine().pushPending());
        QCOMPARE(booksApart(e2e.db(), e2e.store), QString());
        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        QCOMPARE(booksApart(second->scope().appDatabase(), e2e.store), QString());
    }

    // A new shop as the demo tenant program makes it (its open documents, and three weeks of
    // sales, returns and purchase orders behind it): after the first full sync the device's books
    // are the tenant's, what the shop owes its suppliers stands on the credit side and what its
    // customers owe it in its receivable.
    void aNewDemoShopsPayablesStandOnTheCreditSide()
    {
        EndToEnd e2e;
        DemoShop::addOpenDocuments(e2e.store);
        e2e.api.addPastDocuments(e2e.test->clock().now());
        e2e.signIn();
        e2e.fullSync();
        QCOMPARE(booksApart(e2e.db(), e2e.store), QString());
        const TrialBalanceData trial = waitForTask(ledgerreports::trialBalance(e2e.db(), {}));
        // The liabilities (codes 2...) hold credits or nothing.
        QStringList onTheDebitSide;
        for (const TrialBalanceEntry &entry : trial.entries) {
            if (entry.accountCode.startsWith(u'2') && !entry.debit.isZero())
                onTheDebitSide << QStringLiteral("%1 %2 debit").arg(entry.accountCode, entry.debit.text());
        }
        QCOMPARE(onTheDebitSide.join(QStringLiteral("; ")), QString());
        // What the customers owe the shop (their balances above 0) is its receivable.
        Money owing;
        for (const auto &[id, contact] : e2e.store.items(QStringLiteral("contacts"))) {
            const Money balance = Money::fromDouble(contact.value("balance", 0.0));
            if (contact.value("is_customer", false) && !balance.isNegative())
                owing += balance;
        }
        QVERIFY(!owing.isZero());
        const auto receivable = std::find_if(trial.entries.begin(), trial.entries.end(), [](const auto &entry) {
            return entry.accountCode == QLatin1String("1140");
        });
        QVERIFY(receivable != trial.entries.end());
        QCOMPARE(receivable->debit - receivable->credit, owing);
    }

    // Two devices of one shop: the sales, the voucher and the payroll made on the first are on
    // the second after its full sync, the voucher under the server's number on both; a
    // customer's balance is one figure in the contact list, the contact detail and on the
    // tenant, before and after a receipt the second device books.
    void aSecondDeviceHasWhatTheFirstMade()
    {
        EndToEnd e2e;
        e2e.signIn();
        e2e.fullSync();
        for (const Product &product : e2e.twoStocked())
            QVERIFY(e2e.sellTwo(product).synced);
        const auto accountOn = [](AppDatabase &db, const char *code) {
            const auto &table = db.accounts();
            return waitForTask(db.select(table).where(table.code.equals(QLatin1StringView(code))).getSingle());
        };
        const Account cash = accountOn(e2e.db(), "1110");
        const Account rent = accountOn(e2e.db(), "5300");
        const QString paymentId =
            bookQuickly(e2e.scope(), QStringLiteral("PV"), 75.25, cash, rent, e2e.test->clock().now());
        const QDate lastMonth = e2e.test->clock().now().date().addMonths(-1);
        const QString payrollId = waitForTask(
            e2e.scope().module<HrModule>().payrollRepository().generatePayroll(lastMonth.month(), lastMonth.year()));
        e2e.fullSync();

        const auto &vouchers = e2e.db().vouchers();
        const Voucher payment = waitForTask(e2e.db().select(vouchers).where(vouchers.id.equals(paymentId)).getSingle());
        QVERIFY(payment.serverId && payment.synced);
        const std::string serverNumber =
            e2e.store.find(QStringLiteral("vouchers"), payment.serverId->toLongLong())->value("voucher_number", "");
        QCOMPARE(payment.voucherNumber, QString::fromStdString(serverNumber));
        QCOMPARE(waitForTask(e2e.db().select(vouchers).where(vouchers.serverId.equals(*payment.serverId)).get()).size(),
                 1);
        QStringList sales;
        for (const Order &order : e2e.rows(e2e.db().orders()))
            sales.append(order.serverId.value_or(QString()));
        sales.sort();
        QCOMPARE(sales.size(), 2);
        const auto &payrolls = e2e.db().payrolls();
        const Payroll payroll = waitForTask(e2e.db().select(payrolls).where(payrolls.id.equals(payrollId)).getSingle());
        QVERIFY(payroll.serverId);
        const qsizetype payrollLines = e2e.rows(e2e.db().payrollItems()).size();
        QVERIFY(payrollLines > 0);

        const QDateTime now = e2e.test->clock().now();
        const std::unique_ptr<TestScope> second = e2e.secondDevice();
        QVERIFY(second);
        AppDatabase &db = second->scope().appDatabase();
        const auto all = [&db](const auto &table) { return waitForTask(db.select(table).get()); };

        // The voucher with its two lines on the second device's accounts.
        const QList<Voucher> pulled =
            waitForTask(db.select(db.vouchers()).where(db.vouchers().serverId.equals(*payment.serverId)).get());
        QCOMPARE(pulled.size(), 1);
        QCOMPARE(pulled[0].voucherNumber, payment.voucherNumber);
        QCOMPARE(pulled[0].status, QStringLiteral("approved"));
        QCOMPARE(pulled[0].totalAmount, 75.25);
        QStringList lines;
        for (const VoucherItem &line : all(db.voucherItems())) {
            if (line.voucherId == pulled[0].id)
                lines.append(QStringLiteral("%1 %2 %3").arg(line.accountId).arg(line.debit).arg(line.credit));
        }
        lines.sort();
        QStringList expected{QStringLiteral("%1 0 75.25").arg(accountOn(db, "1110").id),
                             QStringLiteral("%1 75.25 0").arg(accountOn(db, "5300").id)};
        expected.sort();
        QCOMPARE(lines, expected);
        // The sales.
        QStringList pulledSales;
        for (const Order &order : all(db.orders()))
            pulledSales.append(order.serverId.value_or(QString()));
        pulledSales.sort();
        QCOMPARE(pulledSales, sales);
        // The payroll with a line for each employee of the first device's.
        const QList<Payroll> pulledPayrolls =
            waitForTask(db.select(db.payrolls()).where(db.payrolls().serverId.equals(*payroll.serverId)).get());
        QCOMPARE(pulledPayrolls.size(), 1);
        QCOMPARE(pulledPayrolls[0].month, lastMonth.month());
        QCOMPARE(pulledPayrolls[0].totalAmount, payroll.totalAmount);
        const QList<PayrollItem> pulledLines = all(db.payrollItems());
        QCOMPARE(pulledLines.size(), payrollLines);
        for (const PayrollItem &line : pulledLines) {
            const auto employee =
                waitForTask(db.select(db.contacts()).where(db.contacts().id.equals(line.contactId)).getSingle());
            QVERIFY(employee.isEmployee);
        }

        // Sara's balance: the list's figure, the detail's and the tenant's.
        qint64 saraOnServer = 0;
        for (const auto &[id, held] : e2e.store.items(QStringLiteral("contacts"))) {
            if (held.value("name_en", "") == "Sara Al-Amin")
                saraOnServer = id;
        }
        const Contact sara = waitForTask(
            db.select(db.contacts()).where(db.contacts().serverId.equals(QString::number(saraOnServer))).getSingle());
        ContactStatementRepository &statements = second->scope().module<ContactsModule>().statements();
        const auto figures = [&] {
            const Contact listed =
                waitForTask(db.select(db.contacts()).where(db.contacts().id.equals(sara.id)).getSingle());
            const double detail = waitForTask(statements.balance(sara.id)).balance.toDouble();
            const double tenant = e2e.store.find(QStringLiteral("contacts"), saraOnServer)->value("balance", 0.0);
            return QList<double>{listed.balance, detail, tenant};
        };
        QCOMPARE(figures(), (QList<double>{90, 90, 90}));
        const Account here = accountOn(db, "1110");
        const Account receivable = accountOn(db, "1140");
        bookQuickly(second->scope(), QStringLiteral("RV"), 40, here, receivable, now, sara.id);
        QCOMPARE(figures().constFirst(), 50.0);
        waitForTask(second->scope().syncEngine().pushPending());
        QCOMPARE(figures(), (QList<double>{50, 50, 50}));
        second->timers().fireAtOnceUpTo(3s);
        waitForTask(second->scope().syncEngine().fullSync());
        QCOMPARE(figures(), (QList<double>{50, 50, 50}));
    }

    // The demo tenant program gives back no more than a sale sold, however the refunds come:
    // of a sale of 2, refunds of 5, 2, 1 and 1 take the 2 alone; two devices refunding one
    // sale of 2 at the same moment, ten times over, get one refund each time and one refusal
    // (422 with a message), the stock and the cash moved once.
    void refundsNeverGiveBackMoreThanWasSold()
    {
        QTemporaryDir data;
        DemoTenantProcess tenant(data.path(), 20);
        QVERIFY(!tenant.domain().isEmpty());
        const std::unique_ptr<TenantStore> opened = shopOnDisk(data.path());
        const qint64 cash = accountWithRole(*opened, "main_cash");
        qint64 product = 0;
        for (const auto &[id, held] : opened->items(QStringLiteral("products"))) {
            if (!product && held.value("quantity", 0.0) >= 30)
                product = id;
        }
        QVERIFY(product);
        const double stock = opened->find(QStringLiteral("products"), product)->value("quantity", 0.0);
        KeepAliveConnection first(tenant.domain(), tenant.caFile());
        KeepAliveConnection second(tenant.domain(), tenant.caFile());
        const QByteArray token = signIn(first);
        first.setToken(token);
        second.setToken(token);
        const auto sellTwo = [&first, product] {
            const KeepAliveConnection::Answer sold =
                first.ask("POST", "/api/v1/pos/place/order",
                          jsonText({{"type", 0},
                                    {"cart", {{{"id", std::to_string(product)}, {"quantity", 2}, {"price", 1.5}}}}}));
            return Json::parse(sold.body.begin(), sold.body.end(), nullptr, false).value("order_id", Json());
        };
        int refundCount = 0;
        const auto refundBody = [product, &refundCount](const Json &sale, double quantity) {
            return jsonText(
                {{"original_order_id", sale},
                 {"refund_order_id", "refund-" + std::to_string(++refundCount)},
                 {"items", {{{"product_id", product}, {"quantity", quantity}, {"price", 1.5}, {"tax", 0}}}}});
        };

        const Json sale = sellTwo();
        QVERIFY(sale.is_number_integer());
        QList<int> statuses;
        for (double quantity : {5.0, 2.0, 1.0, 1.0}) {
            const KeepAliveConnection::Answer answer =
                first.ask("POST", "/api/v1/order/refund", refundBody(sale, quantity));
            statuses.append(answer.status);
            if (answer.status == 422)
                QVERIFY(!Json::parse(answer.body.begin(), answer.body.end()).value("message", "").empty());
        }
        QCOMPARE(statuses, (QList<int>{422, 201, 422, 422}));

        constexpr int races = 10;
        for (int race = 0; race < races; ++race) {
            const Json raced = sellTwo();
            QVERIFY(raced.is_number_integer());
            QList<int> answered;
            QEventLoop both;
            const auto done = [&answered, &both](const KeepAliveConnection::Answer &answer) {
                answered.append(answer.status);
                if (answered.size() == 2)
                    both.quit();
            };
            first.send("POST", "/api/v1/order/refund", refundBody(raced, 2), done);
            second.send("POST", "/api/v1/order/refund", refundBody(raced, 2), done);
            both.exec();
            std::sort(answered.begin(), answered.end());
            QCOMPARE(answered, (QList<int>{201, 422}));
        }
        const std::unique_ptr<TenantStore> shop = shopOnDisk(data.path());
        // Every sale's 2 came back once: the stock is as it opened, the cash too.
        QCOMPARE(shop->find(QStringLiteral("products"), product)->value("quantity", 0.0), stock);
        QCOMPARE(balanceOf(*shop, cash), balanceOf(*opened, cash));
        QCOMPARE(shop->count(QStringLiteral("refunds")), opened->count(QStringLiteral("refunds")) + 1 + races);
    }

    // A sales return approved on two devices. The first approves it offline and is told it
    // was approved; the second approves it on the tenant meanwhile. The first device's approval
    // waits through a sign-out and a new sign-in, then the tenant refuses it: the return says so
    // with the tenant's message on its detail and in its list, and the sync status counts it;
    // sent again at once, it is refused again.
    void aReturnApprovedOnTwoDevicesShowsTheRefusal()
    {
        QTemporaryDir firstDevice;
        EndToEnd e2e(30);
        const QDateTime start = e2e.test->clock().now();
        e2e.options.folder = firstDevice.path();
        e2e.reopen();
        e2e.test->clock().set(start);
        e2e.api.addPastReturns(start); // a draft sales return among them
        e2e.signIn();
        e2e.fullSync();
        const auto &returns = e2e.db().salesReturns();
        const SalesReturn draft =
            waitForTask(e2e.db().select(returns).where(returns.status.equals(QStringLiteral("draft"))).getSingle());
        QVERIFY(draft.serverId);
        e2e.test->connectivity().report({ConnectionKind::none});
        waitForTask(e2e.scope().module<ReturnsModule>().repository().approveSalesReturn(draft.id));
        QCOMPARE(e2e.store.find(QStringLiteral("sales_returns"), draft.serverId->toLongLong())->value("status", ""),
                 "draft");

        {
            const std::unique_ptr<TestScope> second = e2e.secondDevice();
            QVERIFY(second);
            AppDatabase &db = second->scope().appDatabase();
            const auto &theirs = db.salesReturns();
            const SalesReturn same =
                waitForTask(db.select(theirs).where(theirs.serverId.equals(*draft.serverId)).getSingle());
            waitForTask(second->scope().module<ReturnsModule>().repository().approveSalesReturn(same.id));
        }
        QCOMPARE(e2e.store.find(QStringLiteral("sales_returns"), draft.serverId->toLongLong())->value("status", ""),
                 "approved");

        // The first device again, signed out, with its approval still queued.
        e2e.reopen();
        e2e.test->clock().set(start);
        QCOMPARE(waitForTask(e2e.scope().syncQueueDao().countUnsent()), 1);
        e2e.signIn();
        e2e.fullSync();
        const QString refusal = QStringLiteral("Only draft sales returns can be approved");
        const QList<SyncQueueData> queued = waitForTask(e2e.scope().syncQueueDao().getFailed());
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued[0].entityId, draft.id);
        QVERIFY(queued[0].retryCount >= SyncQueueDao::maxRetryCount);

        DocumentDetail detail(nullptr, &e2e.scope());
        detail.setKindName(QStringLiteral("sales_return"));
        detail.setDocumentId(draft.id);
        QTRY_VERIFY(detail.found());
        QCOMPARE(detail.refusal(), refusal);
        DocumentListModel list(nullptr, &e2e.scope());
        list.setKindName(QStringLiteral("sales_return"));
        QTRY_VERIFY(list.rowCount() > 0);
        QStringList refusals;
        for (int i = 0; i < list.rowCount(); ++i) {
            const QModelIndex index = list.index(i);
            if (list.data(index, DocumentListModel::DocumentIdRole).toString() == draft.id)
                refusals.append(list.data(index, DocumentListModel::RefusalRole).toString());
            else
                QCOMPARE(list.data(index, DocumentListModel::RefusalRole).toString(), QString());
        }
        QCOMPARE(refusals, QStringList{refusal});
        MainShellState shell(e2e.scope(), nullptr);
        QTRY_COMPARE(shell.refusedCount(), 1);

        // Where the user looks: the return's detail and its list.
        RootWindow ui;
        ui.open(e2e.scope(), QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/returns/sales/") + draft.id,
                QStringLiteral("salesReturnDetailScreen"));
        QTRY_VERIFY(ui.shown(QStringLiteral("documentRefusal")));
        QCOMPARE(ui.item(QStringLiteral("documentRefusal"))->property("text").toString(),
                 QStringLiteral("Refused by the server: ") + refusal);
        QVERIFY(ui.shown(QStringLiteral("documentSendAgain")));
        QVERIFY(e2e.scope().router().go(QStringLiteral("/returns/sales")));
        QTRY_VERIFY(ui.shown(QStringLiteral("returnRefused")));
        QCOMPARE(ui.item(QStringLiteral("returnRefused"))->property("text").toString(),
                 QStringLiteral("Refused by the server: ") + refusal);

        // Sent again, it goes at once, and the tenant's second refusal shows again.
        SyncQueueDao &queue = e2e.scope().syncQueueDao();
        const QString approval = QStringLiteral("/sales-returns/%1/approve").arg(*draft.serverId);
        const qsizetype sent = e2e.server.requestsTo(approval).size();
        waitForTask(detail.sendAgainTask());
        QCOMPARE(e2e.server.requestsTo(approval).size(), sent + 1);
        QTRY_COMPARE(detail.refusal(), refusal);

        // Withdrawn: the change is kept in the sync log's archive, and the return is the
        // tenant's again after the sync the withdrawal starts.
        QVERIFY(detail.withdrawable());
        e2e.server.clearRequests();
        detail.withdraw();
        QTRY_COMPARE(waitForTask(e2e.db().select(e2e.db().syncArchive()).get()).size(), 1);
        QTRY_VERIFY(!e2e.scope().syncEngine().isSyncing());
        QCOMPARE(waitForTask(queue.getFailed()).size(), 0);
        QCOMPARE(waitForTask(queue.countUnsent()), 0);
        const SalesReturn withdrawn =
            waitForTask(e2e.db().select(returns).where(returns.id.equals(draft.id)).getSingle());
        QCOMPARE(withdrawn.status, QStringLiteral("approved"));
        QVERIFY(withdrawn.synced);
        // The returns' whole list, not the changes since the last pull.
        const QList<RecordedRequest> lists = e2e.server.requestsTo(QStringLiteral("/sales-return/list"));
        QVERIFY(!lists.isEmpty());
        QCOMPARE(lists.constFirst().queryValue(QStringLiteral("updated_since")), QString());
        QTRY_COMPARE(detail.refusal(), QString());
        QTRY_COMPARE(shell.refusedCount(), 0);
        ui.close();
    }

    // Approvals of a 4,000-line voucher and sales of 148 lines, each cut by a kill (SIGKILL)
    // at a random moment and sent again under the same key after the restart: after every
    // kill the shop on the disk holds the voucher whole (a draft with no balance moved and
    // its key free, or approved, moved once and its key booked) and the sale whole (booked
    // with every line's stock and the cash, or not at all); the retry moves nothing twice.
    void everyRequestIsWholeAfterAKill()
    {
        QTemporaryDir data;
        auto tenant = std::make_unique<DemoTenantProcess>(data.path(), 300);
        QVERIFY(!tenant->domain().isEmpty());
        const std::unique_ptr<TenantStore> opened = shopOnDisk(data.path());
        const qint64 bank = accountWithRole(*opened, "bank");
        const qint64 capital = accountWithRole(*opened, "capital");
        const qint64 cash = accountWithRole(*opened, "main_cash");
        constexpr int voucherLines = 4000;
        constexpr int saleLines = 148;
        const Money voucherAmount = Money::fromCents(voucherLines / 2 * 100);
        Json cart = Json::array();
        std::map<qint64, double> stock; // of the products sold, as the shop opened
        for (const auto &[id, product] : opened->items(QStringLiteral("products"))) {
            if (product.value("quantity", 0.0) >= 10 && stock.size() < saleLines) {
                stock[id] = product.value("quantity", 0.0);
                cart.push_back({{"id", std::to_string(id)}, {"quantity", 1}, {"price", 2}, {"purchase_price", 1}});
            }
        }
        QCOMPARE(cart.size(), size_t(saleLines));
        const Json sale{{"type", 0}, {"cart", cart}};
        const Money saleAmount = Money::fromCents(saleLines * 200);

        int approved = 0;
        int sold = 0;
        // The shop opens with its past sales.
        const qsizetype pastOrders = opened->count(QStringLiteral("orders"));
        constexpr int rounds = 8;
        for (int round = 0; round < rounds; ++round) {
            const bool voucherRound = round % 2 == 0;
            KeepAliveConnection connection(tenant->domain(), tenant->caFile());
            connection.setToken(signIn(connection));
            QByteArray path = "/api/v1/pos/place/order";
            QByteArray body = jsonText(sale);
            const QByteArray key = "round-" + QByteArray::number(round);
            qint64 voucher = 0;
            if (voucherRound) {
                Json items = Json::array();
                for (int i = 0; i < voucherLines; ++i)
                    items.push_back(
                        {{"account_id", i % 2 ? capital : bank}, {"debit", i % 2 ? 0 : 1}, {"credit", i % 2 ? 1 : 0}});
                const KeepAliveConnection::Answer created = connection.ask(
                    "POST", "/api/v1/vouchers", jsonText({{"type", "JV"}, {"items", items}}), key + "-create");
                QCOMPARE(created.status, 201);
                voucher = Json::parse(created.body.begin(), created.body.end())["id"].get<qint64>();
                path = "/api/v1/vouchers/" + QByteArray::number(voucher) + "/approve";
                body.clear();
            }
            connection.send(
                "POST", path, body, [](const KeepAliveConnection::Answer &) {}, key);
            // An approval takes longer than a sale: both waits reach past the end of the request.
            QTest::qWait(int(QRandomGenerator::global()->bounded(0, voucherRound ? 400 : 40)));
            tenant->kill();

            const std::unique_ptr<TenantStore> shop = shopOnDisk(data.path());
            const bool booked = shop->bookedAnswer(QString::fromLatin1(key)).has_value();
            if (voucherRound) {
                const bool isApproved = (*shop->find(QStringLiteral("vouchers"), voucher))["status"] == "approved";
                QCOMPARE(booked, isApproved);
                QCOMPARE(balanceOf(*shop, bank),
                         balanceOf(*opened, bank) + Money::fromCents((approved + isApproved) * voucherAmount.cents()));
            } else {
                const qsizetype orders = shop->count(QStringLiteral("orders")) - pastOrders;
                QVERIFY(orders == sold || orders == sold + 1);
                QCOMPARE(booked, orders == sold + 1);
                QCOMPARE(balanceOf(*shop, cash),
                         balanceOf(*opened, cash) + Money::fromCents(orders * saleAmount.cents()));
                for (const auto &[id, quantity] : stock)
                    QCOMPARE(shop->find(QStringLiteral("products"), id)->value("quantity", 0.0),
                             quantity - double(orders));
            }

            tenant = std::make_unique<DemoTenantProcess>(data.path(), DemoTenantProcess::keepShop);
            QVERIFY(!tenant->domain().isEmpty());
            KeepAliveConnection retry(tenant->domain(), tenant->caFile());
            retry.setToken(signIn(retry));
            QCOMPARE(retry.ask("POST", path, body, key).status, voucherRound ? 200 : 201);
            (voucherRound ? approved : sold) += 1;
        }
        tenant.reset();

        const std::unique_ptr<TenantStore> shop = shopOnDisk(data.path());
        QCOMPARE(balanceOf(*shop, bank), balanceOf(*opened, bank) + Money::fromCents(approved * voucherAmount.cents()));
        QCOMPARE(balanceOf(*shop, capital),
                 balanceOf(*opened, capital) + Money::fromCents(approved * voucherAmount.cents()));
        QCOMPARE(shop->count(QStringLiteral("orders")) - pastOrders, qsizetype(sold));
        QCOMPARE(balanceOf(*shop, cash), balanceOf(*opened, cash) + Money::fromCents(sold * saleAmount.cents()));
    }

    // The first sync of a shop of thousands of products and sales, cut by a kill between two
    // of its commits (in the product pull, the sales' pull or the vouchers' pull, while the list's
    // indexes are left out to be built after its rows and its new rows take ids in key order):
    // the rows it had stored are whole, its sync time is not set and the opening builds the
    // indexes again; started again over the same files, the full sync resumes and ends with every
    // product, sale and voucher once, each with its lines once, the search index and every index
    // of the file whole, and the sync times set, so the next sync asks for changes only. The test
    // runs a copy of itself as the app.
    void aFirstSyncKilledBetweenItsCommitsEndsWithEveryRowOnce_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("commits");
        QTest::newRow("in the products") << QStringLiteral("products") << QString() << 2;
        QTest::newRow("in the sales") << QStringLiteral("orders") << QStringLiteral("order_items") << 3;
        QTest::newRow("in the vouchers") << QStringLiteral("vouchers") << QStringLiteral("voucher_items") << 3;
    }

    void aFirstSyncKilledBetweenItsCommitsEndsWithEveryRowOnce()
    {
        QFETCH(QString, table);
        QFETCH(QString, lines);
        QFETCH(int, commits);
        if (qEnvironmentVariableIsSet(killedSyncFolder)) {
            firstSyncAsTheAppThatIsKilled(table, commits);
            return;
        }
        QTemporaryDir data;
        QTemporaryDir device;
        const DemoTenantProcess tenant(data.path(), 2500, 2500);
        QVERIFY(!tenant.domain().isEmpty());
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(killedSyncFolder), device.path());
        environment.insert(QLatin1String(killedSyncDomain), tenant.domain());
        environment.insert(QLatin1String(killedSyncCa), tenant.caFile());
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("tst_demo_tenant_e2e"),
             QString::fromLatin1(QTest::currentTestFunction()) + u':' + QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(app.waitForFinished(600'000));
        QCOMPARE(app.exitCode(), killedSyncExit);

        // The kill came while the list's indexes that no pull reads by (and the products' search
        // index) were left out to be built after its rows.
        const QString file = device.path() + QStringLiteral("/documents/") + AppDatabase::fileName;
        const QStringList tables{table, lines.isEmpty() ? table : lines};
        const QSet<QString> killed = schemaNamesIn(file);
        QVERIFY(killed.contains(table));
        QStringList leftOut;
        if (table == QLatin1String("products"))
            leftOut << productsearch::index().name();
        for (const SchemaIndexes::Definition &index : SchemaIndexes::afterFirstSync(tables, featureManifests()))
            leftOut << index.name;
        for (const QString &name : leftOut)
            QVERIFY2(!killed.contains(name), qPrintable(name));

        TestScopeOptions options;
        options.deployment = tenant.deployment();
        options.folder = device.path();
        TestScope test(options);
        AppDatabase &db = test.scope().appDatabase();
        // The opening built them again, before anything reads by them.
        const auto everyIndex = [&db] {
            const auto rows = waitForTask(db.customSelect(QStringLiteral("SELECT name FROM sqlite_master")));
            QSet<QString> names;
            for (const auto &row : rows)
                names.insert(row.read<QString>(QStringLiteral("name")));
            QStringList expected{productsearch::index().name()};
            for (const SchemaIndexes::Definition &index : SchemaIndexes::all(featureManifests()))
                expected << index.name;
            for (const QString &name : expected) {
                if (!names.contains(name))
                    return name;
            }
            return QString();
        };
        QCOMPARE(everyIndex(), QString());
        const auto count = [&db](const QString &sql) {
            return waitForTask(db.customSelect(sql)).constFirst().read<qint64>(QStringLiteral("n"));
        };
        const auto stored = [&count](const QString &of) {
            return count(QStringLiteral("SELECT COUNT(*) AS n FROM ") + of);
        };
        const auto distinct = [&count](const QString &of) {
            return count(QStringLiteral("SELECT COUNT(DISTINCT server_id) AS n FROM ") + of);
        };
        SyncTimes &times = test.scope().dataSyncService()->syncTimes();
        // Cut in the middle: some batches stored, not all, and no sync time.
        QVERIFY(stored(table) > 0);
        QVERIFY(!times.get(table));
        QCOMPARE(distinct(table), stored(table));

        const LoginResult result = waitForTask(test.scope().module<AuthModule>().repository().login(
            DemoTenantFixture::email, DemoTenantFixture::password, tenant.domain()));
        QVERIFY2(result.isSuccess, qPrintable(result.message.value_or(QString())));
        const auto total = [&test](const QString &path) {
            const HttpResponse page = waitForTask(test.scope().tenantHttp()->get(path, {{"limit", "1"}}));
            return page.body.value("total", qint64(-1));
        };
        const qint64 products = total(QStringLiteral("/product/list"));
        const qint64 orders = total(QStringLiteral("/order/list")) + total(QStringLiteral("/order/refund/list"));
        QVERIFY(products >= 2500);
        QVERIFY(orders >= 2500);
        // The shop's vouchers and their lines, as its file holds them.
        qint64 vouchers = 0;
        qint64 voucherLines = 0;
        const std::unique_ptr<TenantStore> shop = shopOnDisk(data.path());
        for (const auto &[id, voucher] : shop->items(QStringLiteral("vouchers"))) {
            ++vouchers;
            voucherLines += qint64(voucher.value("items", Json::array()).size());
        }
        QVERIFY(vouchers >= 2500);
        const QHash<QString, qint64> listed{{QStringLiteral("products"), products},
                                            {QStringLiteral("orders"), orders},
                                            {QStringLiteral("vouchers"), vouchers}};
        QVERIFY(stored(table) < listed.value(table));

        test.timers().fireAtOnceUpTo(3s);
        waitForTask(test.scope().syncEngine().fullSync());
        QCOMPARE(test.scope().syncState().state().error.value_or(QString()), QString());
        QCOMPARE(stored(QStringLiteral("products")), products);
        QCOMPARE(distinct(QStringLiteral("products")), products);
        QCOMPARE(stored(QStringLiteral("orders")), orders);
        QCOMPARE(distinct(QStringLiteral("orders")), orders);
        QCOMPARE(stored(QStringLiteral("vouchers")), vouchers);
        QCOMPARE(distinct(QStringLiteral("vouchers")), vouchers);
        QCOMPARE(stored(QStringLiteral("voucher_items")), voucherLines);
        // No line of a sale stored twice over a page written again.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT order_id, product_id FROM order_items "
                                      "GROUP BY order_id, product_id, price, quantity HAVING COUNT(*) > 1)")),
                 0);
        // The search index holds every product once, and every index its table's rows.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS n FROM ") + productsearch::index().name()), products);
        const auto checked = waitForTask(db.customSelect(QStringLiteral("PRAGMA integrity_check")));
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked.constFirst().read<QString>(QStringLiteral("integrity_check")), QStringLiteral("ok"));
        QCOMPARE(everyIndex(), QString());
        QVERIFY(times.get(QStringLiteral("products")));
        QVERIFY(times.get(QStringLiteral("orders")));
        QVERIFY(times.get(QStringLiteral("vouchers")));
    }

private:
    QTemporaryDir m_hostileData;
    std::unique_ptr<DemoTenantProcess> m_hostileTarget;
};

LEDROVA_TEST_MAIN(DemoTenantEndToEnd)
#include "tst_demo_tenant_e2e.moc"
