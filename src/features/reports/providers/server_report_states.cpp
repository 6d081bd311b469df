/*
 * Holds the reports whose figures come from the server: sold goods, purchased goods, sales
 * performance and inventory. Each read() hands a repository task to show(); the answer is kept in
 * m_data, which the summary texts read, and the row model gets a function that makes its cells
 * from the same data on demand. Dated reports reload when their range changes, the sort and the
 * stock filter reload through their setters. Goods reports can also send a line correction, one at
 * a time through correct(), and refresh after it has succeeded. Opening a record first looks up
 * the local id for the server's one.
 */
#include "features/reports/providers/server_report_states.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/router/router.h"
#include "core/utils/clock.h"
#include "core/utils/number_text.h"
#include "features/reports/data/server_reports.h"
#include "features/reports/providers/report_rows.h"
#include "features/reports/providers/report_text.h"

#include <QCoreApplication>

#include <algorithm>

using reporttext::plainAmount;

namespace {

// "× 3.0": the shortest decimal form, with at least one decimal.
QString timesText(double quantity)
{
    return QStringLiteral("× ") + plainNumberText(quantity);
}

// "Order #12  •  2026-03-05 10:00"
QString documentLine(const QString &document, const QString &number, const QString &date)
{
    return document + QStringLiteral(" #") + number + QStringLiteral("  •  ") + date;
}

// The local id of the record holding `serverId`, else the id as given (the screen then
// shows that it has none).
template <typename Table>
QCoro::Task<> openRecord(AppDatabase &database, QPointer<Router> router, QString route, const Table *table,
                         QString serverId)
{
    // The route, the id and the router pointer are taken by value because the caller returns while
    // the query is still running. The database and the table are not copied and must outlive the
    // read.
    QString id = serverId;
    try {
        auto read = database.select(*table).where(table->serverId.equals(serverId)).get();
        const auto rows = co_await std::move(read);
        if (!rows.isEmpty())
            id = rows.first().id;
    } catch (const std::exception &) {
        co_return; // the database has closed: the program is ending
    }
    // The router may have been destroyed during the query; then there is nowhere to go and the
    // result is dropped.
    if (router)
        router->pushNamed(route, {{QStringLiteral("id"), id}});
}

} // namespace

ServerReport::ServerReport(std::shared_ptr<ServerReportRepository> repository, QList<QByteArray> roles,
                           QObject *parent) :
    ReportFrame(parent),
    m_repository(std::move(repository)),
    m_rows(std::make_unique<ReportRows>(std::move(roles)))
{
}

// Defined here, where ReportRows is a complete type, which destroying the held model needs.
ServerReport::~ServerReport() = default;

QAbstractItemModel *ServerReport::rows() const
{
    return m_rows.get();
}

bool ServerReport::empty() const
{
    // Also true before the first answer, as the model starts with no rows.
    return m_rows->rowCount() == 0;
}

QVariantMap ServerReport::rowAt(int row) const
{
    return m_rows->rowAt(row);
}

DatedServerReport::DatedServerReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                                     QList<QByteArray> roles, QObject *parent) :
    ServerReport(std::move(repository), std::move(roles), parent),
    m_range(clock)
{
    // The range starts as this month so far: on 2026-03-17 it runs from 2026-03-01 to 2026-03-17.
    // The clock was copied into m_range and not moved, since it is still read here.
    const QDate today = clock->now().toLocalTime().date();
    m_range.setRange(QDate(today.year(), today.month(), 1), today);
    // Connected only after the default range is set. The other way round, setRange() would call
    // reload(), and with it the virtual read(), while the derived report is not built yet.
    connect(&m_range, &ReportDateRange::changed, this, [this] {
        // A refused choice leaves the range as it was, so there is nothing new to read.
        if (m_range.refusal().isEmpty())
            reload();
    });
}

GoodsReport::GoodsReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                         AppDatabase &database, Router &router, QList<QByteArray> roles, QObject *parent) :
    DatedServerReport(std::move(repository), std::move(clock), std::move(roles), parent),
    m_database(database),
    m_router(router)
{
}

