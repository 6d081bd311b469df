/*
 * Stores new sales and purchase returns, moves them through approval and reversal, and reads them
 * back. The public methods pick a side, whose writer carries out the change; reads go straight to
 * the database. A creation is first checked on its input alone, then the writer gets two
 * callbacks: one checks the input against the database and inserts header and lines, the other
 * builds the JSON body for the server. Both convert lines through storedLine, so the stored rows
 * and the body carry the same quantities and prices.
 */
#include "features/returns/data/return_repository.h"

#include "core/db/database.h"
#include "core/documents/document_writer.h"
#include "core/utils/ids.h"
#include "core/utils/number_text.h"
#include "features/orders/data/give_back.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_validation_exception.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using Json = nlohmann::ordered_json;
namespace rk = returnkinds;

const SalesReturnsTable &salesReturns()
{
    return SalesReturnsTable::instance();
}

const SalesReturnItemsTable &salesLines()
{
    return SalesReturnItemsTable::instance();
}

const PurchaseReturnsTable &purchaseReturns()
{
    return PurchaseReturnsTable::instance();
}

const PurchaseReturnItemsTable &purchaseLines()
{
    return PurchaseReturnItemsTable::instance();
}

// The server id of a row of `table` ("contacts" or "products", never caller input); none
// when there is no such row or it has none.
std::optional<QString> serverIdOf(db::Connection &connection, const char *table, const QString &localId)
{
    // The table name goes into the SQL text because a placeholder can stand only for a value; the
    // id is bound. So `table` must be a fixed name, as it is in every call here, "orders"
    // included.
    const QList<db::QueryRow> rows = connection.rawSelect(
        QStringLiteral("SELECT server_id FROM %1 WHERE id = ?").arg(QLatin1String(table)), db::sqlValues(localId));
    if (rows.isEmpty())
        return std::nullopt;
    const std::optional<QString> serverId = rows.first().readNullable<QString>(QStringLiteral("server_id"));
    return serverId && !serverId->isEmpty() ? serverId : std::nullopt;
}

// Also true for a row that has no server id yet, so a return can name a contact or product the
// server does not know.
bool exists(db::Connection &connection, const char *table, const QString &localId)
{
    return !connection
                .rawSelect(QStringLiteral("SELECT 1 AS found FROM %1 WHERE id = ?").arg(QLatin1String(table)),
                           db::sqlValues(localId))
                .isEmpty();
}

// How a payload names a row: its server id (a number when it reads as one), else its local
// id, which the push replaces once the row has a server id. `resolved`: it had one.
Json reference(db::Connection &connection, const char *table, const QString &localId, bool &resolved)
{
    const std::optional<QString> serverId = serverIdOf(connection, table, localId);
    if (!serverId) {
        // Only cleared here, never set, so one flag passed through several calls ends false if a
        // single row, the order included, lacked a server id. The caller must start it as true.
        resolved = false;
        return Json(localId.toStdString());
    }
    bool isNumber = false;
    // The server id "17" goes out as the number 17, while "a17" stays text.
    const qint64 number = serverId->toLongLong(&isNumber);
    return isNumber ? Json(number) : Json(serverId->toStdString());
}

// Comparisons with NaN are false, so a check such as `quantity <= 0` alone would let NaN through,
// and positive infinity as well.
bool finite(double value)
{
    return std::isfinite(value);
}

// The checks in the order the form's user meets them; the first failing one refuses.
void validate(const rk::Side &side, const QList<ReturnItemInput> &items)
{
    if (items.isEmpty())
        throw ReturnValidationException(side.capitalNoun() + QStringLiteral(" must have at least one item"));
    // The factor must be above zero because storedLine divides the prices by it. Prices and tax
    // may be zero.
    for (const ReturnItemInput &item : items) {
        // A refund order's lines are negative: returned again they would move stock the wrong way.
        if (!finite(item.quantity) || item.quantity <= 0 || !finite(item.conversionFactor)
            || item.conversionFactor <= 0)
            throw ReturnValidationException(QStringLiteral("Quantity must be greater than 0"));
        if (!finite(item.unitPrice) || item.unitPrice < 0 || !finite(item.purchasePrice) || item.purchasePrice < 0)
            throw ReturnValidationException(QStringLiteral("Unit price cannot be negative"));
        if (!finite(item.tax) || item.tax < 0)
            throw ReturnValidationException(QStringLiteral("Tax cannot be negative"));
    }
}

