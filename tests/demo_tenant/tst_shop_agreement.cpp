// Two devices of one demo shop against the demo tenant: whatever each does, online or
// offline, once both have synced every product's stock, every sale's "left to give back" and
// every refund's amount are the tenant's; and the dues, the agings and the statements of a
// new shop are the tenant's books on both devices.

#include "core/db/tables/accounts_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/db/waiting_effects.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "demo_tenant_fixture.h"
#include "features/accounts/data/account_repository.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "features/categories/categories_module.h"
#include "features/categories/data/category_repository.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "features/orders/data/give_back.h"
#include "features/orders/data/order_service.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/orders_module.h"
#include "features/pos/data/cart.h"
#include "features/pos/data/sale_order.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/checkout_state.h"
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
#include "features/returns/data/order_return_lines.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/returns_module.h"
#include "features/stock_take/data/stock_take_kind.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/stock_take_module.h"
#include "features/vouchers/data/quick_voucher.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/vouchers_module.h"
#include "shared/documents/refused_change.h"
#include "support/test_environment.h"
#include "tenant_books.h"
#include "tenant_server/tenant_json.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <map>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The demo tenant and two devices of its shop, each with its own files and sign-in; one
// container lives at a time (the one of the device in hand), on a clock both share with
// the tenant that moves on with every step.
class TwoDevices : public DemoTenantFixture
{
public:
    explicit TwoDevices(int products) : DemoTenantFixture(products)
    {
        m_now = test->clock().now();
        for (int device = 0; device < 2; ++device)
            m_keys[device] = std::make_shared<InMemorySecureStore>();
        use(0);
    }

    int device() const { return m_device; }

    // The device in hand, signed in.
    void use(int device)
    {
        if (device == m_device)
            return;
        // The timers a sync waits on move the clock of the device in hand: the next device
        // starts where it stands, as clocks kept in time do.
        if (test)
            m_now = std::max(m_now, test->clock().now());
        m_device = device;
        options.folder = m_folders[device].path();
        options.secureStore = m_keys[device];
        options.now = m_now;
        reopen();
        const LoginResult result = waitForTask(scope().module<AuthModule>().repository().login(
            DemoTenantFixture::email, DemoTenantFixture::password, server.domain()));
        QVERIFY2(result.isSuccess, qPrintable(result.message.value_or(QString())));
    }

    // Back online, a device syncs by itself: that sync ends before the next step.
    void online(bool on)
    {
        test->timers().fireAtOnceUpTo(3s);
        test->connectivity().report({on ? ConnectionKind::wifi : ConnectionKind::none});
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!scope().syncEngine().isSyncing(), 120000);
    }

    void fullSync()
    {
        online(true);
        waitForTask(scope().syncEngine().fullSync());
        QTRY_VERIFY_WITH_TIMEOUT(!scope().syncEngine().isSyncing(), 120000);
    }

    // The device in hand's program closed and started again on its files, still signed in;
    // offline from its start when asked.
    void restart(bool offline)
    {
        m_now = std::max(m_now, test->clock().now());
        options.now = m_now;
        reopen();
        if (offline)
            test->connectivity().report({ConnectionKind::none});
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!scope().syncEngine().isSyncing(), 120000);
    }

    // Each device in turn, on a clock moved on, syncs.
    void syncInTurn(std::initializer_list<int> devices)
    {
        for (const int device : devices) {
            use(device);
            tick();
            fullSync();
        }
    }

    void tick()
    {
        m_now = std::max(m_now, test->clock().now()).addSecs(30);
        test->clock().set(m_now);
    }

    std::optional<Product> productOf(qint64 serverId)
    {
        const auto &table = db().products();
        return waitForTask(
            db().select(table).where(table.serverId.equals(QString::number(serverId))).getSingleOrNull());
    }

private:
    QTemporaryDir m_folders[2];
    std::shared_ptr<InMemorySecureStore> m_keys[2];
    int m_device = -1;
    QDateTime m_now;
};

// Each product's stock, existence and state and each contact's balance on the device in hand
// that is not the tenant's, named.
QStringList apartFromTenant(TwoDevices &shop)
{
    QStringList apart;
    for (const auto &[id, product] : shop.store.items(QStringLiteral("products"))) {
        const std::optional<Product> here = shop.productOf(id);
        const double held = product.value("quantity", 0.0);
        if (!here || std::abs(here->quantity - held) > giveback::tolerance)
            apart << QStringLiteral("%1: %2 here, %3 on the tenant")
                         .arg(id)
                         .arg(here ? here->quantity : std::nan(""))
                         .arg(held);
    }
    const auto &products = shop.db().products();
    for (const Product &here : waitForTask(shop.db().select(products).get())) {
        const Json *there =
            here.serverId ? shop.store.find(QStringLiteral("products"), here.serverId->toLongLong()) : nullptr;
        if (!there)
            apart << QStringLiteral("%1: held here, not on the tenant").arg(here.serverId.value_or(here.id));
        else if (here.active != (there->value("status", Json(1)) != Json(0)))
            apart << QStringLiteral("%1: active %2 here").arg(*here.serverId).arg(here.active);
    }
    const auto &contacts = shop.db().contacts();
    for (const auto &[id, contact] : shop.store.items(QStringLiteral("contacts"))) {
        const std::optional<Contact> here = waitForTask(
            shop.db().select(contacts).where(contacts.serverId.equals(QString::number(id))).getSingleOrNull());
        const Money held = Money::fromDouble(contact.value("balance", 0.0));
        if (!here || Money::fromDouble(here->balance) != held)
            apart << QStringLiteral("contact %1: %2 here, %3 on the tenant")
                         .arg(id)
                         .arg(here ? Money::fromDouble(here->balance).text() : QStringLiteral("none"), held.text());
    }
    return apart;
}

// The shop's main cash account on the device in hand.
Account mainCash(TwoDevices &shop)
{
    const auto &accounts = shop.db().accounts();
    return waitForTask(shop.db().select(accounts).where(accounts.defaultFor.equals(AccountRole::mainCash)).getSingle());
}

// What is left of a sale on the device in hand, by product server id; none when it does not
// hold the sale.
std::optional<std::map<QString, double>> leftOnDevice(TwoDevices &shop, const QString &saleId)
{
    AppDatabase &db = shop.db();
    if (!waitForTask(db.select(db.orders()).where(db.orders().id.equals(saleId)).getSingleOrNull()))
        return std::nullopt;
    const QHash<QString, giveback::Counts> counts =
        waitForTask(db.run([saleId](db::Connection &connection) { return giveback::countsOf(connection, saleId); }));
    std::map<QString, double> left;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const Product product =
            waitForTask(db.select(db.products()).where(db.products().id.equals(it.key())).getSingle());
        left[product.serverId.value_or(product.id)] += it->left();
    }
    return left;
}

std::map<QString, double> leftOnTenant(TwoDevices &shop, const QString &saleId)
{
    std::map<QString, double> left;
    const std::optional<qint64> onTenant = shop.store.idOfLocal(QStringLiteral("orders"), saleId);
    if (!onTenant)
        return left;
    for (const auto &[product, pieces] : shop.api.leftOf(*onTenant))
        left[QString::number(product)] = pieces;
    return left;
}

QString differences(const std::map<QString, double> &device, const std::map<QString, double> &tenant)
{
    QStringList apart;
    for (const auto &[product, pieces] : tenant) {
        const auto held = device.find(product);
        if (held == device.end() || std::abs(held->second - pieces) > giveback::tolerance)
            apart << QStringLiteral("%1: %2 here, %3 on the tenant")
                         .arg(product)
                         .arg(held == device.end() ? std::nan("") : held->second)
                         .arg(pieces);
    }
    return apart.join(QStringLiteral(", "));
}

// One sale of the property: the device that sold it and the one that may give it back (the
// tenant refuses a give-back beyond what is left; which device's refusal counts where is for
// the refused changes' own rules, so only one device gives back a sale).
struct Sale
{
    QString id;
    int giver = 0;
};

class StockProperty
{
public:
    StockProperty(TwoDevices &shop, quint32 seed) : m_shop(shop), m_random(seed), m_books(~seed) { }

    void step()
    {
        // The other device now and then: a switch is a program started again.
        if (m_random.bounded(3) == 0)
            m_shop.use(1 - m_shop.device());
        m_shop.tick();
        const bool online = m_random.bounded(3) != 0;
        m_shop.online(online);
        switch (m_random.bounded(online ? 10 : 6)) {
        case 0:
        case 1:
            sell();
            break;
        case 2:
            refund();
            break;
        case 3:
            m_shop.fullSync();
            break;
        case 4:
            invoice();
            break;
        case 5:
            figuresWhileWaiting();
            break;
        case 6:
            giveBackByReturn();
            break;
        case 7:
            receive();
            break;
        case 8:
            count();
            break;
        default:
            takeOffOnTheTenant();
            break;
        }
        // Now and then the contacts' balances and the records' existence, on a generator of
        // their own, so the steps above stay the seed's.
        switch (m_books.bounded(8)) {
        case 0:
            pay();
            break;
        case 1:
            invoiceOnBoth();
            break;
        case 2:
            editedHereDeletedThere();
            break;
        case 3:
            takeOffHere();
            break;
        default:
            break;
        }
        figuresWhileWaiting();
    }