QString GoodsReport::quantityError(const QString &text)
{
    // An empty result means the text is accepted. Text that is no number, 0 and negative numbers
    // all get the message.
    const std::optional<double> quantity = parseNumber(text);
    return quantity && *quantity > 0 ? QString() : QCoreApplication::translate("ServerReports", "Quantity must be > 0");
}

void GoodsReport::openProduct(const QString &productId)
{
    openByServerId(QStringLiteral("product-edit"), ProductsTable::instance(), productId);
}

template <typename Table>
void GoodsReport::openByServerId(const QString &route, const Table &table, const QString &serverId)
{
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped, so this returns before the screen opens.
    openRecord(m_database, QPointer<Router>(&m_router), route, &table, serverId);
}

// Starts one correction and gives true when it was started, not when it was saved; the outcome
// comes later as lineSaved or lineFailed. While one is under way a second is turned down before
// `send` is called, so no request is made for it.
bool GoodsReport::correct(std::function<QCoro::Task<>()> send)
{
    if (m_saving)
        return false;
    m_saving = true;
    Q_EMIT savingChanged();
    finishCorrection(send(), QPointer<GoodsReport>(this));
    return true;
}

// Waits for the server's outcome and reports it. It touches the report through `self` alone,
// because the screen's report may be gone by the time the answer comes.
QCoro::Task<> GoodsReport::finishCorrection(QCoro::Task<> task, QPointer<GoodsReport> self)
{
    // Kept beyond the catch block so that success and failure share the steps that end the saving
    // state.
    std::optional<QString> failure;
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // Cleared before the outcome is announced, so a handler of lineSaved or lineFailed can already
    // start the next correction.
    self->m_saving = false;
    Q_EMIT self->savingChanged();
    if (failure) {
        Q_EMIT self->lineFailed(QCoreApplication::translate("ServerReports", "Error") + QStringLiteral(": ")
                                + *failure);
        co_return;
    }
    Q_EMIT self->lineSaved();
    // refresh() and not reload(): the old rows stay visible until the corrected ones arrive. After
    // a failure nothing is read again.
    self->refresh();
}

namespace {
// The order must match the role names given in the constructor below, because the model passes a
// role's place in that list. SoldTitle is 3, and "title" is the name at place 3; a value added to
// one list alone shifts the cells after it.
enum SoldRole {
    SoldId,
    SoldProduct,
    SoldOrder,
    SoldTitle,
    SoldCustomer,
    SoldOrderLine,
    SoldQuantity,
    SoldPrice,
    SoldPending,
    SoldSheetOrder,
    SoldEditHint,
    SoldQuantityValue
};
} // namespace

SoldGoodsReport::SoldGoodsReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                                 AppDatabase &database, Router &router, QObject *parent) :
    GoodsReport(std::move(repository), std::move(clock), database, router,
                {"lineId", "productId", "documentId", "title", "party", "documentLine", "quantityText", "priceText",
                 "editable", "documentText", "editHint", "quantityValue"},
                parent)
{
}

SoldGoodsReport::~SoldGoodsReport() = default;

void SoldGoodsReport::read()
{
    show(repository().getSoldGoods(range()->days()), [this](SoldGoodsData data) {
        // Filled before show() emits figuresChanged, so the summary texts already come from the
        // new answer when bindings ask again.
        m_data = std::make_shared<const SoldGoodsData>(std::move(data));
        // The function holds its own share of the answer. The old function stays in the model
        // until reset() replaces it, and its rows must live that long even though m_data has moved
        // on.
        rowModel().reset(int(m_data->items.size()), [data = m_data](int row, int role) -> QVariant {
            const SoldGoodsItem &item = data->items.at(row);
            switch (SoldRole(role)) {
            case SoldId:
                return item.id;
            case SoldProduct:
                return item.productId;
            case SoldOrder:
                return item.orderId;
            case SoldTitle:
                return item.productName;
            case SoldCustomer:
                // The customer's name, else the order's source, else "POS". Only a missing value
                // falls through; a name that is present but empty is shown as it is.
                return item.customerName.value_or(
                    item.source.value_or(QCoreApplication::translate("ServerReports", "POS")));
            case SoldOrderLine:
                return documentLine(QCoreApplication::translate("ServerReports", "Order"), item.orderNumber, item.date);
            case SoldQuantity:
                return timesText(item.quantity);
            case SoldPrice:
                return plainAmount(item.price);
            case SoldPending:
                // Feeds the "editable" role: a sold line counts as editable while it is pending.
                return item.isPending();
            case SoldSheetOrder:
                return QCoreApplication::translate("ServerReports", "Order") + QStringLiteral(" #") + item.orderNumber;
            case SoldEditHint:
                return QCoreApplication::translate("ServerReports", "Current qty: ") + plainNumberText(item.quantity);
            case SoldQuantityValue:
                return plainNumberText(item.quantity);
            }
            return {};
        });
    });
}

