#include "features/pos/pos_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/pos/pos_module.h"

CartNotifier *CartQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<PosModule>().cart());
}

CheckoutState *CheckoutQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<PosModule>().checkout());
}

PosCatalogue *PosCatalogueQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<PosModule>().catalogue());
}

SalePrintout *SalePrintoutQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(AppScope::instance().module<PosModule>().salePrintout());
}
