#pragma once

#include "core/providers/searched_list.h"
#include "features/units/providers/unit_lists.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's UnitList: the active units with the shared search text.
struct UnitListQml
{
    Q_GADGET
    QML_FOREIGN(SearchedList)
    QML_NAMED_ELEMENT(UnitList)
    QML_SINGLETON

public:
    static SearchedList *create(QQmlEngine *, QJSEngine *);
};

// QML's UnitLists: the searched units, the conversions and the unit names they show.
struct UnitListsQml
{
    Q_GADGET
    QML_FOREIGN(UnitLists)
    QML_NAMED_ELEMENT(UnitLists)
    QML_SINGLETON

public:
    static UnitLists *create(QQmlEngine *, QJSEngine *);
};
