#pragma once

#include "features/users/providers/users_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object.

// QML's UsersController: the users and roles screen's data and actions.
struct UsersControllerQml
{
    Q_GADGET
    QML_FOREIGN(UsersController)
    QML_NAMED_ELEMENT(UsersController)
    QML_SINGLETON

public:
    static UsersController *create(QQmlEngine *, QJSEngine *);
};
