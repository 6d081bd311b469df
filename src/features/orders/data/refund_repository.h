#pragma once

#include "core/db/tables/orders_table.h"
#include "core/utils/app_error.h"
#include "core/utils/money.h"
#include "core/utils/refund_amount.h"
#include "features/orders/data/give_back.h"

#include <QList>
#include <QString>

#include <optional>

class AppDatabase;
class DocumentWriter;

// One line given back: the product of a line of the sold order, how many of the line's unit
// (a fraction for a product sold by weight), its unit price, the tax of one unit and the
// factor of the line's unit, which names the line among the product's (a box of 12 and
// pieces of one product are two lines; none of that factor: the product's first line).
struct RefundItem
{
    QString productId;
    QString productName;
    double quantity = 0;
    double price = 0;
    double tax = 0;
    double conversionFactor = 1;
};

enum class RefundReason { customerRequest, defective, wrongItem, priceError, other };

// Why a refund was refused; nothing of it was written.
class RefundRefusedException : public AppError
{
public:
    explicit RefundRefusedException(const QString &message) : AppError(message, message) { }
};

// A refund as an order of its own: status "refunded", negative amounts and quantities,
// `customer_id` "refund:" + the sold order's id; its amount is what it pays out, its tax
// included (amountsOf), as the server books it. One transaction writes it with its lines
// (each in the unit, factor and cost of the sold line it gives back), the stock given back
// (quantity × that line's factor), the sold order marked "refunded" once every product of it
// is given back whole, and the queued POST "/order/refund": a creation of the refund kind
// through its DocumentWriter.
class RefundRepository
{
public:
    struct Services
    {
        AppDatabase &database;
        // The refund kind's (refundkind).
        DocumentWriter &writer;
    };

    explicit RefundRepository(Services services);

    // Gives the refund order's id. Refuses (RefundRefusedException) an empty list, an
    // unknown order, a quantity not above 0 or above what is left to give back of its
    // product (giveback::countsOf).
    QCoro::Task<QString> processRefund(QString orderId, QList<RefundItem> items, RefundReason reason,
                                       std::optional<QString> note);
    QCoro::Task<bool> isFullyRefunded(QString orderId);
    QCoro::Task<QList<Order>> getRefundsForOrder(QString orderId);
    QCoro::Task<double> getRefundedQuantity(QString orderId, QString productId);
    // What of the order is sold and given back, by product (giveback::countsOf), and the lines
    // of its refunds, which the next refund's amount builds on.
    struct GivenBack
    {
        QHash<QString, giveback::Counts> counts;
        QList<OrderItem> refundLines;
    };
    QCoro::Task<GivenBack> givenBack(QString orderId);

    static QString reasonName(RefundReason reason);
    static QString refundLink(const QString &orderId) { return QStringLiteral("refund:") + orderId; }
    // The one rule telling a refund from a sale among the orders rows: a refund lowers the
    // sales and the sold quantities, and is no order of its own in any count.
    static db::Condition isRefund();
    static db::Condition isSale() { return !isRefund(); }
    // The same rule as SQL over the orders table's columns, for the reports' own statements.
    static QString isRefundSql();
    // What a refund of `items` pays out (refundamount::of), of the sale's `sold` lines after
    // the lines of its `earlier` refunds: the rule the server books a refund by.
    static refundamount::Amounts amountsOf(const QList<OrderItem> &sold, const QList<OrderItem> &earlier,
                                           const QList<RefundItem> &items);
    // The refund's request body; an item of a unit other than the product's own names its
    // factor ("conversion_factor"), so the server finds the line it gives back. It carries
    // when the refund was made, so one sent late is booked on its own day, as the device
    // counts it.
    static QString payload(const QString &orderId, const QString &refundId, RefundReason reason,
                           const std::optional<QString> &note, const QList<RefundItem> &items, const QDateTime &madeAt);

    // Inside the caller's transaction.
    static QHash<QString, double> refundedByProduct(db::Connection &connection, const QString &orderId);
    static bool fullyRefunded(db::Connection &connection, const QString &orderId);

private:
    Services m_services;
};
