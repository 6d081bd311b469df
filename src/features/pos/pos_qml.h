#pragma once

#include "features/pos/providers/cart_notifier.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's Cart: the one sales cart of the run.
struct CartQml
{
    Q_GADGET
    QML_FOREIGN(CartNotifier)
    QML_NAMED_ELEMENT(Cart)
    QML_SINGLETON

public:
    static CartNotifier *create(QQmlEngine *, QJSEngine *);
};
