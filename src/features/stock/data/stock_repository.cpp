/*
 * Builds the queries of the stock list and the low-stock list, sums up the stock, and changes one
 * product's quantity by hand. The two select methods return statements for the caller to run,
 * while getStockSummary() and adjustStock() do their work on a database connection and return a
 * task. An adjustment writes the product and its sync queue entry in one transaction, so neither
 * is stored without the other.
 */
#include "features/stock/data/stock_repository.h"

#include "core/db/product_search.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr queuedrecord::Route adjustmentRoute{"update", "/product/stock-adjustment", "POST"};

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// An SQL expression shared by the list's order and the summary's total, so both go by the same
// formula and SQLite does the multiplying.
db::Expression<double> stockValue()
{
    return db::Expression<double>(
        db::detail::binary(products().quantity.node(), QStringLiteral(" * "), products().purchasePrice.node()));
}

// Equal keys go by name, so the order does not depend on the index SQLite picks.
QList<db::OrderingTerm> stockOrder(StockSort sort)
{
    switch (sort) {
    case StockSort::QuantityAsc:
        return {products().quantity.asc(), products().name.asc()};
    case StockSort::QuantityDesc:
        return {products().quantity.desc(), products().name.asc()};
    case StockSort::ValueDesc:
        // At equal value the larger quantity comes first: 10 pieces at 2 go before 4 pieces at 5,
        // both worth 20.
        return {stockValue().desc(), products().quantity.desc(), products().name.asc()};
    case StockSort::Name:
        break;
    }
    return {products().name.asc()};
}

} // namespace

StockRepository::StockRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

db::SelectStatement<ProductsTable, AppDatabase> StockRepository::selectStock(const QString &search, StockSort sort)
{
    auto select = m_database.select(products());
    if (search.isEmpty()) {
        select.where(products().active.equals(true));
    } else {
        // A text many products hold walks the (active, …) index of the order; the value's
        // order has none.
        using productsearch::Walk;
        select.where(
            productsearch::containing(search, sort == StockSort::ValueDesc ? Walk::Never : Walk::WhenCommon).condition);
    }
    select.orderBy(stockOrder(sort));
    return select;
}

db::SelectStatement<ProductsTable, AppDatabase> StockRepository::selectLowStock(qint64 threshold)
{
    auto select = m_database.select(products());
    // The same test as the low count in getStockSummary(), so list and count agree for one
    // threshold; at 5, a product with exactly 5 left is included.
    select.where(products().active.equals(true) && products().quantity.isSmallerOrEqual(double(threshold)));
    select.orderBy({products().quantity.asc()});
    return select;
}

QCoro::Task<StockSummary> StockRepository::getStockSummary(qint64 threshold)
{
    return m_database.run([threshold](db::Connection &connection) {
        const db::Condition active = products().active.equals(true);
        const auto count = db::countAll();
        const auto value = stockValue().sum();
        const db::TypedResult all =
            connection.selectOnly(products()).addColumns(count, value).where(active).getSingle();
        const db::TypedResult low = connection.selectOnly(products())
                                        .addColumns(count)
                                        .where(active && products().quantity.isSmallerOrEqual(double(threshold)))
                                        .getSingle();
        // In SQL a sum over no rows is null, so value_or(0) makes the value 0 when no product is
        // active.
        return StockSummary{.totalProducts = all.read(count).value_or(0),
                            .totalValue = all.read(value).value_or(0),
                            .lowStockCount = low.read(count).value_or(0)};
    });
}

QCoro::Task<double> StockRepository::adjustStock(StockAdjustment adjustment)
{
    // The work may run after this call has returned, so it owns the adjustment and a share of the
    // clock; the queue is held by pointer and must outlive it.
    return m_database.transaction(
        [queue = &m_queue, clock = m_clock, adjustment = std::move(adjustment)](db::Connection &connection) {
            // NaN would get past the comparison with 0, since comparing it gives false, hence the
            // finite test as well.
            if (!std::isfinite(adjustment.amount) || adjustment.amount <= 0)
                throw std::invalid_argument("StockRepository: the amount must be a finite number above 0");
            const auto product =
                connection.select(products()).where(products().id.equals(adjustment.productId)).getSingleOrNull();
            if (!product)
                throw StockAdjustmentRefused(StockAdjustmentRefused::Reason::ProductNotFound);
            const double delta = adjustment.increase ? adjustment.amount : -adjustment.amount;
            const double quantity = product->quantity + delta;
            // With 3 in stock, taking out 3 leaves 0 and is accepted; taking out 4 gives -1 and is
            // refused before anything is written.
            if (quantity < 0)
                throw StockAdjustmentRefused(StockAdjustmentRefused::Reason::BelowZero);

            ProductsCompanion row;
            row.quantity = quantity;
            row.synced = false;
            row.updatedAt = clock->now();
            connection.updateRow(products(), product->id, row);

            // A product the server does not know yet is named by its local id: the push holds the
            // row until the product's creation has brought its server id.
            PayloadWriter payload;
            payload.json("product_id",
                         product->serverId ? PayloadIdResolver::wireValue(*product->serverId)
                                           : nlohmann::ordered_json(product->id.toStdString()));
            // The change is sent and not the resulting quantity: taking out 4 sends -4, whatever
            // the stock was.
            payload.number("quantity_delta", delta).text("reason", wireForm(adjustment.reason));
            if (adjustment.note && !adjustment.note->isEmpty())
                payload.text("notes", adjustment.note);
            // Uses the transaction's own connection, which ties this entry to the product row
            // written above.
            queuedrecord::enqueue(*queue, connection, entityType, product->id, adjustmentRoute, payload.toText());
            return quantity;
        });
}
