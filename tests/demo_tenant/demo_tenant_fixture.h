#pragma once

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "support/wait_for_task.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

// The demo tenant (its store and APIs, the demo shop of `products` products) served by the
// fake server, and a container pointed at it. The tenant's clock is the container's, so
// the change times it gives and the sync times the device keeps compare as they would with
// synchronised clocks.
class DemoTenantFixture : public HttpFixture
{
public:
    static inline const QString email = QStringLiteral("demo@ledrova.test");
    static inline const QString password = QStringLiteral("demo1234");

    // `timeScale` scales the clients' time-outs (HttpFixture).
    explicit DemoTenantFixture(int products = 300, double timeScale = 1.0) :
        HttpFixture(timeScale),
        api(store, DemoShop::account(email, password))
    {
        store.setClock([this] { return test->clock().now(); });
        DemoShop::fill(store, products);
        api.serve(server);
    }

    AppDatabase &db() { return scope().appDatabase(); }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db().select(table).get());
    }

    TenantStore store;
    TenantApi api;
};
