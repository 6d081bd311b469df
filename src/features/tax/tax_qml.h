#pragma once

#include "features/tax/providers/tax_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's TaxController: the tax screen's data and actions, the container's object.
struct TaxControllerQml
{
    Q_GADGET
    QML_FOREIGN(TaxController)
    QML_NAMED_ELEMENT(TaxController)
    QML_SINGLETON

public:
    static TaxController *create(QQmlEngine *, QJSEngine *);
};