    // While changes of the device in hand wait (it pulls without pushing), each figure the
    // server keeps too is the tenant's with the device's waiting effects on top.
    void figuresWhileWaiting()
    {
        const std::shared_ptr<DataSyncService> service = m_shop.scope().dataSyncService();
        waitForTask(service->pull(QStringLiteral("product")));
        waitForTask(service->pull(QStringLiteral("contact")));
        waitForTask(service->pull(QStringLiteral("account")));
        QStringList apart;
        for (const auto &[id, product] : m_shop.store.items(QStringLiteral("products"))) {
            const std::optional<Product> here = m_shop.productOf(id);
            if (!here)
                continue;
            const double expected = withWaiting("products", here->id, product.value("quantity", 0.0));
            if (std::abs(here->quantity - expected) > giveback::tolerance)
                apart << QStringLiteral("product %1: %2 here, %3 expected").arg(id).arg(here->quantity).arg(expected);
        }
        const auto &contacts = m_shop.db().contacts();
        for (const auto &[id, contact] : m_shop.store.items(QStringLiteral("contacts"))) {
            const std::optional<Contact> here = waitForTask(
                m_shop.db().select(contacts).where(contacts.serverId.equals(QString::number(id))).getSingleOrNull());
            if (!here)
                continue;
            const Money expected = Money::fromDouble(withWaiting("contacts", here->id, contact.value("balance", 0.0)));
            if (Money::fromDouble(here->balance) != expected)
                apart << QStringLiteral("contact %1: %2 here, %3 expected")
                             .arg(id)
                             .arg(Money::fromDouble(here->balance).text(), expected.text());
        }
        const auto &accounts = m_shop.db().accounts();
        for (const auto &[id, account] : m_shop.store.items(QStringLiteral("accounts"))) {
            const std::optional<Account> here = waitForTask(
                m_shop.db().select(accounts).where(accounts.serverId.equals(QString::number(id))).getSingleOrNull());
            if (!here)
                continue;
            const Money expected =
                Money::fromDouble(withWaiting("accounts", here->id, account.value("current_balance", 0.0)));
            if (Money::fromDouble(here->currentBalance) != expected)
                apart << QStringLiteral("account %1: %2 here, %3 expected")
                             .arg(id)
                             .arg(Money::fromDouble(here->currentBalance).text(), expected.text());
        }
        QVERIFY2(apart.isEmpty(),
                 qPrintable(QStringLiteral("device %1 while its changes wait: %2")
                                .arg(m_shop.device())
                                .arg(apart.join(QStringLiteral(", ")))));
    }

    const QList<Sale> &sales() const { return m_sales; }

private:
    QList<Product> products()
    {
        const auto &table = m_shop.db().products();
        return waitForTask(
            m_shop.db()
                .select(table)
                .where(table.serverId.isNotNull() && table.active.equals(true) && table.quantity.isBiggerOrEqual(5.0))
                .orderBy({table.serverId.asc()})
                .get());
    }

    // One of a few products, so the two devices' changes meet on them.
    Product anyProduct() { return anyProduct(m_random); }
    Product anyProduct(QRandomGenerator &random)
    {
        const QList<Product> held = products();
        return held.at(qsizetype(random.bounded(quint32(std::min<qsizetype>(held.size(), 3)))));
    }

    void sell()
    {
        const Product product = anyProduct();
        CartState cart = cart::addProduct({}, product).state;
        cart = cart::updateQuantity(cart, product.id, m_random.bounded(4) == 0 ? 2 : 1);
        const PlacedOrder placed = waitForTask(m_shop.scope().module<OrdersModule>().orderService().placeOrder(
            newOrderOf(cart, m_shop.scope().module<PosModule>().checkout().choices())));
        m_sales.append({placed.orderId, int(m_random.bounded(2))});
    }

    // A sale this device gives back, one it holds with something left; none.
    std::optional<QString> saleToGiveBack()
    {
        QList<QString> candidates;
        for (const Sale &sale : std::as_const(m_sales)) {
            if (sale.giver != m_shop.device())
                continue;
            const auto left = leftOnDevice(m_shop, sale.id);
            if (left && std::any_of(left->begin(), left->end(), [](const auto &product) {
                    return product.second >= 1 - giveback::tolerance;
                }))
                candidates.append(sale.id);
        }
        if (candidates.isEmpty())
            return std::nullopt;
        return candidates.at(qsizetype(m_random.bounded(quint32(candidates.size()))));
    }

    void refund()
    {
        const std::optional<QString> sale = saleToGiveBack();
        if (!sale)
            return;
        const giveback::SoldLines sold = waitForTask(
            m_shop.db().run([id = *sale](db::Connection &connection) { return giveback::soldLines(connection, id); }));
        for (const OrderItem &line : sold.lines) {
            if (sold.counts.value(line.productId).left() < giveback::factorOf(line) - giveback::tolerance)
                continue;
            waitForTask(m_shop.scope().module<OrdersModule>().refundRepository().processRefund(
                *sale,
                {{line.productId, line.productName, 1, line.price, giveback::taxPerUnit(line),
                  giveback::factorOf(line)}},
                RefundReason::customerRequest, std::nullopt));
            return;
        }
    }

    // Documents numbered on the device are made online, between syncs, so two devices never
    // number two of them alike (a number taken by a pulled document is for the refused and
    // renumbered changes' own rules).
    void giveBackByReturn()
    {
        m_shop.fullSync();
        const std::optional<QString> sale = saleToGiveBack();
        if (!sale)
            return;
        const giveback::SoldLines sold = waitForTask(
            m_shop.db().run([id = *sale](db::Connection &connection) { return giveback::soldLines(connection, id); }));
        QList<ReturnItemInput> lines = returnLinesOf(sold);
        if (lines.isEmpty())
            return;
        ReturnItemInput line = lines.first();
        line.tax = line.tax / line.quantity;
        line.quantity = 1;
        ReturnRepository &returns = m_shop.scope().module<ReturnsModule>().repository();
        const QString made = waitForTask(
            returns.createSalesReturn({.items = {line}, .returnDate = m_shop.test->clock().now(), .orderId = *sale}));
        waitForTask(returns.approveSalesReturn(made));
        waitForTask(m_shop.scope().syncEngine().pushPending());
    }

    void receive()
    {
        m_shop.fullSync();
        const auto &contacts = m_shop.db().contacts();
        const QList<Contact> suppliers =
            waitForTask(m_shop.db()
                            .select(contacts)
                            .where(contacts.isSupplier.equals(true) && contacts.serverId.isNotNull())
                            .get());
        const Product product = anyProduct();
        PurchaseOrderRepository &orders = m_shop.scope().module<PurchaseModule>().purchaseOrders();
        const QString order = waitForTask(
            orders.create(suppliers.first().id, m_shop.test->clock().now(), std::nullopt, std::nullopt,
                          {{.productId = product.id, .quantity = double(1 + m_random.bounded(3)), .unitPrice = 2}}));
        waitForTask(orders.approve(order));
        waitForTask(orders.markReceived(order));
        waitForTask(m_shop.scope().syncEngine().pushPending());
    }

    void count()
    {
        m_shop.fullSync();
        const Product product = anyProduct();
        StockTakeRepository &takes = m_shop.scope().module<StockTakeModule>().repository();
        const QString take =
            waitForTask(takes.create(m_shop.test->clock().now(), std::nullopt, waitForTask(takes.getNextReference()),
                                     StockTakeRepository::productScope, product.id));
        const QList<StockTakeItem> items = waitForTask(takes.getItems(take));
        waitForTask(takes.updateItemCount(items.first().id, 200 + m_random.bounded(100)));
        waitForTask(m_shop.scope().module<StockTakeModule>().writer().apply(take, stocktakekind::completeAction));
        waitForTask(m_shop.scope().syncEngine().pushPending());
    }

    // The tenant's figure `server` of a record with the device's waiting effects on top.
    double withWaiting(std::string_view table, const QString &id, double server)
    {
        return waitForTask(m_shop.db().run([table, id, server](db::Connection &connection) {
            return waitingeffects::on(connection, table, id, server);
        }));
    }

