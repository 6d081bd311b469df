#pragma once

#include "core/providers/wiring/alpha/list_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's AlphaListController: the container's, from the feature's module.
struct AlphaListControllerQml
{
    Q_GADGET
    QML_FOREIGN(AlphaListController)
    QML_NAMED_ELEMENT(AlphaListController)
    QML_SINGLETON

public:
    static AlphaListController *create(QQmlEngine *, QJSEngine *);
};
