#pragma once

#include "features/orders/providers/order_list_state.h"
#include "features/orders/providers/refund_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's OrderListState: the order list's filters and rows, the container's object (see
// "Wiring a feature" in docs/architecture.md).
struct OrderListStateQml
{
    Q_GADGET
    QML_FOREIGN(OrderListState)
    QML_NAMED_ELEMENT(OrderListState)
    QML_SINGLETON

public:
    static OrderListState *create(QQmlEngine *, QJSEngine *);
};

// QML's RefundState: the refund reason and busy flag of the run.
struct RefundStateQml
{
    Q_GADGET
    QML_FOREIGN(RefundState)
    QML_NAMED_ELEMENT(RefundState)
    QML_SINGLETON

public:
    static RefundState *create(QQmlEngine *, QJSEngine *);
};
