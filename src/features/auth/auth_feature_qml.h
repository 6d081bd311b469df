#pragma once

#include "features/auth/providers/login_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md). Not auth_qml.h: src/core/auth has that name.

// QML's LoginController: the login screen's logic and sign-in state.
struct LoginControllerQml
{
    Q_GADGET
    QML_FOREIGN(LoginController)
    QML_NAMED_ELEMENT(LoginController)
    QML_SINGLETON

public:
    static LoginController *create(QQmlEngine *, QJSEngine *);
};
