#pragma once

#include "features/stock_take/providers/stock_take_list_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's StockTakeListState: the stock take list's status filter and list.
struct StockTakeListStateQml
{
    Q_GADGET
    QML_FOREIGN(StockTakeListState)
    QML_NAMED_ELEMENT(StockTakeListState)
    QML_SINGLETON

public:
    static StockTakeListState *create(QQmlEngine *, QJSEngine *);
};
