#pragma once

#include "features/currency/providers/base_currency_symbol.h"
#include "features/currency/providers/currency_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's BaseCurrency: the symbol every amount display passes to Formatters.amount.
struct BaseCurrencyQml
{
    Q_GADGET
    QML_FOREIGN(BaseCurrencySymbol)
    QML_NAMED_ELEMENT(BaseCurrency)
    QML_SINGLETON

public:
    static BaseCurrencySymbol *create(QQmlEngine *, QJSEngine *);
};

// QML's CurrencyController: the currency screen's data and actions.
struct CurrencyControllerQml
{
    Q_GADGET
    QML_FOREIGN(CurrencyController)
    QML_NAMED_ELEMENT(CurrencyController)
    QML_SINGLETON

public:
    static CurrencyController *create(QQmlEngine *, QJSEngine *);
};
