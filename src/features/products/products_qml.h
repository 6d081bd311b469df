#pragma once

#include "features/products/providers/product_list_state.h"
#include "features/products/providers/scale_label_settings.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's ProductListState: the product list every screen shares.
struct ProductListStateQml
{
    Q_GADGET
    QML_FOREIGN(ProductListState)
    QML_NAMED_ELEMENT(ProductListState)
    QML_SINGLETON

public:
    static ProductListState *create(QQmlEngine *, QJSEngine *);
};

// QML's ScaleLabelSettings: the settings' "Scale Labels".
struct ScaleLabelSettingsQml
{
    Q_GADGET
    QML_FOREIGN(ScaleLabelSettings)
    QML_NAMED_ELEMENT(ScaleLabelSettings)
    QML_SINGLETON

public:
    static ScaleLabelSettings *create(QQmlEngine *, QJSEngine *);
};
