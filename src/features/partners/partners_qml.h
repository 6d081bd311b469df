#pragma once

#include "features/partners/providers/partners_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's PartnersController: the partners screen's data and actions, the container's object.
struct PartnersControllerQml
{
    Q_GADGET
    QML_FOREIGN(PartnersController)
    QML_NAMED_ELEMENT(PartnersController)
    QML_SINGLETON

public:
    static PartnersController *create(QQmlEngine *, QJSEngine *);
};
