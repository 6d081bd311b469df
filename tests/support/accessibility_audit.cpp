#include "support/accessibility_audit.h"

#include <QAccessible>
#include <QQuickItem>

namespace {
// Qt Quick's classes by name: their headers are private.
constexpr const char *kControlClasses[] = {
    "QQuickAbstractButton", "QQuickTextInput", "QQuickTextEdit", "QQuickComboBox", "QQuickSlider",
    "QQuickRangeSlider",    "QQuickSpinBox",   "QQuickDial",     "QQuickTumbler",
};

bool hasEnabledTapHandler(const QQuickItem *item)
{
    for (const QObject *child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

bool isInteractive(const QQuickItem *item)
{
    for (const char *className : kControlClasses) {
        if (item->inherits(className))
            return true;
    }
    // MouseArea's own `enabled` (it takes mouse input) hides the item's.
    if (item->inherits("QQuickMouseArea"))
        return item->isEnabled() && item->property("enabled").toBool();
    // A popup's own item is the popup's child; a modal one is a dialog to the user.
    if (item->inherits("QQuickPopupItem"))
        return item->parent() && item->parent()->property("modal").toBool();
    return hasEnabledTapHandler(item);
}

// The name a screen reader gets. While a reader is attached, Qt names a button after its
// text when nothing else names it; a test platform attaches none, so that step is taken here.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(item);
    const QString name = interface ? interface->text(QAccessible::Name).trimmed() : QString();
    if (name.isEmpty() && item->inherits("QQuickAbstractButton"))
        return item->property("text").toString().trimmed();
    return name;
}

QString describe(const QQuickItem *item)
{
    const QObject *named = item->inherits("QQuickPopupItem") && item->parent() ? item->parent() : item;
    const QPointF position = item->mapToScene(QPointF(0, 0));
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(named->metaObject()->className()), named->objectName())
        .arg(position.x())
        .arg(position.y());
}

void audit(QQuickItem *item, QStringList &findings)
{
    // Hidden items and their children are not in front of the user.
    if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
        return;
    if (isInteractive(item) && accessibleName(item).isEmpty())
        findings << describe(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        audit(child, findings);
}
} // namespace

QStringList controlsWithoutAccessibleName(QQuickItem *root)
{
    QStringList findings;
    if (root)
        audit(root, findings);
    return findings;
}
