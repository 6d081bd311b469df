/*
 * Passes an order's receipt requests on to the print functions held by the orders module; a
 * function that is not set makes the request do nothing. A reprint raises the printing flag, waits
 * for the report, lowers the flag and then emits the outcome.
 */
#include "features/orders/providers/order_receipt_actions.h"

#include "features/orders/orders_module.h"

#include <QPointer>
#include <QQuickItem>

OrderReceiptActions::OrderReceiptActions(QObject *parent) : OrderReceiptActions(ModuleOf<OrdersModule>(), parent) { }

OrderReceiptActions::OrderReceiptActions(ModuleOf<OrdersModule> module, QObject *parent) :
    QObject(parent),
    m_module(module, this)
{
}

void OrderReceiptActions::openPrintDialog(QQuickItem *context, const QString &orderId)
{
    const OrdersModule::ReceiptPrinting &printing = m_module->receiptPrinting();
    if (printing.openDialog)
        printing.openDialog(context, orderId);
}

void OrderReceiptActions::printAgain(const QString &orderId)
{
    printAgainTask(orderId);
}

QCoro::Task<> OrderReceiptActions::printAgainTask(QString orderId)
{
    // The module outlives the screen, which may be gone once the printer answers.
    const OrdersModule::ReceiptPrinting &printing = m_module->receiptPrinting();
    if (m_printing || !printing.printAgain)
        co_return;
    // Raised before the wait, so a second call meanwhile stops at the check above.
    m_printing = true;
    Q_EMIT printingChanged();
    const QPointer<OrderReceiptActions> self(this);
    auto job = printing.printAgain(std::move(orderId));
    const OrdersModule::ReceiptPrinting::Report report = co_await std::move(job);
    if (!self)
        co_return;
    // Lowered before reported() is emitted, so a listener may start the next print straight away.
    m_printing = false;
    Q_EMIT printingChanged();
    Q_EMIT reported(report.message, report.failure);
}
