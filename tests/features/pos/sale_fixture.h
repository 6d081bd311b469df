/*
 * Seeds a local database with a small shop and gives point-of-sale tests short ways to build sales
 * and read back what they stored. The constructor signs in and waits for the seed, so a test body
 * can use the rows at once. From there a test either makes an order with line() and sale() or
 * fills a real cart, runs the code under test, then checks orders, items, queue and stock through
 * the readers. These block until their query finishes. The numbers in line() repeat the seed by
 * hand, so the two must change together.
 */
#pragma once

#include "cart_columns.h"
#include "core/api/http_fixture.h"
#include "core/db/app_database.h"
#include "core/sync/sync_queue_dao.h"
#include "features/orders/data/order_service.h"
#include "features/orders/orders_module.h"
#include "features/pos/data/sale_order.h"
#include "support/fake_tenant_store.h"
#include "support/wait_for_task.h"

#include <algorithm>

// A shop to sell from, signed in to the fake tenant. Products (server id, stock, price, tax,
// discount): tea "42" 20 at 10 with 15 % tax and 1 off, jam "43" 5 at 4, and salt, which
// the server does not know yet. Units: box "15", crate without a server id. Customers:
// "Cash Customer" "9", and one the server does not know yet (newCustomer). The main cash
// account "3" is active; an inactive one holds the role too.
class SaleFixture : public HttpFixture
{
public:
    static inline const QString newCustomer = QStringLiteral("c0a8f2e4-1b3d-4c5e-8f7a-9b0c1d2e3f40");

    // A test that must catch a sale still in progress passes 1.0, as the double-press test does
    // together with a 300 ms reply delay.
    explicit SaleFixture(double timeScale = 0.01, QString folder = {}) : HttpFixture(timeScale, std::move(folder))
    {
        signIn(QStringLiteral("token"));
        // One transaction holds the whole seed, so a test does not start on a half-filled shop.
        waitForTask(db().transaction([](db::Connection &c) {
            const auto product = [&c](const char *id, std::optional<QString> serverId, double stock, double price,
                                      double tax, double discount) {
                ProductsCompanion row = ProductsCompanion::insert(
                    {.id = QLatin1StringView(id), .name = QLatin1StringView(id), .sellingPrice = price});
                // Left empty for salt, which is what makes a checkout refuse it as unsynced.
                row.serverId = std::move(serverId);
                row.quantity = stock;
                // Half the selling price gives tea 5 and jam 2, the costs that line() repeats.
                row.purchasePrice = price / 2;
                row.tax = tax;
                row.discount = discount;
                c.into(ProductsTable::instance()).insert(row);
            };
            product("tea", QStringLiteral("42"), 20, 10, 15, 1);
            product("jam", QStringLiteral("43"), 5, 4, 0, 0);
            // With 50 in stock, a refused sale of a few salt points to the missing server id and
            // not to a shortage.
            product("salt", std::nullopt, 50, 1, 0, 0);
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert(
                    {.id = QStringLiteral("box"), .serverId = QStringLiteral("15"), .name = QStringLiteral("Box")}));
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert({.id = QStringLiteral("crate"), .name = QStringLiteral("Crate")}));
            ContactsCompanion cash = ContactsCompanion::insert({.id = QStringLiteral("cash"),
                                                                .serverId = QStringLiteral("9"),
                                                                .name = QStringLiteral("Cash Customer")});
            cash.isCustomer = true;
            c.into(ContactsTable::instance()).insert(cash);
            ContactsCompanion fresh = ContactsCompanion::insert({.id = newCustomer, .name = QStringLiteral("Noura")});
            fresh.isCustomer = true;
            c.into(ContactsTable::instance()).insert(fresh);
            const auto account = [&c](const char *id, const char *serverId, bool active) {
                AccountsCompanion row = AccountsCompanion::insert({.id = QLatin1StringView(id),
                                                                   .code = QLatin1StringView(id),
                                                                   .name = QStringLiteral("Cash"),
                                                                   .type = QStringLiteral("asset"),
                                                                   .nature = QStringLiteral("debit")});
                row.serverId = QLatin1StringView(serverId);
                // Both accounts carry this role, so only the active flag tells them apart.
                row.defaultFor = QStringLiteral("main_cash");
                row.active = active;
                c.into(AccountsTable::instance()).insert(row);
            };
            account("main", "3", true);
            account("old", "2", false);
        }));
    }

    AppDatabase &db() { return scope().appDatabase(); }
    OrderService &orders() { return scope().module<OrdersModule>().orderService(); }
    // Sales placed after this are still stored locally, so orderRows() and stock() show their
    // effect.
    void goOffline() { test->connectivity().report({ConnectionKind::none}); }

    // A line of `quantity` of a product as the cart makes it; a unit with its factor.
    static CartItem line(const char *productId, double quantity, std::optional<QString> unitId = std::nullopt,
                         double factor = 1)
    {
        // Every id other than tea gets jam's figures: line("salt", 1) is priced at 4, although the
        // seeded salt sells at 1.
        const bool tea = QLatin1StringView(productId) == u"tea";
        // The price is not multiplied by the factor: tea in a box of 12 stays at 10 here, while a
        // unit change in the cart would make it 120. The stock limit of 100 is above the seeded 20
        // and 5, so a line can ask for more than the shop holds.
        return CartItem{.productId = QLatin1StringView(productId),
                        .name = QLatin1StringView(productId),
                        .price = tea ? 10.0 : 4.0,
                        .purchasePrice = tea ? 5.0 : 2.0,
                        .quantity = quantity,
                        .taxRate = tea ? 15.0 : 0.0,
                        .discount = tea ? 1.0 : 0.0,
                        .maxStock = 100,
                        .unitId = unitId,
                        .unitName = unitId,
                        .conversionFactor = factor};
    }

    static NewOrder sale(QList<CartItem> lines, CheckoutChoices choices = {})
    {
        // Uses the same conversion as the cart tests, so totals and line figures are computed, not
        // typed in; nothing is stored yet.
        return newOrderOf(CartState{std::move(lines)}, choices);
    }

    // No order is requested, so look rows up by their fields when a test stores more than one.
    QList<Order> orderRows() { return waitForTask(db().select(db().orders()).get()); }
    QList<OrderItem> itemRows() { return waitForTask(db().select(db().orderItems()).get()); }
    QList<SyncQueueData> queued() { return waitForTask(scope().syncQueueDao().getAll()); }
    double stock(const char *productId)
    {
        // Counted in the product's own unit: 500 sold at a factor of 0.001 lowers it by 0.5.
        const auto &products = db().products();
        return waitForTask(db().select(products).where(products.id.equals(QLatin1StringView(productId))).getSingle())
            .quantity;
    }
};