// What the database must hold: the party (a purchase return's supplier is required: the
// goods go back to someone and their amount off what the shop owes them), every product and,
// for a sales return of an order, what is left to give back of each of its products.
void validateReferences(db::Connection &connection, const rk::Side &side, const NewReturn &newReturn)
{
    if (!side.sales && !newReturn.contactId)
        throw ReturnValidationException(QStringLiteral("Please select a supplier"));
    if (newReturn.contactId && !exists(connection, "contacts", *newReturn.contactId))
        throw ReturnValidationException(side.sales ? QStringLiteral("Customer not found")
                                                   : QStringLiteral("Supplier not found"));
    for (const ReturnItemInput &item : newReturn.items) {
        if (!exists(connection, "products", item.productId))
            throw ReturnValidationException(QStringLiteral("Product not found"));
    }
    // What follows caps a sales return by its order. A sales return without an order has no such
    // limit, and an order set on a purchase return is ignored.
    if (!side.sales || !newReturn.orderId)
        return;
    if (!exists(connection, "orders", *newReturn.orderId))
        throw ReturnValidationException(QStringLiteral("Order not found"));
    // A working copy, used only for this check. Several lines can name the same product, so each
    // accepted line is added to `givenBack` before the next is judged. With 5 left, lines of 3 and
    // 3 fail on the second, as 3 is more than the remaining 2.
    QHash<QString, giveback::Counts> left = giveback::countsOf(connection, *newReturn.orderId);
    for (const ReturnItemInput &item : newReturn.items) {
        giveback::Counts &counts = left[item.productId];
        // Compared in the product's own unit: 2 boxes of 12 take 24 from what is left. The
        // tolerance allows for rounding in the doubles.
        if (item.baseQuantity() > counts.left() + giveback::tolerance)
            throw ReturnValidationException(QStringLiteral("Only %1 of %2 is left to return")
                                                .arg(plainNumberText(std::max(counts.left(), 0.0)), item.productName));
        counts.givenBack += item.baseQuantity();
    }
}

// A line in the product's own unit: the quantity × factor at the price ÷ factor, the line's
// total and tax as entered.
struct StoredLine
{
    double quantity;
    double unitPrice;
    double purchasePrice;
    double tax;
    double total;
};

// Two boxes at 60 with a factor of 12 become 24 at 5, still worth 120. The factor must be above
// zero, which validate has checked by then.
StoredLine storedLine(const ReturnItemInput &item)
{
    return {item.baseQuantity(), item.unitPrice / item.conversionFactor, item.purchasePrice / item.conversionFactor,
            item.tax, item.total()};
}

// Checks the references, sums the lines, then inserts the header and its lines on the connection
// the writer supplies. The id, number, status and creation time come from `row`, not from the
// input.
void writeRows(db::Connection &connection, const rk::Side &side, const NewReturn &newReturn, const DocumentRow &row)
{
    validateReferences(connection, side, newReturn);
    double tax = 0.0;
    for (const ReturnItemInput &item : newReturn.items)
        tax += item.tax;
    const double total = ReturnRepository::totalOf(newReturn.items);
    // Each kind has its own tables and companion types, so the columns are set in two branches. A
    // column added to both kinds has to be set in both, and in createPayload if the server is to
    // get it.
    if (side.sales) {
        SalesReturnsCompanion header;
        header.id = row.id;
        header.returnNumber = row.number;
        header.orderId = newReturn.orderId;
        header.contactId = newReturn.contactId;
        header.returnDate = newReturn.returnDate;
        header.status = row.status;
        header.totalAmount = total;
        header.taxAmount = tax;
        header.reason = newReturn.reason;
        header.notes = newReturn.notes;
        header.refundMethod = newReturn.refundMethod;
        header.synced = false;
        header.createdAt = row.at;
        connection.into(salesReturns()).insert(header);
    } else {
        PurchaseReturnsCompanion header;
        header.id = row.id;
        header.returnNumber = row.number;
        // A return created here names no purchase invoice, and `newReturn.orderId` is not used on
        // this side.
        header.purchaseInvoiceId = std::optional<QString>();
        header.contactId = newReturn.contactId;
        header.returnDate = newReturn.returnDate;
        header.status = row.status;
        header.totalAmount = total;
        header.taxAmount = tax;
        header.reason = newReturn.reason;
        header.notes = newReturn.notes;
        header.synced = false;
        header.createdAt = row.at;
        connection.into(purchaseReturns()).insert(header);
    }
    for (const ReturnItemInput &item : newReturn.items) {
        const StoredLine stored = storedLine(item);
        if (side.sales) {
            SalesReturnItemsCompanion line;
            line.id = newId();
            line.salesReturnId = row.id;
            line.productId = item.productId;
            line.productName = item.productName;
            line.quantity = stored.quantity;
            line.unitPrice = stored.unitPrice;
            line.purchasePrice = stored.purchasePrice;
            line.tax = stored.tax;
            line.discount = 0.0;
            line.total = stored.total;
            connection.into(salesLines()).insert(line);
        } else {
            // `stored.purchasePrice` is not kept on this side; createPayload leaves it out for a
            // purchase return too.
            PurchaseReturnItemsCompanion line;
            line.id = newId();
            line.purchaseReturnId = row.id;
            line.productId = item.productId;
            line.productName = item.productName;
            line.quantity = stored.quantity;
            line.unitPrice = stored.unitPrice;
            line.tax = stored.tax;
            line.discount = 0.0;
            line.total = stored.total;
            connection.into(purchaseLines()).insert(line);
        }
    }
    // Must come last: it adds up the stored lines of this return, and before the inserts there are
    // none to count. Sales returns bring goods in, so they skip it.
    if (!side.sales)
        rk::checkStockHolds(connection, side, row.id);
}

