#include "support/quick_rest.h"

#include "support/fast_animations.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

namespace {

bool isShownPopupItem(const QQuickItem *item)
{
    const QObject *popup = item->parent();
    return popup && popup->inherits("QQuickPopup") && popup->property("visible").toBool();
}

QString motionBelow(QQuickItem *item)
{
    if (!item->isVisible())
        return {};
    if (item->inherits("QQuickStackView") && item->property("busy").toBool())
        return QStringLiteral("a page transition in %1").arg(item->objectName());
    // A popup's item sits in the overlay, a QObject child of its popup; "opened" is set once
    // its enter transition ends and cleared as its exit begins.
    if (isShownPopupItem(item) && !item->parent()->property("opened").toBool())
        return QStringLiteral("a popup opening or closing");
    if (item->inherits("QQuickFlickable") && item->property("moving").toBool())
        return QStringLiteral("a list moving: %1").arg(item->objectName());
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QString motion = motionBelow(child); !motion.isEmpty())
            return motion;
    }
    return {};
}

QList<QQuickItem *> childrenTopFirst(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    std::reverse(children.begin(), children.end());
    return children;
}

// The item a press at `scenePoint` goes to first, as Qt Quick picks it: the topmost shown
// item there that takes left presses, children above their parent, higher z first, later
// siblings above earlier ones. The popups' overlay takes the press itself when nothing in it
// does but a modal popup is shown; otherwise the press passes through it.
QQuickItem *receiverAt(QQuickItem *item, const QPointF &scenePoint)
{
    if (!item->isVisible())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem *> children = childrenTopFirst(item);
    for (QQuickItem *child : children) {
        if (QQuickItem *found = receiverAt(child, scenePoint))
            return found;
    }
    if (item->inherits("QQuickOverlay")) {
        const bool modal = std::any_of(children.cbegin(), children.cend(), [](const QQuickItem *child) {
            return isShownPopupItem(child) && child->parent()->property("modal").toBool();
        });
        return modal ? item : nullptr;
    }
    // A text takes a press on a link only, and passes on any other.
    const bool takes = (item->acceptedMouseButtons() & Qt::LeftButton) && !item->inherits("QQuickText");
    return inside && takes ? item : nullptr;
}

QString describe(const QQuickItem *item)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(item->metaObject()->className()), item->objectName());
}

} // namespace

QString motionIn(QQuickWindow *window)
{
    if (QQuickTest::qIsPolishScheduled(window))
        return QStringLiteral("a layout waiting for its polish");
    if (QString motion = motionBelow(window->contentItem()); !motion.isEmpty())
        return motion;
    // A transition or behaviour, or a loading placeholder's sweep while a list loads.
    return animationsRunning() ? QStringLiteral("an animation running") : QString();
}

QString pressObstacle(QQuickWindow *window, QQuickItem *target)
{
    if (!target->isVisible() || target->width() <= 0 || target->height() <= 0)
        return QStringLiteral("%1 is not shown").arg(describe(target));
    const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    if (!QRectF(QPointF(), window->size()).contains(middle))
        return QStringLiteral("%1 is outside the window").arg(describe(target));
    QQuickItem *receiver = receiverAt(window->contentItem(), middle);
    // The target itself, a part of it, a list or control around it, or a sibling that takes
    // its presses (a MouseArea over a label) receives the press.
    if (!receiver || receiver == target || target->isAncestorOf(receiver) || receiver->isAncestorOf(target)
        || receiver->parentItem() == target->parentItem())
        return {};
    return QStringLiteral("%1 is under %2").arg(describe(target), describe(receiver));
}
