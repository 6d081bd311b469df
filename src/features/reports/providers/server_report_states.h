#pragma once

#include "features/reports/providers/ledger_report_states.h"

#include <functional>
#include <memory>

class AppDatabase;
class Clock;
class QAbstractItemModel;
class ReportRows;
class Router;
class ServerReportRepository;
struct InventoryReportData;
struct PurchasedGoodsData;
struct SalesPerformanceData;
struct SoldGoodsData;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// What the report screens of the tenant's server reports read: the last answer, kept for the
// run with its filter (a screen reopened shows both without asking again), as rows of texts
// made here. An answer is asked for when first shown, after every change of the filter
// (Loading again), and on Refresh, Retry and after a corrected line (the last answer or
// error stays on screen meanwhile).
class ServerReport : public ReportFrame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's reports")
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY figuresChanged)

public:
    ~ServerReport() override;

    QAbstractItemModel *rows() const;
    bool empty() const;
    // One row's values by role name (what an opened line's sheet and dialog show).
    Q_INVOKABLE QVariantMap rowAt(int row) const;

protected:
    ServerReport(std::shared_ptr<ServerReportRepository> repository, QList<QByteArray> roles, QObject *parent);

    ServerReportRepository &repository() { return *m_repository; }
    ReportRows &rowModel() { return *m_rows; }

private:
    std::shared_ptr<ServerReportRepository> m_repository;
    std::unique_ptr<ReportRows> m_rows;
};

// A server report over a range of days, from the first of the month to the day it was made;
// every pick (the same range again too) asks again.
class DatedServerReport : public ServerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's reports")
    Q_PROPERTY(ReportDateRange *range READ range CONSTANT)

public:
    ReportDateRange *range() { return &m_range; }

protected:
    DatedServerReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                      QList<QByteArray> roles, QObject *parent);

private:
    ReportDateRange m_range;
};

// The lines of sold or purchased goods: each opens its document or its product (the local
// record of the server id shown, by that id as given when the device has none), and a line
// of a document still open can be corrected. One correction runs at a time; a correction
// that succeeds reads the report again.
class GoodsReport : public DatedServerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's reports")
    // A correction is under way: a second one is not sent.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    bool saving() const { return m_saving; }

    // "" when the typed quantity reads as a number above 0, else why not.
    Q_INVOKABLE static QString quantityError(const QString &text);
    Q_INVOKABLE void openProduct(const QString &productId);
    // The order or invoice a line belongs to.
    Q_INVOKABLE virtual void openDocument(const QString &documentId) = 0;

Q_SIGNALS:
    void savingChanged();
    void lineSaved();
    // "Error: " and the failure's text.
    void lineFailed(const QString &message);

protected:
    GoodsReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock, AppDatabase &database,
                Router &router, QList<QByteArray> roles, QObject *parent);

    // Sends the correction unless one is under way (false then).
    bool correct(std::function<QCoro::Task<>()> send);
    template <typename Table> void openByServerId(const QString &route, const Table &table, const QString &serverId);

private:
    static QCoro::Task<> finishCorrection(QCoro::Task<> task, QPointer<GoodsReport> self);

    AppDatabase &m_database;
    Router &m_router;
    bool m_saving = false;
};

class SoldGoodsReport : public GoodsReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QString linesText READ linesText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalQtyText READ totalQtyText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalRevenueText READ totalRevenueText NOTIFY figuresChanged)

public:
    SoldGoodsReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                    AppDatabase &database, Router &router, QObject *parent = nullptr);
    ~SoldGoodsReport() override;

    QString linesText() const;
    QString totalQtyText() const;
    QString totalRevenueText() const;

    // Checks the quantity and sends it for the line (false when refused or one is running).
    Q_INVOKABLE bool saveLine(const QString &lineId, const QString &quantity);
    void openDocument(const QString &orderId) override;

protected:
    void read() override;

private:
    std::shared_ptr<const SoldGoodsData> m_data;
};

class PurchasedGoodsReport : public GoodsReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QString linesText READ linesText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalQtyText READ totalQtyText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalValueText READ totalValueText NOTIFY figuresChanged)

public:
    PurchasedGoodsReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                         AppDatabase &database, Router &router, QObject *parent = nullptr);
    ~PurchasedGoodsReport() override;

    QString linesText() const;
    QString totalQtyText() const;
    QString totalValueText() const;

    // "" when the typed unit price reads as a number of 0 or more, else why not.
    Q_INVOKABLE static QString priceError(const QString &text);
    Q_INVOKABLE bool saveLine(const QString &lineId, const QString &quantity, const QString &unitPrice);
    void openDocument(const QString &invoiceId) override;

protected:
    void read() override;

private:
    std::shared_ptr<const PurchasedGoodsData> m_data;
};

// Products ranked by revenue, best ("desc") or least ("asc") selling first.
class SalesPerformanceReport : public DatedServerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QString sort READ sort NOTIFY sortChanged)
    Q_PROPERTY(QString totalRevenueText READ totalRevenueText NOTIFY figuresChanged)
    Q_PROPERTY(QString totalUnitsText READ totalUnitsText NOTIFY figuresChanged)
    Q_PROPERTY(QString ordersText READ ordersText NOTIFY figuresChanged)

public:
    SalesPerformanceReport(std::shared_ptr<ServerReportRepository> repository, std::shared_ptr<Clock> clock,
                           QObject *parent = nullptr);
    ~SalesPerformanceReport() override;

    const QString &sort() const { return m_sort; }
    QString totalRevenueText() const;
    QString totalUnitsText() const;
    QString ordersText() const;

    // A different sort asks again; the one already chosen changes nothing.
    Q_INVOKABLE void setSort(const QString &sort);

Q_SIGNALS:
    void sortChanged();

protected:
    void read() override;

private:
    std::shared_ptr<Clock> m_clock;
    QString m_sort = QStringLiteral("desc");
    std::shared_ptr<const SalesPerformanceData> m_data;
};

// The products with their stock, all or only those in stock ("ok"), low ("low") or out ("out").
class InventoryReport : public ServerReport
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The container's report")
    Q_PROPERTY(QString stockFilter READ stockFilter NOTIFY stockFilterChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY figuresChanged)
    Q_PROPERTY(QString inStockText READ inStockText NOTIFY figuresChanged)
    Q_PROPERTY(QString lowStockText READ lowStockText NOTIFY figuresChanged)
    Q_PROPERTY(QString outOfStockText READ outOfStockText NOTIFY figuresChanged)

public:
    // A row's badge.
    enum Stock { InStock, LowStock, OutOfStock };
    Q_ENUM(Stock)

    explicit InventoryReport(std::shared_ptr<ServerReportRepository> repository, QObject *parent = nullptr);
    ~InventoryReport() override;

    const QString &stockFilter() const { return m_stockFilter; }
    QString totalText() const;
    QString inStockText() const;
    QString lowStockText() const;
    QString outOfStockText() const;

    // Another status asks again; the one already chosen changes nothing.
    Q_INVOKABLE void setStockFilter(const QString &filter);

Q_SIGNALS:
    void stockFilterChanged();

protected:
    void read() override;

private:
    QString m_stockFilter;
    std::shared_ptr<const InventoryReportData> m_data;
};