    Contact anySupplier(QRandomGenerator &random)
    {
        const auto &contacts = m_shop.db().contacts();
        const QList<Contact> suppliers =
            waitForTask(m_shop.db()
                            .select(contacts)
                            .where(contacts.isSupplier.equals(true) && contacts.serverId.isNotNull())
                            .orderBy({contacts.serverId.asc()})
                            .get());
        return suppliers.at(qsizetype(random.bounded(quint32(std::min<qsizetype>(suppliers.size(), 2)))));
    }

    // An approved purchase order of a supplier, made online so that both devices may pull it.
    QString purchaseOrder(QRandomGenerator &random)
    {
        m_shop.fullSync();
        const Product product = anyProduct(random);
        PurchaseOrderRepository &orders = m_shop.scope().module<PurchaseModule>().purchaseOrders();
        const QString order = waitForTask(
            orders.create(anySupplier(random).id, m_shop.test->clock().now(), std::nullopt, std::nullopt,
                          {{.productId = product.id, .quantity = double(1 + random.bounded(3)), .unitPrice = 12.35}}));
        waitForTask(orders.approve(order));
        return order;
    }

    // A purchase invoiced with part of it paid, sent now or left waiting offline: the
    // supplier's balance moves on the device and, once sent, on the tenant.
    void invoice()
    {
        const QString order = purchaseOrder(m_random);
        const bool offline = m_random.bounded(2) == 0;
        if (offline)
            m_shop.online(false);
        waitForTask(m_shop.scope().module<PurchaseLedgerModule>().invoices().createFromPurchaseOrder(
            order, double(m_random.bounded(3)) * 5.15));
        if (!offline)
            waitForTask(m_shop.scope().syncEngine().pushPending());
    }

    // A payment to a supplier from the cash, sent now or left waiting offline.
    void pay()
    {
        const Account cash = mainCash(m_shop);
        waitForTask(m_shop.scope().module<PurchaseLedgerModule>().payments().createPayment(
            anySupplier(m_books).id, double(1 + m_books.bounded(20)) + 0.35, cash.id, cash.name,
            m_shop.test->clock().now(), std::nullopt, true));
    }

    // One purchase order invoiced offline on the device in hand and on the other, which
    // sends its invoice first: the tenant refuses the device in hand's, which withdraws it.
    void invoiceOnBoth()
    {
        const QString order = purchaseOrder(m_books);
        const auto &orders = m_shop.db().purchaseOrders();
        const std::optional<QString> serverId =
            waitForTask(m_shop.db().select(orders).where(orders.id.equals(order)).getSingle()).serverId;
        if (!serverId)
            return;
        const auto invoiceHere = [this, &orders, &serverId] {
            const QString held =
                waitForTask(m_shop.db().select(orders).where(orders.serverId.equals(*serverId)).getSingle()).id;
            return waitForTask(m_shop.scope().module<PurchaseLedgerModule>().invoices().createFromPurchaseOrder(
                held, double(m_books.bounded(2)) * 3.35));
        };
        const int here = m_shop.device();
        m_shop.online(false);
        const QString refused = invoiceHere();
        m_shop.use(1 - here);
        m_shop.fullSync();
        invoiceHere();
        m_shop.fullSync();
        m_shop.use(here);
        m_shop.fullSync();
        withdraw(PurchaseInvoiceService::entityType, refused);
    }

    // A category edited offline on the device in hand and deleted on the other: the edit is
    // refused, withdrawn, and the category is gone here as on the tenant.
    void editedHereDeletedThere()
    {
        m_shop.fullSync();
        CategoryRepository &here = m_shop.scope().module<CategoriesModule>().repository();
        const QString made = waitForTask(here.create({.name = QStringLiteral("Shelf %1").arg(m_books.bounded(1000))}));
        m_shop.fullSync();
        const auto &categories = m_shop.db().categories();
        const std::optional<QString> serverId =
            waitForTask(m_shop.db().select(categories).where(categories.id.equals(made)).getSingle()).serverId;
        if (!serverId)
            return;
        m_shop.online(false);
        waitForTask(here.update(made, {.name = QStringLiteral("Top shelf")}));
        const int device = m_shop.device();
        m_shop.use(1 - device);
        m_shop.fullSync();
        const std::optional<Category> there =
            waitForTask(m_shop.db().select(categories).where(categories.serverId.equals(*serverId)).getSingleOrNull());
        if (there) {
            waitForTask(m_shop.scope().module<CategoriesModule>().repository().deleteCategory(there->id));
            m_shop.fullSync();
        }
        m_shop.use(device);
        m_shop.fullSync();
        withdraw(QStringLiteral("category"), made);
        const std::optional<Category> left =
            waitForTask(m_shop.db().select(categories).where(categories.id.equals(made)).getSingleOrNull());
        QCOMPARE(left && left->active,
                 m_shop.store.find(QStringLiteral("categories"), serverId->toLongLong()) != nullptr);
    }

    // The device in hand takes off a product none of the devices sells (deactivated here
    // and deleted on the tenant once sent).
    void takeOffHere()
    {
        const auto &table = m_shop.db().products();
        const QList<Product> spare = waitForTask(m_shop.db()
                                                     .select(table)
                                                     .where(table.serverId.isNotNull() && table.active.equals(true))
                                                     .orderBy({table.serverId.asc()})
                                                     .get());
        if (spare.size() <= 6)
            return;
        const Product product = spare.at(qsizetype(6 + m_books.bounded(quint32(spare.size() - 6))));
        waitForTask(m_shop.scope().module<ProductsModule>().repository().deleteProduct(product.id));
    }

    // Withdraws the refused change of a record on the device in hand, if refused.
    void withdraw(const QString &entityType, const QString &recordId)
    {
        if (!waitForTask(m_shop.db().run([entityType, recordId](db::Connection &connection) {
                return SyncQueueDao::refusedChange(connection, entityType, recordId).has_value();
            })))
            return;
        RefusedChange change(nullptr, &m_shop.scope());
        change.setEntityType(entityType);
        change.setRecordId(recordId);
        QTRY_VERIFY_WITH_TIMEOUT(change.withdrawable(), 30000);
        waitForTask(change.withdrawTask());
        QTRY_VERIFY_WITH_TIMEOUT(!m_shop.scope().syncEngine().isSyncing(), 60000);
    }

    // The tenant deactivates ("status" 0) or deletes a product none of the devices sells,
    // then the device in hand syncs now and then.
    void takeOffOnTheTenant()
    {
        QList<qint64> spare;
        for (const auto &[id, product] : m_shop.store.items(QStringLiteral("products"))) {
            if (id > 6 && product.value("status", Json(1)) != Json(0))
                spare.append(id);
        }
        if (spare.isEmpty())
            return;
        const qint64 id = spare.at(qsizetype(m_random.bounded(quint32(spare.size()))));
        if (m_random.bounded(2) == 0)
            m_shop.store.remove(QStringLiteral("products"), id);
        else
            m_shop.store.update(QStringLiteral("products"), id, {{"status", 0}});
        m_shop.tick();
        if (m_random.bounded(2) == 0)
            m_shop.fullSync();
    }

    TwoDevices &m_shop;
    QRandomGenerator m_random;
    QRandomGenerator m_books;
    QList<Sale> m_sales;
};

// The figures of the books on the device in hand that the tenant's must equal, by name:
// the payable and receivable accounts, the dues and both agings, each supplier's due and
// each customer's receivable by its server id.
std::map<QString, Money> booksOnDevice(TwoDevices &shop, bool byBucket = false)
{
    std::map<QString, Money> figures;
    const auto &accounts = shop.db().accounts();
    const auto codeOf = [&](const char *role) {
        return waitForTask(
                   shop.db().select(accounts).where(accounts.defaultFor.equals(QLatin1StringView(role))).getSingle())
            .code;
    };
    const QString receivable = codeOf("accounts_receivable");
    const QString payable = codeOf("accounts_payable");
    const TrialBalanceData trial = waitForTask(ledgerreports::trialBalance(shop.db(), {}));
    for (const TrialBalanceEntry &entry : trial.entries) {
        if (entry.accountCode == receivable)
            figures[QStringLiteral("receivable account")] = entry.debit - entry.credit;
        if (entry.accountCode == payable)
            figures[QStringLiteral("payable account")] = entry.credit - entry.debit;
    }
    const auto serverIdOf = [&shop](const QString &contactId) {
        const auto &table = shop.db().contacts();
        return waitForTask(shop.db().select(table).where(table.id.equals(contactId)).getSingle())
            .serverId.value_or(contactId);
    };
    const QList<SupplierDueSummary> dues =
        waitForTask(shop.scope().module<PurchaseLedgerModule>().dues().getSupplierDues());
    figures[QStringLiteral("dues")] = SupplierDuesRepository::totalsOf(dues).balance;
    for (const SupplierDueSummary &due : dues) {
        if (!due.balance.isZero())
            figures[QStringLiteral("owed to ") + serverIdOf(due.supplierId)] = due.balance;
    }
    const QDateTime now = shop.test->clock().now();
    for (const AgingType type : {AgingType::Payables, AgingType::Receivables}) {
        const AgingReportData aging = waitForTask(agingreport::get(shop.db(), type, now));
        const QString name = type == AgingType::Payables ? u"payables aging"_s : u"receivables aging"_s;
        figures[name] = aging.grandTotal;
        if (!byBucket)
            continue;
        figures[name + u" 0-30"_s] = aging.totalCurrent;
        figures[name + u" 31-60"_s] = aging.total31to60;
        figures[name + u" 61-90"_s] = aging.total61to90;
        figures[name + u" 90+"_s] = aging.total90Plus;
    }
    return figures;
}

