#pragma once

#include "core/providers/filtered_list_state.h"
#include "features/orders/providers/order_list_model.h"

#include <QDate>
#include <QPointer>
#include <qcoro/qcorotask.h>

class AppScope;
class OrdersModule;
class QQuickItem;

// The order list's search text, status and days, kept for the whole run (the list opens
// again as it was left), and the paged list that follows them, newest first. It also starts
// a sales return from an order: asked first, then the order's lines handed to the sales
// return screen, which it opens.
class OrderListState : public FilteredListState
{
    Q_OBJECT
    // A stored status, or "" for every status.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    // The first and last day shown, both included; invalid while no range is set.
    Q_PROPERTY(QDate startDate READ startDate NOTIFY rangeChanged)
    Q_PROPERTY(QDate endDate READ endDate NOTIFY rangeChanged)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY rangeChanged)
    // "2026/12/01 - 2026/12/13" ("" without a range).
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
    // The last day the range may reach: today.
    Q_PROPERTY(QDate today READ today NOTIFY rangeChanged)
    Q_PROPERTY(OrderListModel *orders READ orders CONSTANT)
    // The user may start a sales return (the `returns` permission) and a screen takes it.
    Q_PROPERTY(bool returnsOffered READ returnsOffered NOTIFY returnsOfferedChanged)

public:
    OrderListState(OrdersModule &module, AppScope &scope, QObject *parent = nullptr);
    ~OrderListState() override;

    const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    QDate startDate() const { return m_start; }
    QDate endDate() const { return m_end; }
    bool hasRange() const { return m_start.isValid() && m_end.isValid(); }
    QString rangeText() const;
    QDate today() const;
    // Either order of the two days; an invalid day leaves the range as it was.
    Q_INVOKABLE void setRange(QDate first, QDate last);
    Q_INVOKABLE void clearRange();

    OrderListModel *orders();
    bool returnsOffered() const;

    // Asks over `context`, then hands the order's lines to the sales return screen and opens
    // it; nothing while returns are not offered, on "no", or when the lines cannot be read.
    Q_INVOKABLE void startReturn(const QString &orderId, QQuickItem *context);
    QCoro::Task<> startReturnTask(QString orderId, QPointer<QQuickItem> context);
    // The question's text: the server's number (else the first 8 characters of the id as
    // stored) and the amount.
    static QString returnQuestion(const Order &order);

Q_SIGNALS:
    void statusChanged();
    void rangeChanged();
    void returnsOfferedChanged();

private:
    void filtersChanged() override;

    OrdersModule &m_module;
    AppScope &m_scope;
    QString m_status;
    QDate m_start;
    QDate m_end;
    OrderListModel *m_orders = nullptr;
};
