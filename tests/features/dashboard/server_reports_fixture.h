#pragma once

#include "core/api/http_fixture.h"
#include "features/reports/data/server_reports.h"
#include "features/reports/providers/server_report_states.h"
#include "features/reports/server_reports_module.h"
#include "support/wait_for_task.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

#include <QAbstractItemModel>
#include <QSignalSpy>

// A device signed in to the demo shop (20 products) served by TenantApi over its own store,
// with the shop's open documents: purchase invoice PI-0001 (approved, November) and PI-0002
// (draft, this month) and a pending order of this month. The device's clock, and the
// store's, stand at 2026-12-13 14:05 UTC.
struct ServerReportsFixture
{
    explicit ServerReportsFixture(double timeScale = 1.0) : http(timeScale)
    {
        store.setClock([this] { return http.test->clock().now(); });
        DemoShop::fill(store, 20);
        DemoShop::addOpenDocuments(store);
        api.serve(http.server);
        http.signIn(store.issueToken());
    }

    ServerReportsModule &reports() { return http.scope().module<ServerReportsModule>(); }

    // Reads the report as a screen opening it does, and waits for the outcome.
    static bool settled(ServerReport &report)
    {
        report.ensureLoaded();
        return QTest::qWaitFor([&] { return report.status() != FutureState::Loading && !report.refreshing(); });
    }
    // Waits for a read just started (a refresh or a new filter).
    static bool reread(ServerReport &report)
    {
        return QTest::qWaitFor([&] { return report.status() != FutureState::Loading && !report.refreshing(); });
    }

    // The value of `role` in every row.
    static QStringList column(ServerReport &report, const char *role)
    {
        QStringList values;
        for (int row = 0; row < report.rows()->rowCount(); ++row)
            values.append(report.rowAt(row).value(QLatin1String(role)).toString());
        return values;
    }

    // The query of each request to `path`, "key=value&..." in the order sent.
    QStringList queries(const QString &path) const
    {
        QStringList sent;
        for (const RecordedRequest &request : http.server.requestsTo(path)) {
            QStringList parts;
            for (const auto &[key, value] : request.query)
                parts.append(key + u'=' + value);
            sent.append(parts.join(u'&'));
        }
        return sent;
    }

    // The local id of the first line of the pending order (the only one of the shop).
    QString pendingLine() const
    {
        for (const auto &[id, order] : store.items(QStringLiteral("orders"))) {
            if (order.value("order_status", nlohmann::ordered_json()) == "pending")
                return QStringLiteral("%1-1").arg(id);
        }
        return {};
    }

    HttpFixture http;
    TenantStore store;
    TenantApi api{store, DemoShop::account(QStringLiteral("reports@ledrova.test"), QStringLiteral("secret"))};
};
