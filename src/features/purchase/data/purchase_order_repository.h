#pragma once

#include "core/db/tables/purchase_orders_table.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class AppDatabase;
class DocumentWriter;
class SyncQueueDao;
class Clock;

// One line of an order as the form gives it. `tax` and `discount` are amounts of the whole
// line; `unitName` is for the form only, never stored or sent.
struct PurchaseOrderItemInput
{
    QString productId;
    double quantity = 0;
    double unitPrice = 0;
    double tax = 0;
    double discount = 0;
    std::optional<QString> unitId = {};
    std::optional<QString> unitName = {};
    std::optional<double> conversionFactor = {};

    // quantity × unit price + tax − discount, unrounded.
    double total() const { return quantity * unitPrice + tax - discount; }
};

struct PurchaseOrderWithItems
{
    PurchaseOrder order;
    QList<PurchaseOrderItem> items;
};

// The shop's purchase orders, run by the document writer on the purchase order kind: a
// draft numbered PO-NNNN and sent at once when the server can name its supplier and every
// product (else queued), edited while a draft, then approved, received (which raises the
// stock) or cancelled. Refusals throw PurchaseOrderValidationException, writing nothing.
class PurchaseOrderRepository
{
public:
    PurchaseOrderRepository(AppDatabase &database, DocumentWriter &writer, SyncQueueDao &queue,
                            std::shared_ptr<Clock> clock);

    // The sum of the lines' totals, in list order.
    static double totalOf(const QList<PurchaseOrderItemInput> &items);

    QCoro::Task<QString> getNextPoNumber();

    // Gives the new draft's local id.
    QCoro::Task<QString> create(QString supplierId, QDateTime date, std::optional<QDateTime> expectedDate,
                                std::optional<QString> notes, QList<PurchaseOrderItemInput> items);
    // A draft's lines replaced and its header rewritten; a supplier, expected date or notes
    // given as none stay as stored, and notes given empty are cleared (the server is sent
    // the empty text).
    QCoro::Task<> update(QString id, std::optional<QString> supplierId, QDateTime date,
                         std::optional<QDateTime> expectedDate, std::optional<QString> notes,
                         QList<PurchaseOrderItemInput> items);
    QCoro::Task<> approve(QString id);
    QCoro::Task<> markReceived(QString id);
    QCoro::Task<> cancel(QString id);
    QCoro::Task<> remove(QString id);

    QCoro::Task<std::optional<PurchaseOrder>> getById(QString id);
    QCoro::Task<QList<PurchaseOrderItem>> getItems(QString id);
    QCoro::Task<std::optional<PurchaseOrderWithItems>> getWithItems(QString id);

private:
    AppDatabase &m_database;
    DocumentWriter &m_writer;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
