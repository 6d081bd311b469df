#pragma once

#include "core/utils/app_error.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

class HttpClient;

// The four reports the tenant's server computes: sold goods, purchased goods, sales
// performance and inventory. Nothing of them is stored on the device. Every answer must be a
// JSON object whose "data" is a list of objects and whose "summary" is an object (either may
// be absent or null); the sold goods and inventory answers take their numbers only as JSON
// numbers, the purchased goods and sales performance answers read them tolerantly. Any other
// shape refuses the whole answer (ReportAnswerError): a report never shows part of a list.

// An answer of a report endpoint that does not have the report's shape.
class ReportAnswerError : public AppError
{
public:
    explicit ReportAnswerError(const QString &detail);
};

// One product line of a sales order.
struct SoldGoodsItem
{
    QString id;
    QString productId;
    QString productName;
    std::optional<QString> customerName;
    std::optional<QString> source;
    double quantity = 0;
    Money price;
    QString date; // shown as received
    QString orderNumber;
    QString orderId;
    QString orderStatus = QStringLiteral("completed");

    // Only a line of an order still "pending" (exactly) can be corrected.
    bool isPending() const { return orderStatus == u"pending"; }
};

// The totals are the server's, never summed here.
struct SoldGoodsData
{
    QList<SoldGoodsItem> items;
    qint64 totalItems = 0;
    double totalQty = 0;
    Money totalRevenue;

    // Throws ReportAnswerError.
    static SoldGoodsData fromBody(const nlohmann::ordered_json &body);
};

// One product line of a purchase invoice.
struct PurchasedGoodsItem
{
    QString id;
    QString productId;
    QString productName;
    std::optional<QString> supplierName;
    double quantity = 0;
    double unitPrice = 0;
    QString date;
    QString invoiceNumber;
    QString invoiceId;
    QString invoiceStatus = QStringLiteral("approved");

    // Only a line of a "draft" invoice (exactly) can be corrected.
    bool isDraft() const { return invoiceStatus == u"draft"; }
};

struct PurchasedGoodsData
{
    QList<PurchasedGoodsItem> items;
    qint64 totalItems = 0;
    double totalQty = 0;
    Money totalValue;

    static PurchasedGoodsData fromBody(const nlohmann::ordered_json &body);
};

struct SalesPerformanceItem
{
    QString name;
    qint64 totalQty = 0;
    qint64 transactionCount = 0;
    Money totalRevenue;
};

// The products in the server's order (best or least selling first) with its grand totals.
struct SalesPerformanceData
{
    QList<SalesPerformanceItem> items;
    Money grandTotalRevenue;
    qint64 grandTotalQty = 0;
    qint64 grandTransactionCount = 0;

    static SalesPerformanceData fromBody(const nlohmann::ordered_json &body);
};

enum class InventoryStatus { InStock, LowStock, OutOfStock };

struct InventoryItem
{
    QString name;
    QString code;
    std::optional<QString> unit;
    qint64 quantity = 0;
    qint64 effectiveThreshold = 10;

    // Out at 0 or less, low up to the threshold (included), else in stock: only the badge.
    InventoryStatus status() const;
};

// Which products are listed, and the counts, are the server's.
struct InventoryReportData
{
    QList<InventoryItem> items;
    qint64 totalProducts = 0;
    qint64 inStockCount = 0;
    qint64 lowStockCount = 0;
    qint64 outOfStockCount = 0;

    static InventoryReportData fromBody(const nlohmann::ordered_json &body);
};

// The requests of the four reports and the two line corrections. Every failure (the
// request's HttpError, a ReportAnswerError) reaches the caller.
class ServerReportRepository
{
public:
    using ClientSource = std::function<std::shared_ptr<HttpClient>()>;

    // `client` gives the tenant client of the moment at each request, so a new sign-in is
    // followed.
    explicit ServerReportRepository(ClientSource client);

    // GET with the range's "from" and "to" (yyyy-MM-dd) each only when given; no query without
    // either.
    QCoro::Task<SoldGoodsData> getSoldGoods(LocalDayRange range);
    QCoro::Task<PurchasedGoodsData> getPurchasedGoods(LocalDayRange range);
    // The same with "sort" ("desc" best selling first, "asc").
    QCoro::Task<SalesPerformanceData> getSalesPerformance(LocalDayRange range, QString sort);
    // GET with "status" ("ok", "low", "out") only when not empty.
    QCoro::Task<InventoryReportData> getInventoryReport(QString status);

    // PATCH of one line; the answer's body is not read.
    QCoro::Task<> editSoldLine(QString id, double quantity);
    QCoro::Task<> editPurchasedLine(QString id, double quantity, double unitPrice);

private:
    ClientSource m_client;
};
