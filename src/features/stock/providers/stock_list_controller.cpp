/*
 * Gives QML one products model that switches between the shared state's stock and low-stock lists,
 * and computes the figures of a card. begin() connects to the state, and products() picks the
 * model at each read. productsChanged tells views to read again, either because the low-only
 * choice changed or because the list on show was replaced.
 */
#include "features/stock/providers/stock_list_controller.h"

#include "core/utils/formatters.h"
#include "features/stock/providers/stock_list_state.h"
#include "features/stock/stock_module.h"

StockListController::StockListController(QObject *parent) : StockListController(ModuleOf<StockModule>(), parent) { }

StockListController::StockListController(ModuleOf<StockModule> module, QObject *parent) :
    QmlScoped(parent),
    m_module(std::move(module), this)
{
    // Given its module: set up now; made by QML: once QML begins it.
    if (m_module.given())
        begin();
}

void StockListController::begin()
{
    StockListState &state = m_module->listState();
    connect(&state, &StockListState::lowOnlyChanged, this, &StockListController::productsChanged);
    // A replaced list that is not on show needs no signal, since products() returns the other one.
    connect(&state, &StockListState::stockChanged, this, [this, &state] {
        if (!state.lowOnly())
            Q_EMIT productsChanged();
    });
    connect(&state, &StockListState::lowStockChanged, this, [this, &state] {
        if (state.lowOnly())
            Q_EMIT productsChanged();
    });
}

QAbstractItemModel *StockListController::products()
{
    StockListState &state = m_module->listState();
    return state.lowOnly() ? state.lowStock() : state.stock();
}

int StockListController::level(double quantity, qint64 threshold)
{
    // With a threshold of 10, a quantity of 10 is Low, 10.5 and 20 are Medium and 20.5 is High.
    // With a threshold of 0 there is no Medium.
    if (quantity <= double(threshold))
        return Low;
    if (quantity <= 2.0 * double(threshold))
        return Medium;
    return High;
}

QString StockListController::wholeNumber(double value)
{
    return Formatters::amount(value, 0).remove(QLatin1Char(','));
}

QString StockListController::stockValue(double quantity, double purchasePrice)
{
    return wholeNumber(quantity * purchasePrice);
}
