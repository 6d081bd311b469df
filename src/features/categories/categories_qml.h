#pragma once

#include "features/categories/providers/category_lists.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's CategoryLists: the searched list, the roots and the children lists.
struct CategoryListsQml
{
    Q_GADGET
    QML_FOREIGN(CategoryLists)
    QML_NAMED_ELEMENT(CategoryLists)
    QML_SINGLETON

public:
    static CategoryLists *create(QQmlEngine *, QJSEngine *);
};