// The bucket of an aging a statement's line dated `date` falls in, as of `now`.
QString bucketOf(const QDateTime &date, const QDateTime &now)
{
    if (date >= localdays::daysBefore(now, 30))
        return u" 0-30"_s;
    if (date >= localdays::daysBefore(now, 60))
        return u" 31-60"_s;
    if (date >= localdays::daysBefore(now, 90))
        return u" 61-90"_s;
    return u" 90+"_s;
}

// The same figures from the tenant's ledger and its contacts' statements.
std::map<QString, Money> booksOnTenant(TwoDevices &shop, bool byBucket = false)
{
    std::map<QString, Money> figures;
    Money owed;
    Money owing;
    ContactStatementRepository &statements = shop.scope().module<ContactsModule>().statements();
    const auto &table = shop.db().contacts();
    for (const auto &[id, contact] : shop.store.items(QStringLiteral("contacts"))) {
        const std::optional<Contact> here =
            waitForTask(shop.db().select(table).where(table.serverId.equals(QString::number(id))).getSingleOrNull());
        if (!here || !(here->isCustomer || here->isSupplier))
            continue;
        // The server's statement over all dates closes at the contact's balance; its lines
        // age it by their dates.
        const ContactStatementResult statement = waitForTask(statements.getStatementFromApi(here->id, {}));
        const Money balance = statement.closingBalance;
        const qint64 serverId = id;
        const auto age = [&](const QString &aging, int sign) {
            if (!byBucket)
                return;
            for (const StatementEntry &entry : statement.entries) {
                Money &bucket = figures[aging + bucketOf(entry.date, shop.test->clock().now())];
                bucket += sign < 0 ? entry.credit - entry.debit : entry.debit - entry.credit;
            }
            // The tenant books a return on a voucher naming no contact: no statement line of
            // it, but its balance moved on the return's date (a purchase return by what the
            // shop no longer owes, a sales return refunded to the receivable by what the
            // customer no longer owes).
            for (const bool purchase : {true, false}) {
                for (const auto &[returnId, stored] :
                     shop.store.items(purchase ? u"purchase_returns"_s : u"sales_returns"_s)) {
                    if (tenantjson::idOf(stored.value("contact_id", Json())) != serverId
                        || tenantjson::textOf(stored.value("status", Json())) != u"approved"
                        || (!purchase && tenantjson::textOf(stored.value("refund_method", Json())) != u"receivable"))
                        continue;
                    const Money amount = Money::fromDouble(stored.value("total_amount", 0.0));
                    const QDate day = QDate::fromString(
                        tenantjson::textOf(stored.value("return_date", Json())).left(10), Qt::ISODate);
                    const Money debit = purchase ? amount : -amount;
                    figures[aging + bucketOf(QDateTime(day, QTime(0, 0)), shop.test->clock().now())] +=
                        sign < 0 ? -debit : debit;
                }
            }
        };
        if (here->isSupplier && balance.isNegative()) {
            owed -= balance;
            figures[QStringLiteral("owed to ") + QString::number(id)] = -balance;
            age(u"payables aging"_s, -1);
        } else if (here->isCustomer && balance.isPositive()) {
            owing += balance;
            age(u"receivables aging"_s, 1);
        }
    }
    for (const QString &aging : {u"payables aging"_s, u"receivables aging"_s}) {
        if (!byBucket)
            break;
        for (const QString &bucket : {u" 0-30"_s, u" 31-60"_s, u" 61-90"_s, u" 90+"_s})
            figures[aging + bucket] += Money();
    }
    const auto accountBalance = [&shop](const char *role) {
        for (const auto &[id, account] : shop.store.items(QStringLiteral("accounts"))) {
            if (account.value("default_for", Json()) == role)
                return Money::fromDouble(account.value("current_balance", 0.0));
        }
        return Money();
    };
    figures[QStringLiteral("payable account")] = accountBalance("accounts_payable");
    figures[QStringLiteral("receivable account")] = accountBalance("accounts_receivable");
    figures[QStringLiteral("dues")] = owed;
    figures[QStringLiteral("payables aging")] = owed;
    figures[QStringLiteral("receivables aging")] = owing;
    return figures;
}

QString text(const std::map<QString, Money> &figures)
{
    QStringList lines;
    for (const auto &[name, amount] : figures)
        lines << name + u' ' + amount.text();
    return lines.join(QStringLiteral("; "));
}

// The day's figures on the device in hand: the dashboard's sales and sales count of `day`
// and the daily sales report's.
QStringList dayOnDevice(TwoDevices &shop, const QDateTime &day)
{
    const DashboardStats dashboard = waitForTask(
        shop.db().run([day](db::Connection &connection) { return DashboardRepository::statsAt(connection, day); }));
    const QDate date = day.toLocalTime().date();
    const DailySalesData daily = waitForTask(dailysales::get(shop.db(), {.from = date, .to = date}));
    return {u"dashboard "_s + dashboard.todaySales.text() + u" in "_s + QString::number(dashboard.todayOrders),
            u"daily sales "_s + daily.totalSales.text() + u" in "_s + QString::number(daily.totalOrders)};
}

// The same from the tenant's sales and refunds made on that day: a refund lowers the sales
// and counts as no sale.
QStringList dayOnTenant(TwoDevices &shop, const QDateTime &day)
{
    const QDate date = day.toLocalTime().date();
    const auto madeThatDay = [&date](const Json &item) {
        return QDateTime::fromString(tenantjson::textOf(item.value("created_at", Json())), Qt::ISODateWithMs)
                   .toLocalTime()
                   .date()
            == date;
    };
    Money sales;
    qint64 count = 0;
    for (const auto &[id, order] : shop.store.items(u"orders"_s)) {
        if (madeThatDay(order)) {
            sales += Money::fromDouble(order.value("order_amount", 0.0));
            ++count;
        }
    }
    for (const auto &[id, refund] : shop.store.items(u"refunds"_s)) {
        if (madeThatDay(refund))
            sales -= Money::fromDouble(refund.value("refund_amount", 0.0));
    }
    const QString figures = sales.text() + u" in "_s + QString::number(count);
    return {u"dashboard "_s + figures, u"daily sales "_s + figures};
}

// How many records of `collection` the tenant holds under the device's `localId`.
int heldOnTenant(TwoDevices &shop, const QString &collection, const QString &localId)
{
    int held = 0;
    for (const auto &[id, item] : shop.store.items(collection)) {
        if (tenantjson::textOf(item.value("local_id", Json())) == localId)
            ++held;
    }
    return held;
}

// The contact or product of server id `serverId` on the device in hand, as the edit form
// holds it: the fields an edit compares, by the tenant's names.
std::map<QString, QString> recordOnDevice(TwoDevices &shop, const QString &kind, qint64 serverId)
{
    if (kind == u"product") {
        const Product product = *shop.productOf(serverId);
        return {{u"name"_s, product.name},
                {u"code"_s, product.code.value_or(QString())},
                {u"selling_price"_s, Money::fromDouble(product.sellingPrice).text()}};
    }
    const auto &contacts = shop.db().contacts();
    const Contact contact =
        waitForTask(shop.db().select(contacts).where(contacts.serverId.equals(QString::number(serverId))).getSingle());
    return {{u"name"_s, contact.name},
            {u"phone"_s, contact.phone.value_or(QString())},
            {u"address"_s, contact.address.value_or(QString())}};
}

std::map<QString, QString> recordOnTenant(TwoDevices &shop, const QString &kind, qint64 serverId)
{
    const Json &item = *shop.store.find(kind == u"product" ? u"products"_s : u"contacts"_s, serverId);
    const auto textAt = [&item](const char *key) { return tenantjson::textOf(item.value(key, Json())); };
    const QString name =
        item.value("name", Json()).is_object() ? tenantjson::textOf(item["name"].value("en", Json())) : textAt("name");
    if (kind == u"product")
        return {{u"name"_s, name},
                {u"code"_s, textAt("product_code")},
                {u"selling_price"_s, Money::fromDouble(item.value("selling_price", 0.0)).text()}};
    return {{u"name"_s, name}, {u"phone"_s, textAt("phone")}, {u"address"_s, textAt("address")}};
}

