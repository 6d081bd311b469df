/*
 * Asks the server for the purchase invoices and supplier payments changed since the last
 * successful request, and logs how many came. Both public functions hand their path, sync time
 * key, list key and noun to one shared coroutine. It keeps no records; what lasts is the sync
 * time, which moves on after a usable answer.
 */
#include "features/purchase/data/purchase_document_fetches.h"

#include "core/api/http_client.h"
#include "core/api/http_error.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_logging.h"
#include "core/utils/clock.h"
#include "core/utils/json_readers.h"

namespace {

// One of the twin fetches: where it asks, the sync time it keeps, the key of its list and
// what its log lines call it.
struct CountedFetch
{
    // A reference, not a copy, so the path must outlive the suspended request. The two paths used
    // are namespace constants, which last as long as the program.
    const QString &path;
    QString timeKey;
    const char *listKey;
    const char *noun;
};

QCoro::Task<> fetchCounted(DataSyncService &service, CountedFetch fetch)
{
    const std::optional<QString> since = service.syncTimes().get(fetch.timeKey);
    // Taken before the request: a record changed while the answer is on its way then falls after
    // the kept time and is asked for next time.
    const QDateTime startedAt = service.clock().now();
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> request = service.fetch(fetch.path, DataSyncService::listQuery(200, 1, since));
        response = co_await std::move(request);
    } catch (const HttpError &error) {
        qCInfo(lcDataSync).noquote().nospace()
            << "DataSync: " << fetch.noun << " sync failed: " << QString::fromUtf8(error.what());
        co_return;
    }
    // A body that isn't a JSON object leaves the sync time alone, so the same span is asked for
    // again.
    if (!response.body.is_object())
        co_return;
    const std::optional<QList<const nlohmann::ordered_json *>> items =
        JsonReaders::listOf(response.body, fetch.listKey);
    // An object with an empty or absent list still moves the time on; just the log line is left
    // out.
    service.syncTimes().touchStartedAt(fetch.timeKey, startedAt);
    if (items && !items->isEmpty())
        qCDebug(lcDataSync).noquote().nospace() << "DataSync: synced " << items->size() << ' ' << fetch.noun
                                                << "s (delta=" << (since ? "true" : "false") << ')';
}

} // namespace

QCoro::Task<> purchasefetches::fetchPurchaseInvoices(DataSyncService &service)
{
    return fetchCounted(service,
                        {invoiceListPath, QStringLiteral("purchase_invoices"), "invoices", "purchase invoice"});
}

QCoro::Task<> purchasefetches::fetchSupplierPayments(DataSyncService &service)
{
    return fetchCounted(service,
                        {paymentListPath, QStringLiteral("supplier_payments"), "payments", "supplier payment"});
}
