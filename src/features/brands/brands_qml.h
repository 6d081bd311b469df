#pragma once

#include "core/providers/searched_list.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's BrandList: the active brands with the shared search text.
struct BrandListQml
{
    Q_GADGET
    QML_FOREIGN(SearchedList)
    QML_NAMED_ELEMENT(BrandList)
    QML_SINGLETON

public:
    static SearchedList *create(QQmlEngine *, QJSEngine *);
};
