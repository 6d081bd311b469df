#pragma once

#include "features/returns/providers/return_filters.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's ReturnFilters: the return lists' status filters, the container's object (see
// "Wiring a feature" in docs/architecture.md).
struct ReturnFiltersQml
{
    Q_GADGET
    QML_FOREIGN(ReturnFilters)
    QML_NAMED_ELEMENT(ReturnFilters)
    QML_SINGLETON

public:
    static ReturnFilters *create(QQmlEngine *, QJSEngine *);
};
