#pragma once

#include "features/shift/providers/shift_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's ShiftController: the sales screen's shift, the container's object.
struct ShiftControllerQml
{
    Q_GADGET
    QML_FOREIGN(ShiftController)
    QML_NAMED_ELEMENT(ShiftController)
    QML_SINGLETON

public:
    static ShiftController *create(QQmlEngine *, QJSEngine *);
};