QString SoldGoodsReport::linesText() const
{
    // Empty until a first answer is there, which sets "nothing read yet" apart from a count of 0.
    // The other summary texts do the same.
    return m_data ? QString::number(m_data->totalItems) : QString();
}

QString SoldGoodsReport::totalQtyText() const
{
    // Quantities get two decimals here, so 3 units read "3.00", while the rows write "× 3.0".
    return m_data ? plainAmount(m_data->totalQty) : QString();
}

QString SoldGoodsReport::totalRevenueText() const
{
    return m_data ? plainAmount(m_data->totalRevenue) : QString();
}

bool SoldGoodsReport::saveLine(const QString &lineId, const QString &quantity)
{
    // This check parses the same text as the line below, which may therefore dereference the
    // result. False is also what the caller gets while another correction is being saved.
    if (!quantityError(quantity).isEmpty())
        return false;
    // Capturing `this` holds because correct() calls the function before it returns; the line id
    // and the number are copied into it.
    return correct([this, lineId, value = *parseNumber(quantity)] { return repository().editSoldLine(lineId, value); });
}

void SoldGoodsReport::openDocument(const QString &orderId)
{
    openByServerId(QStringLiteral("order-details"), OrdersTable::instance(), orderId);
}

namespace {
// The order must match the constructor's role names, as for the sold goods. The first twelve names
// are the same in both reports, and "priceValue" at place 12 is added here.
enum PurchasedRole {
    BoughtId,
    BoughtProduct,
    BoughtInvoice,
    BoughtTitle,
    BoughtSupplier,
    BoughtInvoiceLine,
    BoughtQuantity,
    BoughtPrice,
    BoughtDraft,
    BoughtSheetInvoice,
    BoughtEditHint,
    BoughtQuantityValue,
    BoughtPriceValue
};
} // namespace

PurchasedGoodsReport::PurchasedGoodsReport(std::shared_ptr<ServerReportRepository> repository,
                                           std::shared_ptr<Clock> clock, AppDatabase &database, Router &router,
                                           QObject *parent) :
    GoodsReport(std::move(repository), std::move(clock), database, router,
                {"lineId", "productId", "documentId", "title", "party", "documentLine", "quantityText", "priceText",
                 "editable", "documentText", "editHint", "quantityValue", "priceValue"},
                parent)
{
}

PurchasedGoodsReport::~PurchasedGoodsReport() = default;

