#pragma once

#include "features/fixed_assets/providers/fixed_assets_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's FixedAssetsController: the fixed-assets screen's data and actions, the container's
// object.
struct FixedAssetsControllerQml
{
    Q_GADGET
    QML_FOREIGN(FixedAssetsController)
    QML_NAMED_ELEMENT(FixedAssetsController)
    QML_SINGLETON

public:
    static FixedAssetsController *create(QQmlEngine *, QJSEngine *);
};
