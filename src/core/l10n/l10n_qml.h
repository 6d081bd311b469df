#pragma once

#include "core/l10n/locale_notifier.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's LocaleNotifier: the chosen interface language.
struct LocaleNotifierQml
{
    Q_GADGET
    QML_FOREIGN(LocaleNotifier)
    QML_NAMED_ELEMENT(LocaleNotifier)
    QML_SINGLETON

public:
    static LocaleNotifier *create(QQmlEngine *, QJSEngine *);
};