void PurchasedGoodsReport::read()
{
    show(repository().getPurchasedGoods(range()->days()), [this](PurchasedGoodsData data) {
        m_data = std::make_shared<const PurchasedGoodsData>(std::move(data));
        rowModel().reset(int(m_data->items.size()), [data = m_data](int row, int role) -> QVariant {
            const PurchasedGoodsItem &item = data->items.at(row);
            switch (PurchasedRole(role)) {
            case BoughtId:
                return item.id;
            case BoughtProduct:
                return item.productId;
            case BoughtInvoice:
                return item.invoiceId;
            case BoughtTitle:
                return item.productName;
            case BoughtSupplier:
                // A missing supplier stays an empty text; there is no substitute like the one for
                // a sold line's customer.
                return item.supplierName.value_or(QString());
            case BoughtInvoiceLine:
                return documentLine(QCoreApplication::translate("ServerReports", "Invoice"), item.invoiceNumber,
                                    item.date);
            case BoughtQuantity:
                return timesText(item.quantity);
            case BoughtPrice:
                return plainAmount(item.unitPrice);
            case BoughtDraft:
                // Feeds the "editable" role: a purchased line counts as editable while its invoice
                // is a draft.
                return item.isDraft();
            case BoughtSheetInvoice:
                return QCoreApplication::translate("ServerReports", "Invoice") + QStringLiteral(" #")
                    + item.invoiceNumber;
            case BoughtEditHint:
                // A quantity of 3 at a price of 2.5 reads "Qty: 3.0  Price: 2.5"; the price is not
                // padded to cents here, whereas priceText gives "2.50".
                return QCoreApplication::translate("ServerReports", "Qty: ") + plainNumberText(item.quantity)
                    + QCoreApplication::translate("ServerReports", "  Price: ") + plainNumberText(item.unitPrice);
            case BoughtQuantityValue:
                return plainNumberText(item.quantity);
            case BoughtPriceValue:
                return plainNumberText(item.unitPrice);
            }
            return {};
        });
    });
}

QString PurchasedGoodsReport::linesText() const
{
    return m_data ? QString::number(m_data->totalItems) : QString();
}

QString PurchasedGoodsReport::totalQtyText() const
{
    return m_data ? plainAmount(m_data->totalQty) : QString();
}

QString PurchasedGoodsReport::totalValueText() const
{
    return m_data ? plainAmount(m_data->totalValue) : QString();
}

QString PurchasedGoodsReport::priceError(const QString &text)
{
    const std::optional<double> price = parseNumber(text);
    // A price of 0 is accepted, unlike a quantity of 0.
    return price && *price >= 0 ? QString() : QCoreApplication::translate("ServerReports", "Price must be >= 0");
}

bool PurchasedGoodsReport::saveLine(const QString &lineId, const QString &quantity, const QString &unitPrice)
{
    // Both texts must pass before either is dereferenced below; one bad field sends nothing.
    if (!quantityError(quantity).isEmpty() || !priceError(unitPrice).isEmpty())
        return false;
    return correct([this, lineId, count = *parseNumber(quantity), price = *parseNumber(unitPrice)] {
        return repository().editPurchasedLine(lineId, count, price);
    });
}

void PurchasedGoodsReport::openDocument(const QString &invoiceId)
{
    openByServerId(QStringLiteral("purchase-order-detail"), PurchaseOrdersTable::instance(), invoiceId);
}

namespace {
// In the order of the constructor's role names, from "rank" to "revenueText".
enum PerformanceRole { RankedRank, RankedName, RankedFraction, RankedDetail, RankedRevenue };
} // namespace

// The clock is copied for the base and moved only into m_clock. The base is built first, so moving
// it there would leave m_clock empty.
SalesPerformanceReport::SalesPerformanceReport(std::shared_ptr<ServerReportRepository> repository,
                                               std::shared_ptr<Clock> clock, QObject *parent) :
    DatedServerReport(std::move(repository), clock, {"rank", "name", "fraction", "detail", "revenueText"}, parent),
    m_clock(std::move(clock))
{
}

SalesPerformanceReport::~SalesPerformanceReport() = default;

void SalesPerformanceReport::setSort(const QString &sort)
{
    // Choosing the current sort again must not throw away the shown list for a new read.
    if (sort == m_sort)
        return;
    // Set before reload(), since read() sends m_sort to the server.
    m_sort = sort;
    Q_EMIT sortChanged();
    reload();
}

