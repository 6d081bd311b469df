#pragma once

#include "features/purchase/providers/purchase_order_list_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's PurchaseOrderListState: the order list's search and status, the container's object
// (see "Wiring a feature" in docs/architecture.md).
struct PurchaseOrderListStateQml
{
    Q_GADGET
    QML_FOREIGN(PurchaseOrderListState)
    QML_NAMED_ELEMENT(PurchaseOrderListState)
    QML_SINGLETON

public:
    static PurchaseOrderListState *create(QQmlEngine *, QJSEngine *);
};
