#pragma once

#include "core/providers/searched_list.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's ServiceItemList: the active service items with the shared search text.
struct ServiceItemListQml
{
    Q_GADGET
    QML_FOREIGN(SearchedList)
    QML_NAMED_ELEMENT(ServiceItemList)
    QML_SINGLETON

public:
    static SearchedList *create(QQmlEngine *, QJSEngine *);
};
