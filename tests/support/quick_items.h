#pragma once

#include <QQuickItem>

// The "text" property of `item`, empty without one.
inline QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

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

// The texts the shown items at or below `item` hold (their "text" property), in the order of
// the walk.
inline void collectShownTexts(QQuickItem *item, QStringList &found)
{
    if (!item || !item->isVisible())
        return;
    if (const QVariant text = item->property("text"); text.isValid() && !text.toString().isEmpty())
        found.append(text.toString());
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectShownTexts(child, found);
}

// Every item named `objectName` at or below `item`, in the order of the walk.
inline void collectQuickItems(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    if (item->objectName() == objectName)
        found.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectQuickItems(child, objectName, found);
}

inline QList<QQuickItem *> findQuickItems(QQuickItem *item, const QString &objectName)
{
    QList<QQuickItem *> found;
    collectQuickItems(item, objectName, found);
    return found;
}

// The vertical scroll bars at or below `item` whose rows overflow (a bar to move), in the
// order of the walk: a screen's own bar, whatever it is named.
inline void collectScrollingBars(QQuickItem *item, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    if (item->inherits("QQuickScrollBar") && item->property("orientation").toInt() == Qt::Vertical
        && item->property("size").toReal() < 1)
        found.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectScrollingBars(child, found);
}

inline QList<QQuickItem *> scrollingBars(QQuickItem *item)
{
    QList<QQuickItem *> found;
    collectScrollingBars(item, found);
    return found;
}

// Where `item` stands in its window's scene.
inline QRectF scenePlace(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// `bar` stands wholly beside `figure` across the window (above or below does not matter),
// at the end side: right of it left to right, left of it right to left.
inline bool besideAtTheEnd(QQuickItem *bar, QQuickItem *figure, bool rightToLeft)
{
    const QRectF barPlace = scenePlace(bar);
    const QRectF figurePlace = scenePlace(figure);
    return rightToLeft ? barPlace.right() <= figurePlace.left() : barPlace.left() >= figurePlace.right();
}

// The texts of the snack bars on show in the window of `root` (LSnackBar's "snackText").
inline QStringList shownSnackTexts(QQuickItem *root)
{
    QStringList texts;
    for (QQuickItem *label : findQuickItems(root, QStringLiteral("snackText"))) {
        if (label->isVisible() && label->opacity() > 0)
            texts.append(label->property("text").toString());
    }
    return texts;
}

// The object names starting with `prefix` (less the prefix) of the shown items at or below
// `item`, in visual order.
inline QStringList visibleNamed(QQuickItem *item, const QString &prefix)
{
    QStringList found;
    if (!item || !item->isVisible())
        return found;
    if (item->objectName().startsWith(prefix))
        found.append(item->objectName().mid(prefix.size()));
    for (QQuickItem *child : item->childItems())
        found += visibleNamed(child, prefix);
    return found;
}
