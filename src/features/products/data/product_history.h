#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <vector>

class AppDatabase;
struct StockLines;

namespace db {
class Connection;
}

// A sales-order line of the product: the order's date, the line's quantity and unit
// price, and price x quantity.
struct SaleRecord
{
    QDateTime date;
    double quantity = 0;
    double price = 0;
    double total = 0;
    bool operator==(const SaleRecord &) const = default;
};

// A purchase-order line: the order's created_at (not its document date), the quantity,
// the unit price and quantity x unit price (the line's stored total is not used).
struct PurchaseRecord
{
    QDateTime date;
    double quantity = 0;
    double unitPrice = 0;
    double total = 0;
    bool operator==(const PurchaseRecord &) const = default;
};

// A stock-take line: the take's created_at (not its count date), the system and counted
// quantities and counted - system (the line's stored variance is not used).
struct StockTakeRecord
{
    QDateTime date;
    double systemQuantity = 0;
    double countedQuantity = 0;
    double variance = 0;
    bool operator==(const StockTakeRecord &) const = default;
};

// Where a product was sold, bought and counted: the lines of every kind the features'
// manifests list under that history (FeatureManifest::stockLines). Each history reads the
// first `lineLimit` lines of the product in the order the database gives them, kind after
// kind (none is preferred, whatever the document's status) and then each line's document; a
// line whose document is missing is skipped, so a history holds at most `lineLimit`
// records, in line order.
class ProductHistory
{
public:
    static constexpr qint64 lineLimit = 50;

    explicit ProductHistory(AppDatabase &database) : m_database(database) { }

    QCoro::Task<QList<SaleRecord>> sales(QString productId);
    QCoro::Task<QList<PurchaseRecord>> purchases(QString productId);
    QCoro::Task<QList<StockTakeRecord>> stockTakes(QString productId);

    // The kinds of lines the histories read (the database's manifests).
    using Kinds = std::vector<StockLines>;
    static QList<SaleRecord> sales(db::Connection &connection, const Kinds &kinds, const QString &productId);
    static QList<PurchaseRecord> purchases(db::Connection &connection, const Kinds &kinds, const QString &productId);
    static QList<StockTakeRecord> stockTakes(db::Connection &connection, const Kinds &kinds, const QString &productId);

private:
    Kinds kinds() const;

    AppDatabase &m_database;
};
