#pragma once

#include "core/sync/online_state.h"
#include "core/sync/sync_state_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's OnlineState: whether the device is online.
struct OnlineStateQml
{
    Q_GADGET
    QML_FOREIGN(OnlineState)
    QML_NAMED_ELEMENT(OnlineState)
    QML_SINGLETON

public:
    static OnlineState *create(QQmlEngine *, QJSEngine *);
};

// QML's SyncStateController: the pull's progress.
struct SyncStateControllerQml
{
    Q_GADGET
    QML_FOREIGN(SyncStateController)
    QML_NAMED_ELEMENT(SyncStateController)
    QML_SINGLETON

public:
    static SyncStateController *create(QQmlEngine *, QJSEngine *);
};
