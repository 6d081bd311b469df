/*
 * Carries out the list screen's actions on the shared list state, the router and the stock take
 * writer. The status filter lives in the module's list state, and this class passes reads, writes
 * and changes through. A delete runs from confirmDelete() through the question to
 * deleteConfirmed(), which ends in deleted() or failed(), unless the question is declined or the
 * controller goes first.
 */
#include "features/stock_take/providers/stock_take_list_controller.h"

#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"
#include "core/providers/module_of.h"
#include "core/router/router.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_facts.h"
#include "features/stock_take/providers/stock_take_failure_text.h"
#include "features/stock_take/providers/stock_take_list_state.h"
#include "features/stock_take/stock_take_module.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

StockTakeListController::StockTakeListController(QObject *parent) :
    StockTakeListController(ModuleOf<StockTakeModule>(), parent)
{
}

StockTakeListController::StockTakeListController(ModuleOf<StockTakeModule> module, QObject *parent) :
    QmlScoped(parent),
    m_module(std::move(module), this)
{
    // Given its module: set up now; made by QML: once QML begins it.
    if (m_module.given())
        begin();
}

void StockTakeListController::begin()
{
    // setStatusFilter() emits nothing itself; the signal comes back from the shared state, so a
    // change made elsewhere reaches this screen too.
    connect(&m_module->listState(), &StockTakeListState::statusFilterChanged, this,
            &StockTakeListController::statusFilterChanged);
}

QString StockTakeListController::statusFilter() const
{
    return m_module->listState().statusFilter();
}

void StockTakeListController::setStatusFilter(const QString &status)
{
    m_module->listState().setStatusFilter(status);
}

void StockTakeListController::open(const QString &takeId, const QString &status)
{
    const QString route = stock_take_facts::openedRoute(status);
    if (!route.isEmpty())
        scope().router().pushNamed(route, {{QStringLiteral("id"), takeId}});
}

void StockTakeListController::confirmDelete(QQuickItem *screen, const QString &takeId, const QString &reference)
{
    confirmDeleteTask(screen, takeId, reference);
}

// The arguments are taken by value because the coroutine goes on after its caller has returned.
// The screen is a QPointer, as it can be destroyed while the question is open.
QCoro::Task<> StockTakeListController::confirmDeleteTask(QPointer<QQuickItem> screen, QString takeId, QString reference)
{
    if (!screen)
        co_return;
    const QPointer<StockTakeListController> self(this);
    const QString question =
        tr("Are you sure you want to delete this stock take?") + QStringLiteral("\n\n") + reference;
    QCoro::Task<bool> asking = ConfirmDialog::ask(screen, tr("Delete"), question, tr("Delete"), true);
    // The answer is awaited first, then the pointers are tested. A refusal, a closed screen or a
    // destroyed controller ends here with nothing deleted.
    if (!co_await std::move(asking) || !self || !screen)
        co_return;
    co_await deleteConfirmed(std::move(takeId));
}

QCoro::Task<> StockTakeListController::deleteConfirmed(QString takeId)
{
    const QPointer<StockTakeListController> self(this);
    // stockTakeFailureOf() turns a thrown error into text, so no try is needed here. The scope is
    // looked up before the wait, while the controller is sure to exist.
    QCoro::Task<std::optional<QString>> deleting =
        stockTakeFailureOf(m_module->writer().remove(takeId), scopeOf().find());
    const std::optional<QString> failure = co_await std::move(deleting);
    // The delete is not undone when the controller has gone meanwhile; its outcome is just not
    // reported.
    if (!self)
        co_return;
    if (failure)
        Q_EMIT failed(*failure);
    else
        Q_EMIT deleted();
}
