#pragma once

#include "features/stock_take/data/item_names.h"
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
    // The take's date as the app's dates show (Formatters).
    Q_PROPERTY(QString dayText READ dayText NOTIFY reportChanged)
    // {totalItems, matchedItems, varianceItems, totalVariance, surplus, shortage}: counts as
    // numbers, sums as texts ("5.0", "+3.0", "-2.0"; a zero sum "0.0", without a sign).
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY reportChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    // The items of the filter: {productName (in the screen's language, ItemNames),
    // systemQuantity, countedQuantity (plain texts),
    // variance (StockTakeFacts.variance of the item)}.
    Q_PROPERTY(QVariantList shownLines READ shownLines NOTIFY linesChanged)

public:
    explicit StockTakeReport(QObject *parent = nullptr, AppScope *scope = nullptr);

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

protected:
    QVariantMap lineView(const QVariantMap &line) const override;

private:
    void summarise();
    void fillLines();
    // The items as shown again: read anew, named, sorted, summed and filtered.
    void refresh();
    QCoro::Task<> readNames(QString takeId);

    ItemNames m_names;
    // The take's items by product name.
    QVariantList m_items;
    QVariantMap m_summary;
    QString m_filter = QStringLiteral("all");
    QVariantList m_shown;
};