// The creation's body: the party (its local id, which the push resolves, while the server
// cannot name it), the date, the texts given, the lines in the product's own unit, and the
// local id the server lists back, so a creation whose answer was lost is recognised by the
// pull. `resolved` when the server can name the party and every product now.
DocumentWriter::Payload createPayload(db::Connection &connection, const rk::Side &side, const NewReturn &newReturn,
                                      const QString &id)
{
    bool resolved = true;
    Json body = Json::object();
    if (newReturn.contactId)
        body["contact_id"] = reference(connection, "contacts", *newReturn.contactId, resolved);
    // The day as the device's own time zone sees it: 23:30 UTC on 1 March, at UTC+1, goes out as 2
    // March.
    body["return_date"] = newReturn.returnDate.toLocalTime().date().toString(Qt::ISODate).toStdString();
    if (side.sales)
        body["refund_method"] = newReturn.refundMethod.toStdString();
    // The sold order, so the server counts what is left of it (the push names it once the sale
    // has been answered).
    if (side.sales && newReturn.orderId)
        body["order_id"] = reference(connection, "orders", *newReturn.orderId, resolved);
    if (newReturn.reason)
        body["reason"] = newReturn.reason->toStdString();
    if (newReturn.notes)
        body["notes"] = newReturn.notes->toStdString();
    Json items = Json::array();
    for (const ReturnItemInput &item : newReturn.items) {
        const StoredLine stored = storedLine(item);
        Json line{{"product_id", reference(connection, "products", item.productId, resolved)},
                  {"quantity", stored.quantity},
                  {"unit_price", stored.unitPrice}};
        if (side.sales)
            line["purchase_price"] = stored.purchasePrice;
        // Neither the line totals nor the header's total and tax are sent; the body carries
        // quantity, prices and tax per line.
        line["tax"] = stored.tax;
        line["discount"] = 0.0;
        items.push_back(std::move(line));
    }
    body["items"] = std::move(items);
    body["local_id"] = id.toStdString();
    return {QString::fromStdString(body.dump()), resolved};
}

// Two overloads chosen by the table's type, so withItems can stay one template although the column
// that points to the header has a different name in each table.
db::Condition linesOf(const SalesReturnItemsTable &lines, const QString &id)
{
    return lines.salesReturnId.equals(id);
}

db::Condition linesOf(const PurchaseReturnItemsTable &lines, const QString &id)
{
    return lines.purchaseReturnId.equals(id);
}

// A return with its lines in stored order; none when there is no such return.
template <typename Result, typename HeaderTbl, typename LinesTbl>
QCoro::Task<std::optional<Result>> withItems(AppDatabase &database, const HeaderTbl &headers, const LinesTbl &lines,
                                             QString id)
{
    // Header and lines are read in one call on the same connection instead of two awaited queries.
    // The tables are captured by reference, which suits the shared instances passed here; `id` is
    // copied.
    return database.run([&headers, &lines, id](db::Connection &connection) -> std::optional<Result> {
        std::optional<typename HeaderTbl::Row> header =
            connection.select(headers).where(headers.id.equals(id)).getSingleOrNull();
        if (!header)
            return std::nullopt;
        return Result{std::move(*header), connection.select(lines).where(linesOf(lines, id)).get()};
    });
}

template <typename HeaderTbl>
QCoro::Task<std::optional<typename HeaderTbl::Row>> headerById(AppDatabase &database, const HeaderTbl &table,
                                                               QString id)
{
    return database.select(table).where(table.id.equals(id)).getSingleOrNull();
}

} // namespace

