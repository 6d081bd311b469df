#include "core/db/schema_indexes.h"

#include "core/db/connection.h"
#include "core/db/database_errors.h"
#include "core/db/number_sequence.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/returns_table.h"
#include "core/db/tables/stock_takes_table.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/db/tables/vouchers_table.h"

#include <QStringList>

namespace {

template <typename Tbl, typename... Columns>
SchemaIndexes::Definition indexOn(const Tbl &table, const Columns &...columns)
{
    SchemaIndexes::Definition index{QString(), table.tableName(), {columns.name()...}};
    index.name = QStringLiteral("idx_") + index.table + QLatin1Char('_') + index.columns.join(QLatin1Char('_'));
    return index;
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// An index of the lists' pages, reports and screens, that no pull reads by.
SchemaIndexes::Definition afterRows(SchemaIndexes::Definition index)
{
    index.afterFirstSync = true;
    return index;
}

SchemaIndexes::Definition voucherLines()
{
    const VoucherItemsTable &lines = VoucherItemsTable::instance();
    return indexOn(lines, lines.voucherId, lines.accountId, lines.debit, lines.credit);
}

SchemaIndexes::Definition contactVouchers()
{
    const VouchersTable &vouchers = VouchersTable::instance();
    return indexOn(vouchers, vouchers.contactId, vouchers.status, vouchers.voucherDate, vouchers.id);
}

// The failed changes of a record, which every document list reads for each of its rows: few
// rows, so a partial index.
SchemaIndexes::Definition refusedChanges()
{
    const SyncQueueTable &queue = SyncQueueTable::instance();
    SchemaIndexes::Definition index = indexOn(queue, queue.entityType, queue.entityId);
    index.name += QStringLiteral("_failed");
    index.where = QStringLiteral("\"status\" = 'failed'");
    return index;
}

// The server figures whose shown figure every commit makes again: none or a few.
SchemaIndexes::Definition figuresDue()
{
    const SyncServerFiguresTable &figures = SyncServerFiguresTable::instance();
    SchemaIndexes::Definition index = indexOn(figures, figures.due);
    index.where = QStringLiteral("\"due\" = 1");
    return index;
}

} // namespace

QString SchemaIndexes::Definition::createStatement() const
{
    QStringList names;
    for (const QString &column : columns)
        names << quoted(column);
    QString statement =
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
            .arg(quoted(name), quoted(table), expression.isEmpty() ? names.join(QStringLiteral(", ")) : expression);
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where;
    return statement;
}

namespace {
// Those of core's own reads.
const QList<SchemaIndexes::Definition> &coreIndexes()
{
    using Definition = SchemaIndexes::Definition;
    static const QList<Definition> indexes = [] {
        const ProductsTable &products = ProductsTable::instance();
        QList<Definition> list{
            afterRows(indexOn(products, products.active, products.name)),
            afterRows(indexOn(products, products.active, products.sellingPrice)),
            afterRows(indexOn(products, products.active, products.createdAt)),
            afterRows(indexOn(products, products.categoryId)),
            // The push's write-back looks for another row holding a server id it stores.
            indexOn(products, products.serverId),
            // A scanned code names its product.
            afterRows(indexOn(products, products.code)),
            indexOn(OrdersTable::instance(), OrdersTable::instance().serverId),
            // The dashboard: orders and approved returns by day, low stock, expiry dates.
            afterRows(indexOn(OrdersTable::instance(), OrdersTable::instance().createdAt)),
            // The order list of one status, newest first, without a walk past the others.
            afterRows(indexOn(OrdersTable::instance(), OrdersTable::instance().orderStatus,
                              OrdersTable::instance().createdAt)),
            indexOn(SalesReturnsTable::instance(), SalesReturnsTable::instance().status,
                    SalesReturnsTable::instance().returnDate),
            afterRows(indexOn(products, products.active, products.quantity)),
            afterRows(indexOn(products, products.active, products.expiryDate)),
            indexOn(OrderItemsTable::instance(), OrderItemsTable::instance().orderId),
            // What is left to give back of a sale: its refund orders and its sales returns.
            afterRows(indexOn(OrdersTable::instance(), OrdersTable::instance().customerId)),
            indexOn(SalesReturnsTable::instance(), SalesReturnsTable::instance().orderId),
            indexOn(PurchaseOrderItemsTable::instance(), PurchaseOrderItemsTable::instance().purchaseOrderId),
            // A voucher's lines; a contact's party lines (the agings), read from the index alone.
            voucherLines(),
            // Statements and balances: an account's lines (read from the index alone, without
            // a visit to each line's row), a contact's counted vouchers by date, with their ids
            // (the agings go on to their lines without a visit to each voucher's row).
            afterRows(indexOn(VoucherItemsTable::instance(), VoucherItemsTable::instance().accountId,
                              VoucherItemsTable::instance().voucherId, VoucherItemsTable::instance().debit,
                              VoucherItemsTable::instance().credit, VoucherItemsTable::instance().description)),
            afterRows(contactVouchers()),
            // The voucher list's pages, newest created first: of every type, of one (the purchase
            // invoices) and of one type and status, without a walk past the other vouchers.
            afterRows(indexOn(VouchersTable::instance(), VouchersTable::instance().createdAt)),
            afterRows(indexOn(VouchersTable::instance(), VouchersTable::instance().type,
                              VouchersTable::instance().createdAt)),
            afterRows(indexOn(VouchersTable::instance(), VouchersTable::instance().type,
                              VouchersTable::instance().status, VouchersTable::instance().createdAt)),
            // The ledger reports' partial days: the vouchers of those hours alone.
            afterRows(indexOn(VouchersTable::instance(), VouchersTable::instance().voucherDate)),
            // A balance's days after its last whole block, read from the index alone.
            indexOn(LedgerDaySumsTable::instance(), LedgerDaySumsTable::instance().day,
                    LedgerDaySumsTable::instance().accountId, LedgerDaySumsTable::instance().debit,
                    LedgerDaySumsTable::instance().credit),
            indexOn(StockTakeItemsTable::instance(), StockTakeItemsTable::instance().stockTakeId),
            // The purchase order list's pages, newest first, of every status and of one; a search
            // reads the numbers from the index and visits only the orders that match.
            indexOn(PurchaseOrdersTable::instance(), PurchaseOrdersTable::instance().date,
                    PurchaseOrdersTable::instance().poNumber),
            indexOn(PurchaseOrdersTable::instance(), PurchaseOrdersTable::instance().status,
                    PurchaseOrdersTable::instance().date, PurchaseOrdersTable::instance().poNumber),
            // The return lists' pages, newest first, of every status or of one.
            indexOn(SalesReturnsTable::instance(), SalesReturnsTable::instance().returnDate),
            indexOn(PurchaseReturnsTable::instance(), PurchaseReturnsTable::instance().returnDate),
            indexOn(PurchaseReturnsTable::instance(), PurchaseReturnsTable::instance().status,
                    PurchaseReturnsTable::instance().returnDate),
            refusedChanges(),
            // A settled change's effects; a pulled page's records' effects.
            indexOn(SyncEffectsTable::instance(), SyncEffectsTable::instance().queueId),
            indexOn(SyncEffectsTable::instance(), SyncEffectsTable::instance().recordTable,
                    SyncEffectsTable::instance().recordId),
            // A contact's history on the server, read and replaced by contact.
            indexOn(ContactHistoryTable::instance(), ContactHistoryTable::instance().contactId),
            figuresDue(),
        };
        return list;
    }();
    return indexes;
}
} // namespace

QList<SchemaIndexes::Definition> SchemaIndexes::all(const FeatureManifests &manifests)
{
    QList<Definition> list = coreIndexes();
    // A new document's number: the highest sequence so far.
    for (const numbersequence::Column &numbers : numbersequence::all(manifests))
        list.append(numbersequence::indexes(numbers));
    return list;
}

QString SchemaIndexes::Definition::dropStatement() const
{
    return QStringLiteral("DROP INDEX IF EXISTS ") + quoted(name);
}

QList<SchemaIndexes::Definition> SchemaIndexes::afterFirstSync(const QStringList &tables,
                                                               const FeatureManifests &manifests)
{
    QList<Definition> indexes;
    for (const Definition &index : all(manifests)) {
        if (index.afterFirstSync && tables.contains(index.table))
            indexes.append(index);
    }
    return indexes;
}

const QList<SchemaIndexes::Definition> &SchemaIndexes::retired()
{
    static const QList<Definition> indexes{
        // Replaced by the one that also holds what an account's statement reads.
        indexOn(VoucherItemsTable::instance(), VoucherItemsTable::instance().accountId),
        // Replaced by the ones that also hold what the agings read.
        indexOn(VoucherItemsTable::instance(), VoucherItemsTable::instance().voucherId),
        indexOn(VouchersTable::instance(), VouchersTable::instance().contactId, VouchersTable::instance().status,
                VouchersTable::instance().voucherDate),
        // The purchase order number's sequence, now indexed as every document number's is.
        Definition{
            .name = QStringLiteral("idx_purchase_orders_po_sequence"),
            .table = PurchaseOrdersTable::instance().tableName(),
            .columns = {},
            .expression = QStringLiteral("CAST(substr(po_number, instr(po_number, 'PO-') + 3) AS INTEGER)"),
            .where = QStringLiteral(
                "instr(po_number, 'PO-') > 0 AND substr(po_number, instr(po_number, 'PO-') + 3, 1) GLOB '[0-9]'")},
    };
    return indexes;
}

void SchemaIndexes::ensure(db::Connection &connection, const FeatureManifests &manifests)
{
    // Indexes only speed reads up: a file that cannot take them (full disk) still opens.
    try {
        connection.transaction([&manifests](db::Connection &self) {
            for (const Definition &index : retired())
                self.rawStatement(index.dropStatement());
            for (const Definition &index : all(manifests))
                self.rawStatement(index.createStatement());
        });
    } catch (const db::DatabaseException &error) {
        qCWarning(lcDatabase, "AppDatabase: the indexes could not be created: %s", error.what());
    }
}
