#pragma once

#include <QStringList>

class QQuickItem;

// The interactive controls under `root` that a screen reader could not name: every shown
// button, text field or editor, combo box, slider, spin box, dial, enabled MouseArea or
// TapHandler-backed item, and modal popup, whose accessible name is empty. Each finding is
// one line: the item's type, object name and position in the window.
// Pass the window's content item (QQuickWindow::contentItem()) to include the popups shown
// in its overlay. A button without a name of its own counts as named by its text, as a
// screen reader attached to the application would have it.
QStringList controlsWithoutAccessibleName(QQuickItem *root);
