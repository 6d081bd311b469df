#pragma once

#include <QStringList>
#include <QTest>

class QQuickItem;

// The interactive controls under `root` that a screen reader could not name: every shown
// button, text field or editor, combo box, slider, spin box, dial, enabled MouseArea or
// TapHandler-backed item, and modal popup, whose accessible name is empty. Each finding is
// one line: the item's type, object name and position in the window.
// Pass the window's content item (QQuickWindow::contentItem()) to include the popups shown
// in its overlay. A button without a name of its own counts as named by its text, as a
// screen reader attached to the application would have it.
QStringList controlsWithoutAccessibleName(QQuickItem *root);

// Fails the running test, naming them, when controls under `root` have no accessible name.
#define LEDROVA_VERIFY_ALL_NAMED(root)                                                               \
    do {                                                                                             \
        const QStringList unnamedControls = controlsWithoutAccessibleName(root);                     \
        QVERIFY2(unnamedControls.isEmpty(), qPrintable(unnamedControls.join(QStringLiteral(", ")))); \
    } while (false)
