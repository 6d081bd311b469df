/*
 * Reads a product's sales, purchases and stock takes from whichever line tables the manifests
 * describe, so no table name is fixed here. Each public method that takes only a product id
 * fetches the kinds and runs its static namesake on a database connection. That one goes through
 * records to moved, which builds the SQL from the kind's names and returns a date and two figures
 * per line; a lambda then gives the figures their meaning and works out the third.
 */
#include "features/products/data/product_history.h"

#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/manifest/feature_manifest.h"

namespace {

// One line of a kind the manifests list under a history: its document's date and the two
// columns the kind names (StockLines::first, second).
struct Moved
{
    QDateTime date;
    double first = 0;
    double second = 0;
};

// The first lines of the product in each kind declared under `history`, then each line's
// document by its id; a line whose document is missing is skipped.
QList<Moved> moved(db::Connection &connection, const ProductHistory::Kinds &kinds, StockLines::History history,
                   const QString &productId)
{
    // Table and column names cannot be bound as SQL parameters, so they are quoted into the text,
    // while the ids and the limit are bound to the question marks.
    const auto name = [](const QString &sqlName) { return db::quotedName(sqlName.toStdString()); };
    QList<Moved> records;
    // Shared by all kinds of the history: if the first gives 30 lines, the next may give 20 at
    // most, and at 0 the rest are skipped.
    qint64 left = ProductHistory::lineLimit;
    for (const StockLines &kind : kinds) {
        if (kind.history != history || left <= 0)
            continue;
        // The aliases let the lines of every kind be read below under the same three column names.
        const QList<db::QueryRow> lines = connection.rawSelect(
            QStringLiteral("SELECT %1 AS document, %2 AS first, %3 AS second FROM %4 WHERE %5 = ? LIMIT ?")
                .arg(name(kind.document), name(kind.first), name(kind.second), name(kind.lines), name(kind.product)),
            db::sqlValues(productId, left));
        // Counted before the documents are looked up, so a skipped line still uses up its place:
        // 50 lines with 3 documents missing give 47 records, and no further lines are read.
        left -= lines.size();
        const QString dateOf =
            QStringLiteral("SELECT %1 AS date FROM %2 WHERE id = ?").arg(name(kind.date), name(kind.header));
        for (const db::QueryRow &line : lines) {
            const QList<db::QueryRow> documents =
                connection.rawSelect(dateOf, db::sqlValues(line.read<QString>(QStringLiteral("document"))));
            if (!documents.isEmpty())
                records.append({documents.constFirst().read<QDateTime>(QStringLiteral("date")),
                                line.read<double>(QStringLiteral("first")),
                                line.read<double>(QStringLiteral("second"))});
        }
    }
    return records;
}

// Record comes first because callers must name it, while the type of the lambda is deduced.
template <typename Record, typename MakeRecord>
QList<Record> records(db::Connection &connection, const ProductHistory::Kinds &kinds, StockLines::History history,
                      const QString &productId, MakeRecord make)
{
    QList<Record> list;
    for (const Moved &line : moved(connection, kinds, history, productId))
        list.append(make(line));
    return list;
}

} // namespace

QList<SaleRecord> ProductHistory::sales(db::Connection &connection, const Kinds &kinds, const QString &productId)
{
    // A sales kind must declare the quantity as first and the unit price as second: 3 at 2.5 gives
    // a total of 7.5.
    return records<SaleRecord>(connection, kinds, StockLines::History::sales, productId, [](const Moved &line) {
        return SaleRecord{line.date, line.first, line.second, line.second * line.first};
    });
}

QList<PurchaseRecord> ProductHistory::purchases(db::Connection &connection, const Kinds &kinds,
                                                const QString &productId)
{
    return records<PurchaseRecord>(connection, kinds, StockLines::History::purchases, productId, [](const Moved &line) {
        return PurchaseRecord{line.date, line.first, line.second, line.first * line.second};
    });
}

QList<StockTakeRecord> ProductHistory::stockTakes(db::Connection &connection, const Kinds &kinds,
                                                  const QString &productId)
{
    return records<StockTakeRecord>(connection, kinds, StockLines::History::counts, productId, [](const Moved &line) {
        // The order matters here: first is the system quantity and second the counted one, so 10
        // in the system and 8 counted give -2, a shortage.
        return StockTakeRecord{line.date, line.first, line.second, line.second - line.first};
    });
}

QCoro::Task<QList<SaleRecord>> ProductHistory::sales(QString productId)
{
    // The lambda owns its kinds and product id and calls the static overload, so it does not use
    // this object when it runs.
    return m_database.run([kinds = kinds(), productId = std::move(productId)](db::Connection &connection) {
        return sales(connection, kinds, productId);
    });
}

QCoro::Task<QList<PurchaseRecord>> ProductHistory::purchases(QString productId)
{
    return m_database.run([kinds = kinds(), productId = std::move(productId)](db::Connection &connection) {
        return purchases(connection, kinds, productId);
    });
}

QCoro::Task<QList<StockTakeRecord>> ProductHistory::stockTakes(QString productId)
{
    return m_database.run([kinds = kinds(), productId = std::move(productId)](db::Connection &connection) {
        return stockTakes(connection, kinds, productId);
    });
}

ProductHistory::Kinds ProductHistory::kinds() const
{
    // Asked for anew with each history, so nothing about the kinds is kept in this class.
    return m_database.manifests().every(&FeatureManifest::stockLines);
}