// Edits one field of the record on the device in hand as its form does: every other field
// as the form shows it.
void editOnDevice(TwoDevices &shop, const QString &kind, qint64 serverId, const QString &field, const QString &value)
{
    if (kind == u"product") {
        const Product product = *shop.productOf(serverId);
        ProductUpdate update{.purchasePrice = product.purchasePrice,
                             .sellingPrice = field == u"selling_price" ? value.toDouble() : product.sellingPrice,
                             .tax = product.tax,
                             .name = field == u"name" ? value : product.name,
                             .nameAr = product.nameAr,
                             .code = field == u"code" ? std::optional(value) : product.code,
                             .discount = product.discount,
                             .discountType = product.discountType,
                             .categoryId = product.categoryId,
                             .brandId = product.brandId,
                             .unitId = product.unitId,
                             .reorderLevel = product.reorderLevel,
                             .expiryDate = product.expiryDate,
                             .expiryAlertDays = product.expiryAlertDays,
                             .multiUnitEnabled = product.multiUnitEnabled};
        waitForTask(shop.scope().module<ProductsModule>().repository().update(product.id, update));
        return;
    }
    const auto &contacts = shop.db().contacts();
    const Contact contact =
        waitForTask(shop.db().select(contacts).where(contacts.serverId.equals(QString::number(serverId))).getSingle());
    waitForTask(shop.scope().module<ContactsModule>().repository().update(
        contact.id,
        {.name = field == u"name" ? value : contact.name,
         .phone = field == u"phone" ? std::optional(value) : contact.phone,
         .email = contact.email,
         .address = field == u"address" ? std::optional(value) : contact.address,
         .taxNumber = contact.taxNumber,
         .isCustomer = contact.isCustomer,
         .isSupplier = contact.isSupplier,
         .isEmployee = contact.isEmployee,
         .balance = contact.balance}));
}

// A sale of `pieces` of `product` on the device in hand, to `customer` when given.
PlacedOrder sellOn(TwoDevices &shop, const Product &product, double pieces,
                   std::optional<QString> customer = std::nullopt)
{
    CartState cart = cart::addProduct({}, product).state;
    cart = cart::updateQuantity(cart, product.id, pieces);
    return waitForTask(shop.scope().module<OrdersModule>().orderService().placeOrder(
        newOrderOf(cart, {.customerId = std::move(customer)})));
}

// One piece of the first line of a sale the device in hand holds, given back.
QString refundOneOn(TwoDevices &shop, const QString &saleId)
{
    const giveback::SoldLines sold = waitForTask(
        shop.db().run([saleId](db::Connection &connection) { return giveback::soldLines(connection, saleId); }));
    const OrderItem &line = sold.lines.first();
    return waitForTask(shop.scope().module<OrdersModule>().refundRepository().processRefund(
        saleId,
        {{line.productId, line.productName, 1, line.price, giveback::taxPerUnit(line), giveback::factorOf(line)}},
        RefundReason::customerRequest, std::nullopt));
}

Account accountFor(TwoDevices &shop, const char *role)
{
    const auto &accounts = shop.db().accounts();
    return waitForTask(
        shop.db().select(accounts).where(accounts.defaultFor.equals(QLatin1StringView(role))).getSingle());
}

Contact contactOf(TwoDevices &shop, const QString &serverId)
{
    const auto &contacts = shop.db().contacts();
    return waitForTask(shop.db().select(contacts).where(contacts.serverId.equals(serverId)).getSingle());
}

// The server id of the first contact of a kind the device in hand holds.
QString firstContact(TwoDevices &shop, bool supplier)
{
    const auto &contacts = shop.db().contacts();
    return *waitForTask(shop.db()
                            .select(contacts)
                            .where((supplier ? contacts.isSupplier : contacts.isCustomer).equals(true)
                                   && contacts.serverId.isNotNull())
                            .orderBy({contacts.serverId.asc()})
                            .limit(1)
                            .getSingle())
                .serverId;
}

} // namespace

