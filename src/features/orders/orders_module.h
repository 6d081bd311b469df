#pragma once

#include "features/orders/data/give_back.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class AppScope;
class OrderListState;
class OrderRepository;
class OrderService;
class QQuickItem;
class RefundRepository;
class RefundState;

// The orders feature's objects in the container, each made at first use.
class OrdersModule
{
public:
    // Takes an order (its id, its lines with the names of the units they were sold in and
    // what is left to give back) for the next sales return to start with. The returns
    // feature gives it from its setup: orders know nothing of returns.
    using SalesReturnTaker = std::function<void(const QString &orderId, const giveback::SoldLines &sold)>;

    // Prints an order's receipt: the print dialog over the window of `context` (false when
    // there is no such order), and Print Again on the receipt printer, telling its outcome in
    // the screen's language. The receipts feature, which reads orders, gives it from its setup.
    struct ReceiptPrinting
    {
        struct Report
        {
            QString message;
            bool failure = false;
        };
        std::function<QCoro::Task<bool>(QQuickItem *context, QString orderId)> openDialog;
        std::function<QCoro::Task<Report>(QString orderId)> printAgain;
    };

    explicit OrdersModule(AppScope &scope);
    ~OrdersModule();

    OrderService &orderService();
    OrderRepository &orderRepository();
    RefundRepository &refundRepository();
    // The order list's filters and rows, kept for the run.
    OrderListState &listState();
    // The refund screen's reason and busy flag, kept for the run.
    RefundState &refundState();

    void setSalesReturnTaker(SalesReturnTaker taker) { m_salesReturnTaker = std::move(taker); }
    // Empty while no feature takes an order's lines.
    const SalesReturnTaker &salesReturnTaker() const { return m_salesReturnTaker; }

    void setReceiptPrinting(ReceiptPrinting printing) { m_receiptPrinting = std::move(printing); }
    // Empty while no feature prints receipts.
    const ReceiptPrinting &receiptPrinting() const { return m_receiptPrinting; }

private:
    AppScope &m_scope;
    std::unique_ptr<OrderService> m_orderService;
    std::unique_ptr<OrderRepository> m_orderRepository;
    std::unique_ptr<RefundRepository> m_refundRepository;
    std::unique_ptr<OrderListState> m_listState;
    std::unique_ptr<RefundState> m_refundState;
    SalesReturnTaker m_salesReturnTaker;
    ReceiptPrinting m_receiptPrinting;
};
