#pragma once

#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's AuthNotifier: the container's sign-in state (see "Wiring a feature" in docs/architecture.md).
struct AuthNotifierQml
{
    Q_GADGET
    QML_FOREIGN(AuthNotifier)
    QML_NAMED_ELEMENT(AuthNotifier)
    QML_SINGLETON

public:
    static AuthNotifier *create(QQmlEngine *, QJSEngine *);
};

// QML's CurrentUserProfileNotifier: who is signed in and what they may open.
struct CurrentUserProfileNotifierQml
{
    Q_GADGET
    QML_FOREIGN(CurrentUserProfileNotifier)
    QML_NAMED_ELEMENT(CurrentUserProfileNotifier)
    QML_SINGLETON

public:
    static CurrentUserProfileNotifier *create(QQmlEngine *, QJSEngine *);
};
