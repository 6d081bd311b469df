#pragma once

#include <QString>

class QQuickItem;
class QQuickWindow;

// What still moves in `window` (a page transition, a popup opening or closing, a list
// flicking, a layout not yet polished, an animation of the thread running), named for a
// failure message; empty once all rests.
QString motionIn(QQuickWindow *window);

// Why a press at the middle of `target` would not reach it (hidden, outside the window,
// under another item that takes presses, behind a modal popup); empty when it would.
QString pressObstacle(QQuickWindow *window, QQuickItem *target);
