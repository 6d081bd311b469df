#pragma once

#include "core/db/tables/returns_table.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class AppDatabase;
class DocumentWriter;
namespace returnkinds {
struct Side;
}

// One line of a return being entered. `tax` and `discount` are amounts of the whole line.
// The quantity and prices are in the line's unit: the product's own (factor 1) or one
// holding `conversionFactor` of it, such as a box of 12 sold on an order. A return stores
// and sends its lines in the product's own unit, so stock, server and device agree.
struct ReturnItemInput
{
    QString productId;
    QString productName;
    double quantity = 0;
    double unitPrice = 0;
    double purchasePrice = 0;
    double tax = 0;
    double discount = 0;
    std::optional<QString> unitName = {};
    double conversionFactor = 1;
    // The product's and the unit's Arabic names, for the form to show on Arabic screens; never
    // stored.
    std::optional<QString> productNameAr = {};
    std::optional<QString> unitNameAr = {};

    // quantity × unit price + tax, unrounded (every producer of lines sets no discount).
    double total() const { return quantity * unitPrice + tax; }
    // The quantity in the product's own unit: what moves its stock.
    double baseQuantity() const { return quantity * conversionFactor; }

    bool operator==(const ReturnItemInput &) const = default;
};

// A return being created: its party (a contacts id), lines, texts (none for an empty
// field) and date; the refund method and the sold order it gives back goods of (a local
// order id) count for sales returns only.
struct NewReturn
{
    std::optional<QString> contactId = {};
    QList<ReturnItemInput> items = {};
    std::optional<QString> notes = {};
    std::optional<QString> reason = {};
    QString refundMethod = QStringLiteral("cash");
    QDateTime returnDate = {};
    std::optional<QString> orderId = {};
};

struct SalesReturnWithItems
{
    SalesReturn salesReturn;
    QList<SalesReturnItem> items;
};

struct PurchaseReturnWithItems
{
    PurchaseReturn purchaseReturn;
    QList<PurchaseReturnItem> items;
};

// The shop's sales and purchase returns, run by the document writer on the two return
// kinds: a draft numbered SR-/PR-<year>-<sequence> with its lines, sent at once when online
// and the server can name its party and every product (else queued under the same key);
// approved and reversed with their stock moves, each change sent at once or queued (naming
// the local id until the creation has been answered). A sales return of an order gives back
// at most what is left of each product (giveback::countsOf); a purchase return is approved
// only while the stock holds its goods (when stored and when approved) and names its supplier. Refusals throw
// ReturnValidationException, writing nothing.
class ReturnRepository
{
public:
    ReturnRepository(AppDatabase &database, DocumentWriter &salesWriter, DocumentWriter &purchaseWriter);

    // The sum of the lines' totals, in list order.
    static double totalOf(const QList<ReturnItemInput> &items);

    // Each gives the new return's local id.
    QCoro::Task<QString> createSalesReturn(NewReturn newReturn);
    QCoro::Task<QString> createPurchaseReturn(NewReturn newReturn);
    QCoro::Task<QString> create(const returnkinds::Side &side, NewReturn newReturn);

    QCoro::Task<> approveSalesReturn(QString id);
    QCoro::Task<> reverseSalesReturn(QString id);
    QCoro::Task<> approvePurchaseReturn(QString id);
    QCoro::Task<> reversePurchaseReturn(QString id);
    // `action` is returnkinds::approveAction or reverseAction.
    QCoro::Task<> apply(const returnkinds::Side &side, QString id, QString action);

    // The next number of the kind, as a creation now would take it.
    QCoro::Task<QString> nextNumber(const returnkinds::Side &side);

    QCoro::Task<std::optional<SalesReturn>> getSalesReturnById(QString id);
    QCoro::Task<QList<SalesReturnItem>> getSalesReturnItems(QString id);
    QCoro::Task<std::optional<SalesReturnWithItems>> getSalesReturnWithItems(QString id);
    QCoro::Task<std::optional<PurchaseReturn>> getPurchaseReturnById(QString id);
    QCoro::Task<QList<PurchaseReturnItem>> getPurchaseReturnItems(QString id);
    QCoro::Task<std::optional<PurchaseReturnWithItems>> getPurchaseReturnWithItems(QString id);

private:
    DocumentWriter &writerOf(const returnkinds::Side &side);

    AppDatabase &m_database;
    DocumentWriter &m_salesWriter;
    DocumentWriter &m_purchaseWriter;
};
