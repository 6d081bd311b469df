#pragma once

#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/sale_printout.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's Cart: the one sales cart of the run.
struct CartQml
{
    Q_GADGET
    QML_FOREIGN(CartNotifier)
    QML_NAMED_ELEMENT(Cart)
    QML_SINGLETON

public:
    static CartNotifier *create(QQmlEngine *, QJSEngine *);
};

// QML's Checkout: the checkout's values for the sale being placed.
struct CheckoutQml
{
    Q_GADGET
    QML_FOREIGN(CheckoutState)
    QML_NAMED_ELEMENT(Checkout)
    QML_SINGLETON

public:
    static CheckoutState *create(QQmlEngine *, QJSEngine *);
};

// QML's PosCatalogue: the sales grid's search, category selection and products.
struct PosCatalogueQml
{
    Q_GADGET
    QML_FOREIGN(PosCatalogue)
    QML_NAMED_ELEMENT(PosCatalogue)
    QML_SINGLETON

public:
    static PosCatalogue *create(QQmlEngine *, QJSEngine *);
};

// QML's SalePrintout: what the counter's devices did after a sale.
struct SalePrintoutQml
{
    Q_GADGET
    QML_FOREIGN(SalePrintout)
    QML_NAMED_ELEMENT(SalePrintout)
    QML_SINGLETON

public:
    static SalePrintout *create(QQmlEngine *, QJSEngine *);
};