// Both writers have the same type, so swapping the last two arguments would compile but send sales
// returns through the purchase writer.
ReturnRepository::ReturnRepository(AppDatabase &database, DocumentWriter &salesWriter, DocumentWriter &purchaseWriter) :
    m_database(database),
    m_salesWriter(salesWriter),
    m_purchaseWriter(purchaseWriter)
{
}

double ReturnRepository::totalOf(const QList<ReturnItemInput> &items)
{
    double total = 0.0;
    for (const ReturnItemInput &item : items)
        total += item.total();
    return total;
}

DocumentWriter &ReturnRepository::writerOf(const returnkinds::Side &side)
{
    return side.sales ? m_salesWriter : m_purchaseWriter;
}

// `side` is a reference used by callbacks that run later, so it must outlive the task; the callers
// pass what rk::sales() and rk::purchase() refer to. `newReturn` is taken by value, and each
// callback keeps its own copy.
QCoro::Task<QString> ReturnRepository::create(const returnkinds::Side &side, NewReturn newReturn)
{
    validate(side, newReturn.items);
    const rk::Side *of = &side;
    auto creating = writerOf(side).create(
        {.writeRows = [of, newReturn](db::Connection &connection,
                                      const DocumentRow &row) { writeRows(connection, *of, newReturn, row); },
         .payload = [of,
                     newReturn](db::Connection &connection,
                                const DocumentRow &row) { return createPayload(connection, *of, newReturn, row.id); }});
    co_return co_await std::move(creating);
}

QCoro::Task<QString> ReturnRepository::createSalesReturn(NewReturn newReturn)
{
    return create(rk::sales(), std::move(newReturn));
}

QCoro::Task<QString> ReturnRepository::createPurchaseReturn(NewReturn newReturn)
{
    return create(rk::purchase(), std::move(newReturn));
}

// Hands back the writer's task without a coroutine of its own. Whether the action fits the
// return's status is not checked here.
QCoro::Task<> ReturnRepository::apply(const returnkinds::Side &side, QString id, QString action)
{
    return writerOf(side).apply(std::move(id), std::move(action));
}

QCoro::Task<> ReturnRepository::approveSalesReturn(QString id)
{
    return apply(rk::sales(), std::move(id), rk::approveAction);
}

QCoro::Task<> ReturnRepository::reverseSalesReturn(QString id)
{
    return apply(rk::sales(), std::move(id), rk::reverseAction);
}

QCoro::Task<> ReturnRepository::approvePurchaseReturn(QString id)
{
    return apply(rk::purchase(), std::move(id), rk::approveAction);
}

QCoro::Task<> ReturnRepository::reversePurchaseReturn(QString id)
{
    return apply(rk::purchase(), std::move(id), rk::reverseAction);
}

// Stores nothing, so the number is not held for the caller: a return created in between can take
// it. `kind` points to what the writer refers to, so that must outlive the read.
QCoro::Task<QString> ReturnRepository::nextNumber(const returnkinds::Side &side)
{
    const DocumentKind *kind = &writerOf(side).kind();
    return m_database.run([kind](db::Connection &connection) { return kind->makeNumber(connection); });
}

QCoro::Task<std::optional<SalesReturn>> ReturnRepository::getSalesReturnById(QString id)
{
    return headerById(m_database, salesReturns(), std::move(id));
}

// An unknown id gives an empty list, the same as a return without lines; getSalesReturnWithItems
// tells the two apart.
QCoro::Task<QList<SalesReturnItem>> ReturnRepository::getSalesReturnItems(QString id)
{
    return m_database.select(salesLines()).where(linesOf(salesLines(), id)).get();
}

QCoro::Task<std::optional<SalesReturnWithItems>> ReturnRepository::getSalesReturnWithItems(QString id)
{
    return withItems<SalesReturnWithItems>(m_database, salesReturns(), salesLines(), std::move(id));
}

QCoro::Task<std::optional<PurchaseReturn>> ReturnRepository::getPurchaseReturnById(QString id)
{
    return headerById(m_database, purchaseReturns(), std::move(id));
}

QCoro::Task<QList<PurchaseReturnItem>> ReturnRepository::getPurchaseReturnItems(QString id)
{
    return m_database.select(purchaseLines()).where(linesOf(purchaseLines(), id)).get();
}

// None means there is no such header; a header without lines still comes back, with an empty list.
QCoro::Task<std::optional<PurchaseReturnWithItems>> ReturnRepository::getPurchaseReturnWithItems(QString id)
{
    return withItems<PurchaseReturnWithItems>(m_database, purchaseReturns(), purchaseLines(), std::move(id));
}
