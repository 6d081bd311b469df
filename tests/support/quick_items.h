#pragma once

#include <QQuickItem>

// The first item named `objectName` at or below `item`, walking visual children: pages made
// by a Repeater and popups in the overlay are not QObject children of their window.
inline QQuickItem *findQuickItem(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findQuickItem(child, objectName))
            return found;
    }
    return nullptr;
}
