// Two devices of one shop whose changes the demo tenant program refuses. Both give back the
// last goods of one sale while offline, each with a refund of one line and a sales return (approved) of the other; then
// both sync against the demo tenant program, which takes the first device's and refuses the second's. The tenant holds
// each once; the refusing device counts what was refused in no figure, shows each refusal on its document with Send
// Again and Withdraw, and once it withdraws them holds the tenant's sales, stock, books, numbers and "left to give
// back". And records deleted on one device and edited on the other: see the second walk.

#include "core/db/tables/orders_table.h"
#include "core/db/tables/returns_table.h"
#include "core/db/tables/sync_archive_table.h"
#include "core/router/router.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/sync/connection_kind.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "core/utils/money.h"
#include "demo_tenant_fixture.h"
#include "demo_tenant_process.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_repository.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "features/categories/categories_module.h"
#include "features/categories/data/category_repository.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "features/fixed_assets/fixed_assets_module.h"
#include "features/hr/data/salary_repository.h"
#include "features/hr/hr_module.h"
#include "features/orders/data/give_back.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/data/order_service.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/order_detail.h"
#include "features/pos/data/sale_order.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/reports/data/daily_sales.h"
#include "features/reports/data/ledger_reports.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/returns_module.h"
#include "shared/documents/document_detail.h"
#include "shared/documents/refused_change.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "tenant_server/shop_file.h"

#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

// One device of the shop: its files and its sign-in outlive each of its runs (one device
// runs at a time). Its clock stands two minutes behind the program's, which moves on.
struct Device
{
    QTemporaryDir files;
    std::shared_ptr<SecureStore> keys = std::make_shared<InMemorySecureStore>();

    std::unique_ptr<TestScope> start(const DemoTenantProcess &tenant) const
    {
        TestScopeOptions options;
        options.deployment = tenant.deployment();
        options.folder = files.path();
        options.secureStore = keys;
        options.now = QDateTime::currentDateTimeUtc().addSecs(-120);
        auto scope = std::make_unique<TestScope>(options);
        const LoginResult result = waitForTask(scope->scope().module<AuthModule>().repository().login(
            DemoTenantFixture::email, DemoTenantFixture::password, tenant.domain()));
        if (!result.isSuccess)
            qWarning() << "sign-in failed:" << result.message.value_or(QString());
        return scope;
    }
};

void syncFully(TestScope &on)
{
    on.timers().fireAtOnceUpTo(3s);
    waitForTask(on.scope().syncEngine().fullSync());
}

// Refunds the sale's first line whole, then returns its second whole and approves the return;
// gives the refund's and the return's local ids.
std::pair<QString, QString> giveBackTheRest(TestScope &on, const QString &saleId)
{
    const QList<OrderItem> sold =
        waitForTask(on.scope().module<OrdersModule>().orderRepository().getOrderItems(saleId));
    const OrderItem &refunded = sold.at(0);
    const OrderItem &returned = sold.at(1);
    ReturnRepository &returns = on.scope().module<ReturnsModule>().repository();
    const QString returnId = waitForTask(returns.createSalesReturn({.items = {{.productId = returned.productId,
                                                                               .productName = returned.productName,
                                                                               .quantity = returned.quantity,
                                                                               .unitPrice = returned.price,
                                                                               .purchasePrice = returned.purchasePrice,
                                                                               .tax = returned.tax}},
                                                                    .returnDate = on.clock().now(),
                                                                    .orderId = saleId}));
    waitForTask(returns.approveSalesReturn(returnId));
    const QString refundId = waitForTask(on.scope().module<OrdersModule>().refundRepository().processRefund(
        saleId,
        {{refunded.productId, refunded.productName, refunded.quantity, refunded.price, giveback::taxPerUnit(refunded),
          giveback::factorOf(refunded)}},
        RefundReason::defective, std::nullopt));
    return {refundId, returnId};
}

