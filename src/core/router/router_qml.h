#pragma once

#include "core/router/router.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's Router: the container's router (see "Wiring a feature" in docs/architecture.md).
struct RouterQml
{
    Q_GADGET
    QML_FOREIGN(Router)
    QML_NAMED_ELEMENT(Router)
    QML_SINGLETON

public:
    static Router *create(QQmlEngine *, QJSEngine *);
};