class TestShopAgreement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Seeded random sales, refunds, returns, receipts, stock takes, purchase invoices (paid in
    // part, some left waiting offline, one order invoiced on both devices and the refused
    // invoice withdrawn) and supplier payments on two devices, online and offline, with a
    // category edited on one device and deleted on the other, products taken off on a device or
    // deactivated or deleted on the tenant, and syncs between; while one device's changes wait,
    // its figures are the tenant's with its waiting effects on top; after both devices have
    // synced, every product's stock, existence and state and every contact's balance on each
    // device are the tenant's, every refund holds what the tenant paid out for it, and every
    // sale's "left to give back" is the same on both devices and the tenant. 20 steps of seed 2
    // in CI (they find a refund that froze the stock); LEDROVA_STOCK_STEPS and
    // LEDROVA_STOCK_SEED run it longer or otherwise.
    void stockAndGiveBacksAgreeOnEveryDevice()
    {
        const quint32 seed = qEnvironmentVariableIsSet("LEDROVA_STOCK_SEED")
            ? quint32(qEnvironmentVariableIntValue("LEDROVA_STOCK_SEED"))
            : 2;
        const int steps =
            qEnvironmentVariableIsSet("LEDROVA_STOCK_STEPS") ? qEnvironmentVariableIntValue("LEDROVA_STOCK_STEPS") : 20;
        TwoDevices shop(12);
        // Stock enough that no sale of the run is refused for want of it.
        for (const auto &[id, product] : shop.store.items(QStringLiteral("products")))
            shop.store.update(QStringLiteral("products"), id, {{"quantity", 1000}});
        for (const int device : {1, 0}) {
            shop.use(device);
            shop.fullSync();
        }
        StockProperty property(shop, seed);
        for (int step = 0; step < steps; ++step)
            property.step();

        shop.syncInTurn({0, 1, 0});
        for (const int device : {0, 1}) {
            shop.use(device);
            const QStringList apart = apartFromTenant(shop);
            QVERIFY2(apart.isEmpty(),
                     qPrintable(QStringLiteral("device %1, seed %2: stock apart: %3")
                                    .arg(device)
                                    .arg(seed)
                                    .arg(apart.join(QStringLiteral(", ")))));
            // Every refund holds what the tenant paid out for it, its tax in it, on both devices
            // (the one that made it and the one that pulled it).
            const auto &orders = shop.db().orders();
            for (const auto &[id, refund] : shop.store.items(QStringLiteral("refunds"))) {
                const QString localId = QString::fromStdString(refund.value("local_id", ""));
                const std::optional<Order> here =
                    waitForTask(shop.db().select(orders).where(orders.id.equals(localId)).getSingleOrNull());
                QVERIFY2(here, qPrintable(QStringLiteral("device %1 lacks refund %2").arg(device).arg(localId)));
                const Money paid = Money::fromDouble(refund.value("refund_amount", 0.0));
                const Money tax = Money::fromDouble(refund.value("refund_tax", 0.0));
                QVERIFY2(Money::fromDouble(-here->orderAmount) == paid && Money::fromDouble(-here->totalTax) == tax,
                         qPrintable(QStringLiteral("device %1, seed %2, refund %3: %4 (tax %5) here, %6 (tax %7) on "
                                                   "the tenant")
                                        .arg(device)
                                        .arg(seed)
                                        .arg(localId, Money::fromDouble(-here->orderAmount).text(),
                                             Money::fromDouble(-here->totalTax).text(), paid.text(), tax.text())));
            }
            for (const Sale &sale : property.sales()) {
                const std::optional<std::map<QString, double>> left = leftOnDevice(shop, sale.id);
                QVERIFY2(left, qPrintable(QStringLiteral("device %1 lacks sale %2").arg(device).arg(sale.id)));
                const QString differ = differences(*left, leftOnTenant(shop, sale.id));
                QVERIFY2(differ.isEmpty(),
                         qPrintable(QStringLiteral("device %1, seed %2, sale %3: left apart: %4")
                                        .arg(device)
                                        .arg(seed)
                                        .arg(sale.id, differ)));
            }
        }
    }

    // One approved purchase order invoiced on both devices offline: the tenant takes the first
    // device's invoice and refuses the second's. Withdrawn, the second device's stock and
    // supplier balances are the tenant's, at once and after the next sync, as on the first.
    void aWithdrawnInvoiceLeavesTheTenantsFigures()
    {
        TwoDevices shop(12);
        shop.fullSync();
        const auto &contacts = shop.db().contacts();
        const Contact supplier =
            waitForTask(shop.db()
                            .select(contacts)
                            .where(contacts.isSupplier.equals(true) && contacts.serverId.isNotNull())
                            .limit(1)
                            .getSingle());
        const std::optional<Product> product =
            shop.productOf(shop.store.items(QStringLiteral("products")).begin()->first);
        QVERIFY(product);
        PurchaseOrderRepository &orders = shop.scope().module<PurchaseModule>().purchaseOrders();
        const QString order =
            waitForTask(orders.create(supplier.id, shop.test->clock().now(), std::nullopt, std::nullopt,
                                      {{.productId = product->id, .quantity = 2, .unitPrice = 12.35}}));
        waitForTask(orders.approve(order));
        shop.fullSync();
        const auto &purchaseOrders = shop.db().purchaseOrders();
        const std::optional<QString> serverId =
            waitForTask(shop.db().select(purchaseOrders).where(purchaseOrders.id.equals(order)).getSingle()).serverId;
        QVERIFY(serverId);
        const auto orderOnDevice = [&shop, &serverId] {
            const auto &table = shop.db().purchaseOrders();
            return waitForTask(shop.db().select(table).where(table.serverId.equals(*serverId)).getSingle()).id;
        };

        QString refused;
        for (const int device : {1, 0}) {
            shop.use(device);
            shop.fullSync();
            shop.online(false);
            const QString invoice = waitForTask(
                shop.scope().module<PurchaseLedgerModule>().invoices().createFromPurchaseOrder(orderOnDevice(), 5.15));
            if (device == 1)
                refused = invoice;
        }
        shop.fullSync();
        shop.use(1);
        shop.fullSync();
        QVERIFY(!apartFromTenant(shop).isEmpty());
        RefusedChange change(nullptr, &shop.scope());
        change.setEntityType(PurchaseInvoiceService::entityType);
        change.setRecordId(refused);
        QTRY_VERIFY_WITH_TIMEOUT(change.withdrawable(), 30000);
        waitForTask(change.withdrawTask());
        QTRY_VERIFY_WITH_TIMEOUT(!shop.scope().syncEngine().isSyncing(), 60000);
        QVERIFY2(apartFromTenant(shop).isEmpty(), qPrintable(apartFromTenant(shop).join(u", ")));
        for (const int device : {1, 0}) {
            shop.use(device);
            shop.fullSync();
            QVERIFY2(apartFromTenant(shop).isEmpty(),
                     qPrintable(QStringLiteral("device %1: %2").arg(device).arg(apartFromTenant(shop).join(u", "))));
        }
    }

    // A product's stock typed on its form sets it: while the edit waits, what the other device
    // sells meanwhile does not move the figure the edit set; once both have synced, both
    // devices hold the tenant's, which the edit set.
    void aStockSetOnTheFormHoldsWhileItWaits()
    {
        TwoDevices shop(12);
        const qint64 id = shop.store.items(QStringLiteral("products")).begin()->first;
        shop.store.update(QStringLiteral("products"), id, {{"quantity", 100}});
        shop.use(1);
        shop.fullSync();
        shop.use(0);
        shop.fullSync();
        const Product before = *shop.productOf(id);
        shop.online(false);
        waitForTask(shop.scope().module<ProductsModule>().repository().update(before.id,
                                                                              {.purchasePrice = before.purchasePrice,
                                                                               .quantity = 40,
                                                                               .sellingPrice = before.sellingPrice,
                                                                               .tax = before.tax}));
        QCOMPARE(shop.productOf(id)->quantity, 40.0);

        shop.use(1);
        for (int sold = 0; sold < 2; ++sold) {
            const CartState cart = cart::addProduct({}, *shop.productOf(id)).state;
            waitForTask(shop.scope().module<OrdersModule>().orderService().placeOrder(
                newOrderOf(cart, shop.scope().module<PosModule>().checkout().choices())));
        }
        shop.fullSync();
        QCOMPARE(shop.store.find(QStringLiteral("products"), id)->value("quantity", 0.0), 98.0);

        shop.use(0);
        shop.online(false);
        waitForTask(shop.scope().dataSyncService()->pull(QStringLiteral("product")));
        QCOMPARE(shop.productOf(id)->quantity, 40.0);
        for (const int device : {0, 1}) {
            shop.use(device);
            shop.fullSync();
            QCOMPARE(shop.productOf(id)->quantity, 40.0);
            QCOMPARE(apartFromTenant(shop), QStringList());
        }
    }

    // A sale made offline by card, 500 g of a product at 18.65 a kilogram, sent a day later:
    // the tenant keeps it as made (its time, the card, 9.33 as the cart charged and the
    // receipt printed, booked on that day into the bank, half a kilogram out of stock); the
    // device keeps its own copy as it was, and the other device pulls it so, the day's sales
    // report showing it under the day it was made.
    void anOfflineSaleReachesTheOtherDeviceAsItWasMade()
    {
        TwoDevices shop(12);
        const auto unitNamed = [&shop](const char *shortName) {
            for (const auto &[id, unit] : shop.store.items(QStringLiteral("units"))) {
                if (unit.value("short_name", "") == shortName)
                    return id;
            }
            return qint64(0);
        };
        const qint64 kilogram = unitNamed("kg");
        const qint64 gram = unitNamed("g");
        const qint64 sold = shop.store.items(QStringLiteral("products")).begin()->first;
        shop.store.update(
            QStringLiteral("products"), sold,
            {{"unit", {{"id", kilogram}}}, {"selling_price", 18.65}, {"tax", 0}, {"discount", 0}, {"quantity", 50}});
        const qint64 bank = [&shop] {
            for (const auto &[id, account] : shop.store.items(QStringLiteral("accounts"))) {
                if (account.value("default_for", Json()) == "bank")
                    return id;
            }
            return qint64(0);
        }();
        const Money bankBefore =
            Money::fromDouble(shop.store.find(QStringLiteral("accounts"), bank)->value("current_balance", 0.0));
        shop.fullSync();
        const std::optional<Product> product = shop.productOf(sold);
        QVERIFY(product);
        const auto &units = shop.db().units();
        const Unit grams =
            waitForTask(shop.db().select(units).where(units.serverId.equals(QString::number(gram))).getSingle());

        shop.online(false);
        const QDateTime madeAt = shop.test->clock().now();
        CartState cart = cart::addProduct({}, *product).state;
        cart = cart::updateUnit(cart, product->id, {0.001, grams.id, grams.name});
        cart = cart::updateQuantity(cart, product->id, 500);
        QCOMPARE(cart.grandTotal(), Money::fromCents(9'33));
        const PlacedOrder placed = waitForTask(shop.scope().module<OrdersModule>().orderService().placeOrder(
            newOrderOf(cart, {.paymentMethod = PaymentMethod::Card})));
        QVERIFY(!shop.store.idOfLocal(QStringLiteral("orders"), placed.orderId));

        shop.test->clock().set(madeAt.addDays(1));
        shop.fullSync();
        const std::optional<qint64> onTenant = shop.store.idOfLocal(QStringLiteral("orders"), placed.orderId);
        QVERIFY(onTenant);
        const Json &order = *shop.store.find(QStringLiteral("orders"), *onTenant);
        QCOMPARE(
            QDateTime::fromString(QString::fromStdString(order["created_at"].get<std::string>()), Qt::ISODateWithMs),
            madeAt);
        QCOMPARE(QString::fromStdString(order.value("payment_method", "")), QStringLiteral("card"));
        QCOMPARE(Money::fromDouble(order["order_amount"].get<double>()), Money::fromCents(9'33));
        QCOMPARE(Money::fromDouble(shop.store.find(QStringLiteral("accounts"), bank)->value("current_balance", 0.0))
                     - bankBefore,
                 Money::fromCents(9'33));
        QStringList bookedOn;
        for (const auto &[id, voucher] : shop.store.items(QStringLiteral("vouchers"))) {
            if (voucher.value("reference_type", "") == "order" && voucher["reference_id"] == *onTenant)
                bookedOn << QString::fromStdString(voucher.value("voucher_date", ""));
        }
        QCOMPARE(bookedOn, QStringList{madeAt.toUTC().date().toString(Qt::ISODate)});
        QCOMPARE((*shop.store.find(QStringLiteral("products"), sold))["quantity"].get<double>(), 49.5);

        for (const int device : {0, 1}) {
            shop.use(device);
            shop.fullSync();
            const auto &orders = shop.db().orders();
            const std::optional<Order> here =
                waitForTask(shop.db().select(orders).where(orders.id.equals(placed.orderId)).getSingleOrNull());
            QVERIFY2(here, qPrintable(QStringLiteral("device %1").arg(device)));
            QCOMPARE(here->createdAt.toSecsSinceEpoch(), madeAt.toSecsSinceEpoch());
            QCOMPARE(here->paymentMethod, QStringLiteral("card"));
            QCOMPARE(Money::fromDouble(here->orderAmount), Money::fromCents(9'33));
            const QList<OrderItem> lines = waitForTask(
                shop.db().select(shop.db().orderItems()).where(shop.db().orderItems().orderId.equals(here->id)).get());
            QCOMPARE(lines.size(), 1);
            QCOMPARE(money::times(lines[0].price, lines[0].quantity), Money::fromCents(9'33));
            const DailySalesData daily =
                waitForTask(dailysales::get(shop.db(), {.from = madeAt.date(), .to = madeAt.addDays(1).date()}));
            QStringList days;
            for (const DailySalesEntry &day : daily.days) {
                for (const PaymentMethodBreakdown &paid : day.payments)
                    days << day.date.toString(Qt::ISODate) + u' ' + paid.method + u' ' + paid.total.text();
            }
            QCOMPARE(days, QStringList{madeAt.date().toString(Qt::ISODate) + QStringLiteral(" card 9.33")});
        }
    }

    // A sale's line discounts come back from the tenant as the device placed them: the day's
    // discount in the sales report is the same after the sync, on the device that sold and on
    // the other.
    void aSalesLineDiscountsComeBackAsPlaced()
    {
        TwoDevices shop(12);
        const qint64 sold = shop.store.items(QStringLiteral("products")).begin()->first;
        shop.store.update(QStringLiteral("products"), sold,
                          {{"selling_price", 10.0}, {"tax", 0}, {"discount", 1.0}, {"quantity", 50}});
        shop.fullSync();
        const std::optional<Product> product = shop.productOf(sold);
        QVERIFY(product);
        const QDateTime madeAt = shop.test->clock().now();
        const auto dayDiscount = [&shop, &madeAt] {
            const DailySalesData daily =
                waitForTask(dailysales::get(shop.db(), {.from = madeAt.date(), .to = madeAt.date()}));
            return daily.days.isEmpty() ? Money() : daily.days.first().discount;
        };
        const Money before = dayDiscount();
        CartState cart = cart::addProduct({}, *product).state;
        cart = cart::updateQuantity(cart, product->id, 2);
        QCOMPARE(cart.totalDiscount(), Money::fromCents(2'00));
        waitForTask(shop.scope().module<OrdersModule>().orderService().placeOrder(newOrderOf(cart, {})));
        QCOMPARE(dayDiscount(), before + Money::fromCents(2'00));

        for (const int device : {0, 1}) {
            shop.use(device);
            shop.fullSync();
            QVERIFY2(dayDiscount() == before + Money::fromCents(2'00),
                     qPrintable(QStringLiteral("device %1: %2").arg(device).arg(dayDiscount().text())));
        }
    }

    // A new demo shop: its suppliers' dues and both agings hold what each contact owes or is
    // owed before any voucher (its opening balance), and add up to the payable and receivable
    // accounts; both agings age that balance by the dates of each contact's statement on the
    // server (debts 38 to 45 days old are 31-60, not 90+) and the shop's past returns by their
    // dates; on two devices, before and after a purchase invoice and a purchase return, each
    // figure is the tenant's: its accounts and each contact's statement on the server.
    void theBooksOfANewShopAreTheTenantsOnTwoDevices()
    {
        TwoDevices shop(20);
        shop.fullSync();
        QCOMPARE(text(booksOnDevice(shop, true)), text(booksOnTenant(shop, true)));
        QVERIFY(!booksOnTenant(shop)[QStringLiteral("dues")].isZero());
        QVERIFY(!booksOnTenant(shop)[QStringLiteral("receivables aging")].isZero());
        QVERIFY(!booksOnDevice(shop, true)[QStringLiteral("payables aging 31-60")].isZero());
        QVERIFY(booksOnDevice(shop, true)[QStringLiteral("receivables aging 90+")].isZero());

        // A purchase from one supplier, invoiced; goods sent back to another.
        const auto &contacts = shop.db().contacts();
        const QList<Contact> suppliers = waitForTask(
            shop.db().select(contacts).where(contacts.isSupplier.equals(true) && contacts.serverId.isNotNull()).get());
        QVERIFY(suppliers.size() >= 2);
        const auto &products = shop.db().products();
        const Product product =
            waitForTask(shop.db().select(products).where(products.quantity.isBiggerOrEqual(3.0)).limit(1).getSingle());
        PurchaseOrderRepository &orders = shop.scope().module<PurchaseModule>().purchaseOrders();
        const QString order =
            waitForTask(orders.create(suppliers.at(1).id, shop.test->clock().now(), std::nullopt, std::nullopt,
                                      {{.productId = product.id, .quantity = 4, .unitPrice = 37.9}}));
        waitForTask(orders.approve(order));
        waitForTask(shop.scope().module<PurchaseLedgerModule>().invoices().createFromPurchaseOrder(order, 0));
        ReturnRepository &returns = shop.scope().module<ReturnsModule>().repository();
        const QString sentBack = waitForTask(returns.createPurchaseReturn(
            {.contactId = suppliers.at(0).id,
             .items = {{.productId = product.id, .productName = product.name, .quantity = 2, .unitPrice = 12.6}},
             .returnDate = shop.test->clock().now()}));
        waitForTask(returns.approvePurchaseReturn(sentBack));
        shop.fullSync();
        QCOMPARE(text(booksOnDevice(shop)), text(booksOnTenant(shop)));

        shop.use(1);
        shop.fullSync();
        QCOMPARE(text(booksOnDevice(shop)), text(booksOnTenant(shop)));
    }

    // Receipts from one customer, payments to one supplier (a voucher and a supplier payment)
    // and a sale to that customer, made offline on both devices: once both have synced, each
    // device's contact balances, account balances, trial balance (balanced), dues and agings
    // are the tenant's to the cent.
    void moneyMadeOfflineOnBothDevicesIsTheTenantsBooks()
    {
        TwoDevices shop(12);
        for (const int device : {1, 0}) {
            shop.use(device);
            shop.fullSync();
        }
        const QString customerId = firstContact(shop, false);
        const QString supplierId = firstContact(shop, true);
        for (const int device : {0, 1}) {
            shop.use(device);
            shop.fullSync();
            shop.online(false);
            const Contact customer = contactOf(shop, customerId);
            const Contact supplier = contactOf(shop, supplierId);
            const Account cash = mainCash(shop);
            const QDateTime now = shop.test->clock().now();
            const auto book = [&](const char *type, double amount, const char *counterRole, const Contact &contact) {
                bookQuickly(shop.scope(), QLatin1StringView(type), amount, cash, accountFor(shop, counterRole), now,
                            contact.id);
            };
            book("RV", 20.15 + device, "accounts_receivable", customer);
            book("PV", 9.35 + device, "accounts_payable", supplier);
            waitForTask(shop.scope().module<PurchaseLedgerModule>().payments().createPayment(
                supplier.id, 4.45 + device, cash.id, cash.name, now, std::nullopt, true));
            const Product product = *shop.productOf(shop.store.items(u"products"_s).begin()->first);
            sellOn(shop, product, 1 + device, customer.id);
            shop.tick();
        }
        shop.syncInTurn({0, 1, 0});
        for (const int device : {0, 1}) {
            shop.use(device);
            const QString on = QStringLiteral("device %1: ").arg(device);
            QVERIFY2(apartFromTenant(shop).isEmpty(), qPrintable(on + apartFromTenant(shop).join(u", ")));
            QVERIFY2(booksApart(shop.db(), shop.store).isEmpty(), qPrintable(on + booksApart(shop.db(), shop.store)));
            QVERIFY2(accountBalancesApart(shop.db(), shop.store).isEmpty(),
                     qPrintable(on + accountBalancesApart(shop.db(), shop.store)));
            QCOMPARE(text(booksOnDevice(shop)), text(booksOnTenant(shop)));
        }
    }

    // The cash account's balance while a payment of this device waits: a pull of the accounts
    // in between (another device's receipt moved the tenant's balance) shows the tenant's
    // balance with the waiting payment on top, to the cent; once sent, the tenant's own.
    void anAccountsBalanceKeepsTheVoucherThatWaits()
    {
        TwoDevices shop(13);
        for (const int device : {1, 0}) {
            shop.use(device);
            shop.fullSync();
        }
        shop.use(1);
        bookQuickly(shop.scope(), u"RV"_s, 30.10, mainCash(shop), accountFor(shop, "accounts_receivable"),
                    shop.test->clock().now());
        waitForTask(shop.scope().syncEngine().pushPending());
        shop.use(0);
        shop.online(false);
        const Account cash = mainCash(shop);
        bookQuickly(shop.scope(), u"PV"_s, 12.35, cash, accountFor(shop, "accounts_payable"), shop.test->clock().now());
        const auto tenantsCash = [&] {
            for (const auto &[id, item] : shop.store.items(u"accounts"_s)) {
                if (QString::number(id) == cash.serverId)
                    return Money::fromDouble(item.value("current_balance", 0.0));
            }
            return Money();
        };
        const Money before = tenantsCash();
        waitForTask(shop.scope().dataSyncService()->pull(u"account"_s));
        QCOMPARE(Money::fromDouble(mainCash(shop).currentBalance).text(), (before - Money::fromDouble(12.35)).text());
        shop.syncInTurn({0});
        QCOMPARE(Money::fromDouble(mainCash(shop).currentBalance).text(), tenantsCash().text());
        QCOMPARE(tenantsCash().text(), (before - Money::fromDouble(12.35)).text());
    }

    // One record edited offline on both devices, the first device sending first: where the
    // two edits are of different fields the tenant keeps both; where of the same field, the
    // last sent; either way both devices end on the tenant's record.
    void aRecordEditedOnBothDevicesEndsAsTheTenantHoldsIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("here");
        QTest::addColumn<QString>("there");
        QTest::newRow("a product's price here, its name there") << u"product"_s << u"selling_price"_s << u"name"_s;
        QTest::newRow("a product's price here, its barcode there") << u"product"_s << u"selling_price"_s << u"code"_s;
        QTest::newRow("a product's price on both") << u"product"_s << u"selling_price"_s << u"selling_price"_s;
        QTest::newRow("a contact's phone here, its address there") << u"contact"_s << u"phone"_s << u"address"_s;
        QTest::newRow("a contact's name here, its phone there") << u"contact"_s << u"name"_s << u"phone"_s;
        QTest::newRow("a contact's address on both") << u"contact"_s << u"address"_s << u"address"_s;
    }

    void aRecordEditedOnBothDevicesEndsAsTheTenantHoldsIt()
    {
        QFETCH(QString, kind);
        QFETCH(QString, here);
        QFETCH(QString, there);
        TwoDevices shop(12);
        const qint64 serverId = kind == u"product" ? shop.store.items(u"products"_s).begin()->first : [&shop] {
            shop.fullSync();
            return firstContact(shop, false).toLongLong();
        }();
        const auto valueOf = [](const QString &field, int device) {
            if (field == u"selling_price")
                return Money::fromCents(77'45 + 100 * device).text();
            return QStringLiteral("%1 typed on device %2").arg(field).arg(device);
        };
        const QStringList edited{here, there};
        for (const int device : {0, 1}) {
            shop.use(device);
            shop.fullSync();
            shop.online(false);
            editOnDevice(shop, kind, serverId, edited.at(device), valueOf(edited.at(device), device));
            QCOMPARE(recordOnDevice(shop, kind, serverId)[edited.at(device)], valueOf(edited.at(device), device));
            shop.tick();
        }
        shop.syncInTurn({0, 1, 0});
        const std::map<QString, QString> held = recordOnTenant(shop, kind, serverId);
        QCOMPARE(held.at(there), valueOf(there, 1));
        if (here != there)
            QCOMPARE(held.at(here), valueOf(here, 0));
        for (const int device : {0, 1}) {
            shop.use(device);
            QCOMPARE(recordOnDevice(shop, kind, serverId), held);
        }
    }

    // A device closed and opened again while offline, with a sale, a refund and a receipt
    // waiting: before and after the restart its stock, the contact's
    // balance and today's figures are the tenant's with the waiting changes on top; online
    // again, each change reaches the tenant once and the device holds the tenant's figures.
    void waitingChangesOutliveARestartOffline()
    {
        TwoDevices shop(12);
        const qint64 sold = shop.store.items(u"products"_s).begin()->first;
        shop.store.update(u"products"_s, sold, {{"quantity", 100}});
        shop.syncInTurn({1, 0});
        const QString customerId = firstContact(shop, false);
        const PlacedOrder earlier = sellOn(shop, *shop.productOf(sold), 3);
        QVERIFY(earlier.synced);
        const QDateTime today = shop.test->clock().now();

        shop.online(false);
        const Contact customer = contactOf(shop, customerId);
        const PlacedOrder sale = sellOn(shop, *shop.productOf(sold), 2, customer.id);
        const QString refund = refundOneOn(shop, earlier.orderId);
        const Account cash = mainCash(shop);
        const Account receivable = accountFor(shop, "accounts_receivable");
        const QString receipt = bookQuickly(shop.scope(), u"RV"_s, 12.4, cash, receivable, today, customer.id);
        const double stockBefore = shop.store.find(u"products"_s, sold)->value("quantity", 0.0);
        const Money balanceBefore =
            Money::fromDouble(shop.store.find(u"contacts"_s, customerId.toLongLong())->value("balance", 0.0));
        const Money saleAmount = Money::fromDouble(
            waitForTask(
                shop.db().select(shop.db().orders()).where(shop.db().orders().id.equals(sale.orderId)).getSingle())
                .orderAmount);
        const Money refundAmount = Money::fromDouble(
            waitForTask(shop.db().select(shop.db().orders()).where(shop.db().orders().id.equals(refund)).getSingle())
                .orderAmount);
        QStringList tenantDay = dayOnTenant(shop, today);
        const QStringList expectedDay = [&] {
            const QStringList parts = tenantDay.first().split(u' ');
            const Money sales = Money::fromCents(qRound64(parts.at(1).toDouble() * 100)) + saleAmount + refundAmount;
            const QString figures = sales.text() + u" in "_s + QString::number(parts.at(3).toLongLong() + 1);
            return QStringList{u"dashboard "_s + figures, u"daily sales "_s + figures};
        }();
        const auto figuresWhileWaiting = [&](const char *when) {
            const QString at = QLatin1StringView(when);
            QCOMPARE(shop.productOf(sold)->quantity, stockBefore - 2 + 1);
            QVERIFY2(Money::fromDouble(contactOf(shop, customerId).balance) == balanceBefore - Money::fromCents(12'40),
                     qPrintable(at + Money::fromDouble(contactOf(shop, customerId).balance).text()));
            QCOMPARE(dayOnDevice(shop, today), expectedDay);
        };
        figuresWhileWaiting("before the restart: ");
        const qint64 waiting = waitForTask(shop.scope().syncQueueDao().countUnsent());
        QVERIFY(waiting >= 3);
        for (int again = 0; again < 2; ++again) {
            shop.restart(true);
            figuresWhileWaiting("after the restart: ");
            QCOMPARE(waitForTask(shop.scope().syncQueueDao().countUnsent()), waiting);
            QCOMPARE(heldOnTenant(shop, u"orders"_s, sale.orderId), 0);
        }

        shop.online(true);
        shop.fullSync();
        QCOMPARE(heldOnTenant(shop, u"orders"_s, sale.orderId), 1);
        QCOMPARE(heldOnTenant(shop, u"refunds"_s, refund), 1);
        const auto &vouchers = shop.db().vouchers();
        const std::optional<QString> receiptOnTenant =
            waitForTask(shop.db().select(vouchers).where(vouchers.id.equals(receipt)).getSingle()).serverId;
        QVERIFY(receiptOnTenant);
        QVERIFY(shop.store.find(u"vouchers"_s, receiptOnTenant->toLongLong()));
        QCOMPARE(waitForTask(shop.scope().syncQueueDao().countUnsent()), qint64(0));
        QCOMPARE(apartFromTenant(shop), QStringList());
        QCOMPARE(dayOnDevice(shop, today), dayOnTenant(shop, today));
        QCOMPARE(dayOnTenant(shop, today), expectedDay);
    }

    // Sales on both devices, one of them offline, and a refund made offline on the other
    // device of a sale the first made, sent the next day: both devices' dashboard and daily
    // sales of each day are the tenant's once both have synced.
    void theDaysFiguresAreTheTenantsOnBothDevices()
    {
        TwoDevices shop(12);
        const qint64 sold = shop.store.items(u"products"_s).begin()->first;
        shop.store.update(u"products"_s, sold, {{"quantity", 100}});
        shop.syncInTurn({1, 0});
        const QDateTime firstDay = shop.test->clock().now();
        const PlacedOrder online = sellOn(shop, *shop.productOf(sold), 2);
        QVERIFY(online.synced);
        shop.online(false);
        sellOn(shop, *shop.productOf(sold), 1);

        shop.use(1);
        shop.fullSync();
        shop.online(false);
        sellOn(shop, *shop.productOf(sold), 3);
        refundOneOn(shop, online.orderId);

        const QDateTime nextDay = firstDay.addDays(1);
        shop.test->clock().set(nextDay);
        shop.syncInTurn({1, 0, 1});
        for (const int device : {0, 1}) {
            shop.use(device);
            for (const QDateTime &day : {firstDay, nextDay})
                QCOMPARE(dayOnDevice(shop, day), dayOnTenant(shop, day));
        }
    }
};

LEDROVA_TEST_MAIN(TestShopAgreement)
#include "tst_shop_agreement.moc"
