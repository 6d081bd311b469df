#pragma once

#include "core/providers/wiring/beta/list_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's BetaListController: the container's, from the feature's module.
struct BetaListControllerQml
{
    Q_GADGET
    QML_FOREIGN(BetaListController)
    QML_NAMED_ELEMENT(BetaListController)
    QML_SINGLETON

public:
    static BetaListController *create(QQmlEngine *, QJSEngine *);
};
