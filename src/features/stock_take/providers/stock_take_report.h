#pragma once

#include "shared/documents/document_detail.h"

#include <QVariantList>
#include <QVariantMap>

// The report of one take (the document base, its `documentId` set once when the screen
// opens): the figures over every item and the lines of the chosen filter ("all", "matched"
// or "variance"), by product name. Counts and variances are taken as stored.
class StockTakeReport : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT
    // The take's "yyyy-MM-dd".
    Q_PROPERTY(QString dayText READ dayText NOTIFY reportChanged)
    // {totalItems, matchedItems, varianceItems, totalVariance, surplus, shortage}: counts as
    // numbers, sums as texts ("5.0", "+3.0", "-2.0"; a zero sum "0.0", without a sign).
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY reportChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // The items of the filter: {productName, systemQuantity, countedQuantity (plain texts),
    // variance (StockTakeFacts.variance of the item)}.
    Q_PROPERTY(QVariantList shownLines READ shownLines NOTIFY linesChanged)

public:
    explicit StockTakeReport(QObject *parent = nullptr);

    QString dayText() const;
    QVariantMap summary() const { return m_summary; }
    const QString &filter() const { return m_filter; }
    // An unknown filter is ignored.
    void setFilter(const QString &filter);
    const QVariantList &shownLines() const { return m_shown; }

Q_SIGNALS:
    void reportChanged();
    void filterChanged();
    void linesChanged();

private:
    void summarise();
    void fillLines();

    // The take's items by product name.
    QVariantList m_items;
    QVariantMap m_summary;
    QString m_filter = QStringLiteral("all");
    QVariantList m_shown;
};
