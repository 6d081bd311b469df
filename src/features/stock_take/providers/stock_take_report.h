#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class StockTakeDetail;
class StockTakeModule;

// The report of one take, read once when `stockTakeId` is set: the header, the figures
// over every item, and the lines of the chosen filter ("all", "matched" or "variance").
// Counts and variances are taken as stored.
class StockTakeReport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString stockTakeId READ stockTakeId WRITE setStockTakeId NOTIFY stockTakeIdChanged)
    // The read: its status, error text, whether the take was found and its header.
    Q_PROPERTY(StockTakeDetail *detail READ detail CONSTANT)
    Q_PROPERTY(QString dayText READ dayText NOTIFY reportChanged)
    // {totalItems, matchedItems, varianceItems, totalVariance, surplus, shortage}: counts as
    // numbers, sums as texts ("5.0", "+3.0", "-2.0"; a zero sum "0.0", without a sign).
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY reportChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // The items of the filter by product name: {productName, systemQuantity,
    // countedQuantity (plain texts), variance (StockTakeFacts.variance of the item)}.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)

public:
    explicit StockTakeReport(QObject *parent = nullptr);
    StockTakeReport(StockTakeModule &module, QObject *parent);

    QString stockTakeId() const;
    void setStockTakeId(const QString &id);
    StockTakeDetail *detail() const { return m_detail; }
    QString dayText() const;
    QVariantMap summary() const { return m_summary; }
    const QString &filter() const { return m_filter; }
    // An unknown filter is ignored.
    void setFilter(const QString &filter);
    const QVariantList &lines() const { return m_lines; }

Q_SIGNALS:
    void stockTakeIdChanged();
    void reportChanged();
    void filterChanged();
    void linesChanged();

private:
    void summarise();
    void fillLines();

    StockTakeDetail *m_detail;
    QVariantMap m_summary;
    QString m_filter = QStringLiteral("all");
    QVariantList m_lines;
};
