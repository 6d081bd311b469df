/*
 * Turns changes of the list's filters into queries on one order model, and an order chosen for
 * return into a hand-over to another screen. The range setters store the days, emit their signal
 * and call filtersChanged(), which builds the whole filter afresh from the search text, status and
 * range. The model is made on the first orders() call; until then the filters are only stored. The
 * return runs as a coroutine that waits for the order, the answer and the sold lines, checking
 * after the waits what it still needs.
 */
#include "features/orders/providers/order_list_state.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/auth/module_permission.h"
#include "core/db/database.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/utils/clock.h"
#include "core/utils/formatters.h"
#include "core/utils/local_days.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/order_facts.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

OrderListState::OrderListState(OrdersModule &module, AppScope &scope, QObject *parent) :
    FilteredListState(parent),
    m_module(module),
    m_scope(scope)
{
    // returnsOffered() reads a permission from the profile, so a change of profile can change its
    // answer.
    connect(&scope.currentUserProfile(), &CurrentUserProfileNotifier::profileChanged, this,
            &OrderListState::returnsOfferedChanged);
}

OrderListState::~OrderListState() = default;

void OrderListState::setStatus(const QString &status)
{
    setFilter(m_status, status, &OrderListState::statusChanged);
}

QString OrderListState::rangeText() const
{
    if (!hasRange())
        return {};
    return Formatters::date(localdays::start(m_start)) + QStringLiteral(" - ")
        + Formatters::date(localdays::start(m_end));
}

QDate OrderListState::today() const
{
    return m_scope.clock().now().toLocalTime().date();
}

void OrderListState::setRange(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid())
        return;
    // Days given as 13 then 1 December are stored as 1 to 13. The swap comes before the comparison
    // below, so the same range picked backwards counts as unchanged and starts no query.
    if (last < first)
        std::swap(first, last);
    if (first == m_start && last == m_end)
        return;
    // Both days are stored before the signal, so its listeners never see one new day beside an old
    // one.
    m_start = first;
    m_end = last;
    Q_EMIT rangeChanged();
    filtersChanged();
}

void OrderListState::clearRange()
{
    if (!hasRange())
        return;
    m_start = {};
    m_end = {};
    Q_EMIT rangeChanged();
    filtersChanged();
}

void OrderListState::filtersChanged()
{
    // Nothing is lost by returning here: orders() calls this again once the model exists.
    if (!m_orders)
        return;
    OrderFilter filter{.search = search(), .status = m_status};
    if (hasRange()) {
        filter.start = m_start;
        filter.end = m_end;
    }
    m_orders->query(filter);
}

OrderListModel *OrderListState::orders()
{
    if (!m_orders) {
        m_orders = new OrderListModel(m_scope.appDatabase(), m_module.orderRepository(), m_scope.locale(), this);
        // Must follow the assignment above, as filtersChanged() returns early while m_orders is
        // null.
        filtersChanged();
    }
    return m_orders;
}

bool OrderListState::returnsOffered() const
{
    return m_module.salesReturnTaker()
        && m_scope.currentUserProfile().profile().hasPermission(ModulePermission::returns);
}

QString OrderListState::returnQuestion(const Order &order)
{
    return tr("Create Sales Return") + QStringLiteral("\n\n") + tr("Orders") + QStringLiteral(" #")
        + orderNumberOf(order.id) + QStringLiteral("\n") + Formatters::amount(order.orderAmount);
}

void OrderListState::startReturn(const QString &orderId, QQuickItem *context)
{
    startReturnTask(orderId, context);
}

// The parameters are taken by value so that they live in the coroutine through its waits, after
// the caller's own are gone.
QCoro::Task<> OrderListState::startReturnTask(QString orderId, QPointer<QQuickItem> context)
{
    if (!returnsOffered() || !context)
        co_return;
    const QPointer<OrderListState> self(this);
    std::optional<Order> order;
    try {
        auto reading = m_module.orderRepository().getById(orderId);
        order = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return;
    }
    // Only static functions are used from here until the answer, so the state itself is checked
    // after the question.
    if (!order || !context)
        co_return;
    auto asking = ConfirmDialog::askColoured(context, tr("Sales Returns"), returnQuestion(*order), {},
                                             OrderFacts::returnColour());
    if (!co_await std::move(asking) || !self || !context)
        co_return;
    giveback::SoldLines sold;
    try {
        auto reading = m_scope.appDatabase().run(
            [orderId](db::Connection &connection) { return giveback::soldLines(connection, orderId); });
        sold = co_await std::move(reading);
    } catch (const std::exception &) {
        // The shortcut ends quietly: the order stays as it was, nothing is handed over.
        co_return;
    }
    // The taker is looked up again, because it may have been unset during the waits.
    if (!self || !context || !self->m_module.salesReturnTaker())
        co_return;
    // The lines are handed over before the route is pushed, so the taker has them when the screen
    // opens.
    self->m_module.salesReturnTaker()(orderId, sold);
    self->m_scope.router().pushNamed(QStringLiteral("sales-return-create"));
}