// What the device shows of the day and of the sale: the order list's, the dashboard's and
// the daily sales' counts and amounts, the day's revenue in the books, and what is left to
// give back of each product of the sale.
QStringList shownFigures(TestScope &on, const QString &saleId)
{
    AppDatabase &db = on.scope().appDatabase();
    const QDateTime now = on.clock().now();
    const QDate today = now.toLocalTime().date();
    const TodayOrderStats list = waitForTask(on.scope().module<OrdersModule>().orderRepository().getTodayStats());
    const DashboardStats dashboard = waitForTask(
        db.run([now](db::Connection &connection) { return DashboardRepository::statsAt(connection, now); }));
    const DailySalesData daily = waitForTask(dailysales::get(db, {.from = today, .to = today}));
    const Money revenue = waitForTask(ledgerreports::profitLoss(db, {today, today})).totalRevenue;
    QStringList shown{QString::number(list.orderCount),
                      Money::fromDouble(list.totalRevenue).text(),
                      QString::number(dashboard.todayOrders),
                      dashboard.todaySales.text(),
                      QString::number(daily.totalOrders),
                      daily.totalSales.text(),
                      revenue.text()};
    // By the product's name: each device has its own ids for the products it pulled.
    const QHash<QString, giveback::Counts> left =
        waitForTask(on.scope().module<OrdersModule>().refundRepository().givenBack(saleId)).counts;
    QStringList products;
    for (const Product &product : waitForTask(db.select(db.products()).get())) {
        if (left.contains(product.id))
            products.append(product.name + u'=' + QString::number(left.value(product.id).left()));
    }
    products.sort();
    return shown + products;
}

template <typename Tbl> auto rowsOf(TestScope &on, const Tbl &table)
{
    return waitForTask(on.scope().appDatabase().select(table).get());
}

QStringList refundsOf(TestScope &on, const QString &saleId)
{
    QStringList ids;
    for (const Order &order : rowsOf(on, on.scope().appDatabase().orders())) {
        if (order.customerId == RefundRepository::refundLink(saleId))
            ids.append(order.id);
    }
    return ids;
}

QList<SalesReturn> returnsOf(TestScope &on, const QString &saleId)
{
    QList<SalesReturn> found;
    for (const SalesReturn &held : rowsOf(on, on.scope().appDatabase().salesReturns())) {
        if (held.orderId == saleId)
            found.append(held);
    }
    return found;
}

// The tenant's stock of each product the device holds with a server id, and the device's.
std::pair<QStringList, QStringList> stockOnBoth(TestScope &on, const QString &dataDir)
{
    TenantStore shop;
    ShopFile(dataDir + QStringLiteral("/shop.json")).load(shop);
    QStringList tenant;
    QStringList device;
    for (const Product &product : rowsOf(on, on.scope().appDatabase().products())) {
        const Json *held =
            product.serverId ? shop.find(QStringLiteral("products"), product.serverId->toLongLong()) : nullptr;
        if (!held)
            continue;
        tenant.append(product.name + u'=' + QString::number(held->value("quantity", 0.0)));
        device.append(product.name + u'=' + QString::number(product.quantity));
    }
    return {tenant, device};
}

// The refusal a detail shows once read, its Withdraw offered; empty when none comes.
QString refusalOn(DocumentDetail &detail)
{
    const bool shown = QTest::qWaitFor([&detail] { return detail.found() && !detail.refusal().isEmpty(); }, 60000);
    return shown && detail.withdrawable() ? detail.refusal() : QString();
}

} // namespace

class RefusedWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void theLastGoodsOfOneSaleAreGivenBackOnce()
    {
        QTemporaryDir data;
        const DemoTenantProcess tenant(data.path(), 20);
        QVERIFY(!tenant.domain().isEmpty());
        Device first;
        Device second;

        // The first device sells two products online, then gives both back offline.
        QString saleId;
        {
            const std::unique_ptr<TestScope> on = first.start(tenant);
            syncFully(*on);
            AppDatabase &db = on->scope().appDatabase();
            const QList<Product> goods =
                waitForTask(db.select(db.products()).where(db.products().quantity.isBiggerOrEqual(3.0)).limit(2).get());
            QCOMPARE(goods.size(), 2);
            CartNotifier &cart = on->scope().module<PosModule>().cart();
            cart.addProduct(goods[0]);
            cart.addProduct(goods[1]);
            const PlacedOrder placed = waitForTask(on->scope().module<OrdersModule>().orderService().placeOrder(
                newOrderOf(cart.state(), on->scope().module<PosModule>().checkout().choices())));
            cart.clear();
            QVERIFY(placed.synced);
            saleId = placed.orderId;
            on->connectivity().report({ConnectionKind::none});
            giveBackTheRest(*on, saleId);
        }
        // The second device has the sale and gives the same goods back offline.
        QString refundId;
        QString returnId;
        {
            const std::unique_ptr<TestScope> on = second.start(tenant);
            syncFully(*on);
            QCOMPARE(waitForTask(on->scope().module<OrdersModule>().orderRepository().getOrderItems(saleId)).size(), 2);
            on->connectivity().report({ConnectionKind::none});
            std::tie(refundId, returnId) = giveBackTheRest(*on, saleId);
        }
        // How many of a kind the tenant holds, read from its shop file.
        const auto held = [&data](const char *collection) {
            TenantStore shop;
            ShopFile(data.path() + QStringLiteral("/shop.json")).load(shop);
            return shop.count(QLatin1StringView(collection));
        };
        const qsizetype refundsBefore = held("refunds");
        const qsizetype returnsBefore = held("sales_returns");
        // The first device syncs first: the tenant takes its refund and its return.
        QStringList taken;
        QString takenNumber;
        {
            const std::unique_ptr<TestScope> on = first.start(tenant);
            syncFully(*on);
            QCOMPARE(waitForTask(on->scope().syncQueueDao().countUnsent()), 0);
            taken = shownFigures(*on, saleId);
            const QList<SalesReturn> held = returnsOf(*on, saleId);
            QCOMPARE(held.size(), 1);
            QVERIFY(held[0].serverId);
            takenNumber = held[0].returnNumber;
        }
        QCOMPARE(held("refunds"), refundsBefore + 1);
        QCOMPARE(held("sales_returns"), returnsBefore + 1);

        // The second device syncs: both its changes are refused for good, and counted nowhere,
        // here and after a restart.
        for (int run = 0; run < 2; ++run) {
            const std::unique_ptr<TestScope> on = second.start(tenant);
            syncFully(*on);
            const QList<SyncQueueData> failed = waitForTask(on->scope().syncQueueDao().getFailed());
            QCOMPARE(std::count_if(failed.begin(), failed.end(),
                                   [](const SyncQueueData &row) {
                                       return row.operation == SyncQueueDao::createOperation
                                           && row.retryCount >= SyncQueueDao::maxRetryCount;
                                   }),
                     2);
            QCOMPARE(shownFigures(*on, saleId), taken);
            QCOMPARE(waitForTask(on->scope().appDatabase().run(&OrderRepository::waitingForServer)), 0);
            // One number names one return: the tenant's numbered the first device's, and this
            // device's own took the next.
            const QList<SalesReturn> both = returnsOf(*on, saleId);
            QCOMPARE(both.size(), 2);
            QVERIFY(both[0].returnNumber == takenNumber || both[1].returnNumber == takenNumber);
            QVERIFY(both[0].returnNumber != both[1].returnNumber);
        }
        QCOMPARE(held("refunds"), refundsBefore + 1);
        QCOMPARE(held("sales_returns"), returnsBefore + 1);

        const std::unique_ptr<TestScope> on = second.start(tenant);
        syncFully(*on);
        // Each refusal on its document, with the sale the refund gives back and its customer.
        OrderDetail refund(nullptr, &on->scope());
        refund.setDocumentId(refundId);
        QVERIFY(refusalOn(refund).contains(QStringLiteral("left to refund")));
        QCOMPARE(refund.kindName(), QStringLiteral("refund"));
        QCOMPARE(refund.document().value(QStringLiteral("refundOfText")).toString(),
                 QStringLiteral("Order #") + orderNumberOf(saleId));
        QVERIFY(!refund.document().value(QStringLiteral("customerText")).toString().startsWith(u"refund:"));
        DocumentDetail salesReturn(nullptr, &on->scope());
        salesReturn.setKindName(QStringLiteral("sales_return"));
        salesReturn.setDocumentId(returnId);
        QVERIFY(refusalOn(salesReturn).contains(QStringLiteral("left to return")));
        QCOMPARE(salesReturn.actions(), QVariantList()); // no Reverse of what was refused

        RootWindow ui;
        ui.open(on->scope(), QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/orders/") + refundId,
                QStringLiteral("orderDetailScreen"));
        for (const QString &route :
             {QStringLiteral("/orders/") + refundId, QStringLiteral("/returns/sales/") + returnId}) {
            QVERIFY(on->scope().router().go(route));
            QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("documentRefusal")), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("documentSendAgain")), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(ui.shown(QStringLiteral("documentWithdraw")), 30000);
            QVERIFY(!ui.shown(QStringLiteral("action_reverse")));
        }
        ui.close();

        // Withdrawn, both are taken back on the device, and it holds what the tenant holds.
        on->timers().fireAtOnceUpTo(3s);
        waitForTask(refund.withdrawTask());
        QTRY_VERIFY_WITH_TIMEOUT(!on->scope().syncEngine().isSyncing(), 60000);
        on->timers().fireAtOnceUpTo(3s);
        waitForTask(salesReturn.withdrawTask());
        QTRY_VERIFY_WITH_TIMEOUT(!on->scope().syncEngine().isSyncing(), 60000);
        syncFully(*on);
        QCOMPARE(refundsOf(*on, saleId).size(), 1);
        QVERIFY(!refundsOf(*on, saleId).contains(refundId));
        const QList<SalesReturn> kept = returnsOf(*on, saleId);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].returnNumber, takenNumber);
        QCOMPARE(waitForTask(on->scope().syncQueueDao().countUnsent()), 0);
        QCOMPARE(rowsOf(*on, on->scope().appDatabase().syncArchive()).size(), 2);
        QCOMPARE(shownFigures(*on, saleId), taken);
        const auto [tenantStock, deviceStock] = stockOnBoth(*on, data.path());
        QVERIFY(!tenantStock.isEmpty());
        QCOMPARE(deviceStock, tenantStock);
    }

    // The second device deletes a salary setting, a category, an account and a fixed asset
    // while the first edits them offline; both sync. Each edit is refused as the record is
    // gone from the tenant (its message the server's, "Not found"), also where a pull took the
    // record off the first device meanwhile, and withdrawn it takes the record off that device:
    // both devices and the tenant then hold none of them, and nothing waits.
    void aRecordDeletedOnOneDeviceAndChangedOnAnother()
    {
        QTemporaryDir data;
        const DemoTenantProcess tenant(data.path(), 20);
        QVERIFY(!tenant.domain().isEmpty());
        Device first;
        Device second;
        // Each record by its entity type, its collection on the tenant and its table here.
        struct Record
        {
            QString entityType;
            QString collection;
            QString table;
            QString serverId = {};
        };
        QList<Record> records{
            {QStringLiteral("employee_salary"), QStringLiteral("employee_salaries"),
             QStringLiteral("employee_salaries")},
            {QStringLiteral("category"), QStringLiteral("categories"), QStringLiteral("categories")},
            {QStringLiteral("account"), QStringLiteral("accounts"), QStringLiteral("accounts")},
            {QStringLiteral("fixed_asset"), QStringLiteral("fixed_assets"), QStringLiteral("fixed_assets")},
        };
        // The local id of a record on a device; empty when it holds none.
        const auto localId = [](TestScope &on, const Record &record) {
            const QList<db::QueryRow> rows = waitForTask(on.scope().appDatabase().customSelect(
                QStringLiteral("SELECT id FROM %1 WHERE server_id = ?").arg(record.table), {record.serverId}));
            return rows.isEmpty() ? QString() : rows.constFirst().read<QString>(QStringLiteral("id"));
        };
        // The server id of the first row of a table that has one.
        const auto firstServerId = [](TestScope &on, const QString &table) {
            const QList<db::QueryRow> rows = waitForTask(on.scope().appDatabase().customSelect(
                QStringLiteral("SELECT server_id FROM %1 WHERE server_id IS NOT NULL ORDER BY rowid LIMIT 1")
                    .arg(table)));
            return rows.isEmpty() ? QString() : rows.constFirst().read<QString>(QStringLiteral("server_id"));
        };

        // The second device makes a category and an account of its own; the salary and the
        // asset are the shop's.
        {
            const std::unique_ptr<TestScope> on = second.start(tenant);
            syncFully(*on);
            const QString category = waitForTask(
                on->scope().module<CategoriesModule>().repository().create({.name = QStringLiteral("Seasonal")}));
            const QString account = waitForTask(
                on->scope().module<AccountsModule>().repository().create({.code = QStringLiteral("6999"),
                                                                          .name = QStringLiteral("Temporary Expense"),
                                                                          .type = QStringLiteral("expense"),
                                                                          .nature = QStringLiteral("debit")}));
            syncFully(*on);
            QCOMPARE(waitForTask(on->scope().syncQueueDao().countUnsent()), 0);
            records[0].serverId = firstServerId(*on, records[0].table);
            records[3].serverId = firstServerId(*on, records[3].table);
            for (Record &record : records) {
                const QString own = record.entityType == QStringLiteral("category") ? category
                    : record.entityType == QStringLiteral("account")                ? account
                                                                                    : QString();
                if (!own.isEmpty()) {
                    const QList<db::QueryRow> rows = waitForTask(on->scope().appDatabase().customSelect(
                        QStringLiteral("SELECT server_id FROM %1 WHERE id = ?").arg(record.table), {own}));
                    QCOMPARE(rows.size(), 1);
                    record.serverId = rows.constFirst().read<QString>(QStringLiteral("server_id"));
                }
                QVERIFY2(!record.serverId.isEmpty(), qPrintable(record.entityType));
            }
        }
        // The first device has them all and edits each offline.
        {
            const std::unique_ptr<TestScope> on = first.start(tenant);
            syncFully(*on);
            on->connectivity().report({ConnectionKind::none});
            for (const Record &record : records) {
                const QString id = localId(*on, record);
                QVERIFY2(!id.isEmpty(), qPrintable(record.entityType));
                if (record.entityType == QStringLiteral("employee_salary")) {
                    waitForTask(on->scope().module<HrModule>().salaryRepository().update(
                        id, {.baseSalary = 3300.0, .allowances = 0.0, .deductions = 0.0}));
                } else if (record.entityType == QStringLiteral("category")) {
                    waitForTask(on->scope().module<CategoriesModule>().repository().update(
                        id, {.name = QStringLiteral("Seasonal Goods")}));
                } else if (record.entityType == QStringLiteral("account")) {
                    AccountRepository &accounts = on->scope().module<AccountsModule>().repository();
                    const Account held = *waitForTask(accounts.getById(id));
                    waitForTask(accounts.update(id,
                                                {.code = held.code,
                                                 .name = QStringLiteral("Temporary Expenses"),
                                                 .nameAr = held.nameAr,
                                                 .type = held.type,
                                                 .nature = held.nature,
                                                 .parentId = held.parentId,
                                                 .isParent = held.isParent,
                                                 .defaultFor = held.defaultFor,
                                                 .openingBalance = held.openingBalance}));
                } else {
                    waitForTask(on->scope().module<FixedAssetsModule>().repository().update(
                        id, {.name = QStringLiteral("Lorry")}));
                }
            }
        }
        // The second device deletes them and syncs.
        {
            const std::unique_ptr<TestScope> on = second.start(tenant);
            syncFully(*on);
            for (const Record &record : records) {
                const QString id = localId(*on, record);
                QVERIFY2(!id.isEmpty(), qPrintable(record.entityType));
                if (record.entityType == QStringLiteral("employee_salary"))
                    waitForTask(on->scope().module<HrModule>().salaryRepository().remove(id));
                else if (record.entityType == QStringLiteral("category"))
                    waitForTask(on->scope().module<CategoriesModule>().repository().deleteCategory(id));
                else if (record.entityType == QStringLiteral("account"))
                    waitForTask(on->scope().module<AccountsModule>().repository().deleteAccount(id));
                else
                    waitForTask(on->scope().module<FixedAssetsModule>().repository().deleteAsset(id));
            }
            syncFully(*on);
            QCOMPARE(waitForTask(on->scope().syncQueueDao().countUnsent()), 0);
        }
        const auto tenantHolds = [&data](const Record &record) {
            TenantStore shop;
            ShopFile(data.path() + QStringLiteral("/shop.json")).load(shop);
            return shop.find(record.collection, record.serverId.toLongLong()) != nullptr;
        };
        for (const Record &record : records)
            QVERIFY2(!tenantHolds(record), qPrintable(record.entityType));

        // The first device syncs: each edit is refused, the server's message kept, and shown
        // as a record deleted on the server. Its local ids are read first: a pull may take a
        // record off meanwhile.
        const std::unique_ptr<TestScope> on = first.start(tenant);
        QHash<QString, QString> ids;
        for (const Record &record : records)
            ids.insert(record.entityType, localId(*on, record));
        syncFully(*on);
        std::vector<std::unique_ptr<RefusedChange>> refusals;
        for (const Record &record : records) {
            auto change = std::make_unique<RefusedChange>(nullptr, &on->scope());
            change->setEntityType(record.entityType);
            change->setRecordId(ids.value(record.entityType));
            QTRY_VERIFY2_WITH_TIMEOUT(change->gone(), qPrintable(record.entityType), 30000);
            QCOMPARE(change->message(), QStringLiteral("Not found"));
            QVERIFY(change->withdrawable());
            refusals.push_back(std::move(change));
        }
        // Withdrawn, each record leaves this device, and stays gone after the next sync.
        for (const std::unique_ptr<RefusedChange> &change : refusals) {
            on->timers().fireAtOnceUpTo(3s);
            waitForTask(change->withdrawTask());
            QTRY_VERIFY_WITH_TIMEOUT(!on->scope().syncEngine().isSyncing(), 60000);
        }
        syncFully(*on);
        for (const Record &record : records) {
            QVERIFY2(localId(*on, record).isEmpty(), qPrintable(record.entityType));
            const QList<db::QueryRow> left = waitForTask(on->scope().appDatabase().customSelect(
                QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(record.table), {ids.value(record.entityType)}));
            QVERIFY2(left.isEmpty(), qPrintable(record.entityType));
            QVERIFY2(!tenantHolds(record), qPrintable(record.entityType));
        }
        QCOMPARE(waitForTask(on->scope().syncQueueDao().countUnsent()), 0);
        QCOMPARE(rowsOf(*on, on->scope().appDatabase().syncArchive()).size(), 4);
    }
};

LEDROVA_TEST_MAIN(RefusedWalk)
#include "tst_refused_walk.moc"