void SalesPerformanceReport::read()
{
    // Without a first day the year so far; without a last one, today.
    show(repository().getSalesPerformance(range()->daysOfYearTo(m_clock->now().toLocalTime().date()), m_sort),
         [this](SalesPerformanceData data) {
             m_data = std::make_shared<const SalesPerformanceData>(std::move(data));
             // Each bar is measured against the first row's revenue, whichever way the list runs.
             const Money scale = m_data->items.isEmpty() ? Money() : m_data->items.first().totalRevenue;
             rowModel().reset(int(m_data->items.size()), [data = m_data, scale](int row, int role) -> QVariant {
                 const SalesPerformanceItem &item = data->items.at(row);
                 switch (PerformanceRole(role)) {
                 case RankedRank:
                     // The place in the list as received, counted from 1; rows with equal revenue
                     // still get different ranks.
                     return row + 1;
                 case RankedName:
                     return item.name;
                 case RankedFraction:
                     // With a first row of 200.00, a row of 50.00 gives 0.25. A row of 300.00
                     // would give 1.5 and is cut to 1, as happens when the list starts with the
                     // smallest, and a negative revenue is cut to 0. A first row of 0 or less
                     // gives 0 for the whole list, which also avoids dividing by zero.
                     return scale.isPositive()
                         ? std::clamp(double(item.totalRevenue.cents()) / double(scale.cents()), 0.0, 1.0)
                         : 0.0;
                 case RankedDetail:
                     // For 12 units in 3 transactions this reads "12 units • 3 orders".
                     return QString::number(item.totalQty) + QCoreApplication::translate("ServerReports", " units • ")
                         + QString::number(item.transactionCount)
                         + QCoreApplication::translate("ServerReports", " orders");
                 case RankedRevenue:
                     return plainAmount(item.totalRevenue);
                 }
                 return {};
             });
         });
}

QString SalesPerformanceReport::totalRevenueText() const
{
    // The grand totals are taken from the answer and not added up from the rows.
    return m_data ? plainAmount(m_data->grandTotalRevenue) : QString();
}

QString SalesPerformanceReport::totalUnitsText() const
{
    return m_data ? QString::number(m_data->grandTotalQty) : QString();
}

QString SalesPerformanceReport::ordersText() const
{
    return m_data ? QString::number(m_data->grandTransactionCount) : QString();
}

namespace {
// In the order of the constructor's role names: "name", "code", "quantityText", "stock".
enum StockRole { StockName, StockCode, StockQuantity, StockBadge };
} // namespace

// Built directly on ServerReport, without a date range; the stock filter is what changes its
// figures.
InventoryReport::InventoryReport(std::shared_ptr<ServerReportRepository> repository, QObject *parent) :
    ServerReport(std::move(repository), {"name", "code", "quantityText", "stock"}, parent)
{
}

InventoryReport::~InventoryReport() = default;

void InventoryReport::setStockFilter(const QString &filter)
{
    if (filter == m_stockFilter)
        return;
    m_stockFilter = filter;
    Q_EMIT stockFilterChanged();
    // reload() and not refresh(), because the rows on screen belong to the previous filter.
    reload();
}

void InventoryReport::read()
{
    show(repository().getInventoryReport(m_stockFilter), [this](InventoryReportData data) {
        m_data = std::make_shared<const InventoryReportData>(std::move(data));
        rowModel().reset(int(m_data->items.size()), [data = m_data](int row, int role) -> QVariant {
            const InventoryItem &item = data->items.at(row);
            switch (StockRole(role)) {
            case StockName:
                return item.name;
            case StockCode:
                return item.code;
            case StockQuantity:
                return QString::number(item.quantity) + u' ' + item.unit.value_or(QString());
            case StockBadge:
                // The status goes out as a plain number, so a view that reads "stock" depends on
                // the numeric values of that enum.
                return int(item.status());
            }
            return {};
        });
    });
}

QString InventoryReport::totalText() const
{
    // This and the three counts below are the answer's own figures, not counted from the listed
    // rows.
    return m_data ? QString::number(m_data->totalProducts) : QString();
}

QString InventoryReport::inStockText() const
{
    return m_data ? QString::number(m_data->inStockCount) : QString();
}

QString InventoryReport::lowStockText() const
{
    return m_data ? QString::number(m_data->lowStockCount) : QString();
}

QString InventoryReport::outOfStockText() const
{
    return m_data ? QString::number(m_data->outOfStockCount) : QString();
}
