/*
 * Reads an order, works out how much of each line can still be given back, and refunds the ticked
 * lines. Setting the order id loads the order and its product names; an open order then has its
 * earlier refunds read, which unlocks canProcess(). Ticks and quantities are stored by line id and
 * fitted to what is left whenever they are read, so lines(), the totals and the refund agree. The
 * services must be in place before an order id is set. The busy flag is shared with other refund
 * screens, so m_processing records whether this one raised it.
 */
#include "features/orders/providers/refund_controller.h"

#include "core/db/database.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_line_names.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/refund_state.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

#include <cmath>

namespace {

constexpr int errorKind = 3;

// The order with both names of its lines' products, so a line shows in the screen's language.
struct OrderRead
{
    std::optional<OrderWithItems> order;
    QHash<QString, orderlinenames::Names> names;
};

// Reads in two steps, since the product ids are known only from the order's lines. A missing order
// comes back with no names, and an exception from either read passes on to whoever awaits this.
QCoro::Task<OrderRead> withNames(AppDatabase &database, QCoro::Task<std::optional<OrderWithItems>> reading)
{
    OrderRead read{.order = co_await std::move(reading)};
    if (!read.order)
        co_return read;
    QStringList productIds;
    for (const OrderItem &line : read.order->items)
        productIds.append(line.productId);
    auto naming =
        database.run([productIds](db::Connection &connection) { return orderlinenames::read(connection, productIds); });
    read.names = co_await std::move(naming);
    co_return read;
}

} // namespace

RefundController::RefundController(QObject *parent, AppScope *scope) : FutureState(parent, scope)
{
    // canProcess() depends on the ticked lines, so this one link renews it wherever linesChanged()
    // is emitted.
    connect(this, &RefundController::linesChanged, this, &RefundController::canProcessChanged);
    // Inside a constructor a virtual call reaches this class's own begin(). Without a scope,
    // m_services stays empty until begin() is called later.
    if (scope)
        begin();
}

RefundController::RefundController(Services services, QObject *parent) : FutureState(parent)
{
    connect(this, &RefundController::linesChanged, this, &RefundController::canProcessChanged);
    use(services);
}

void RefundController::begin()
{
    AppScope &scope = this->scope();
    OrdersModule &orders = scope.module<OrdersModule>();
    use({.database = scope.appDatabase(),
         .orders = orders.orderRepository(),
         .refunds = orders.refundRepository(),
         .state = orders.refundState(),
         .locale = scope.locale()});
}

void RefundController::use(Services services)
{
    // Services holds references and so cannot be assigned, only constructed in place. This has to
    // come first, because state() below reads m_services.
    m_services.emplace(services);
    connect(&state(), &RefundState::reasonChanged, this, &RefundController::canProcessChanged);
    connect(&state(), &RefundState::busyChanged, this, &RefundController::canProcessChanged);
    // The lines' names and texts follow the language.
    connect(&services.locale, &LocaleNotifier::activeLanguageChanged, this, &RefundController::linesChanged);
}

RefundController::~RefundController()
{
    // Left while its refund runs: the refund goes on, the next one may start.
    if (m_processing)
        state().setBusy(false);
}

void RefundController::setOrderId(const QString &id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    Q_EMIT orderIdChanged();
    // The callback fills order, names and m_read before emitting, since view() and lines() are
    // read in answer to the signals. Earlier refunds are read only for an open order, and the
    // flag, never lowered again, keeps that to one read per controller.
    load(withNames(m_services->database, m_services->orders.getOrderWithItems(id)), [this](OrderRead read) {
        m_order = std::move(read.order);
        m_productNames = std::move(read.names);
        m_read = true;
        Q_EMIT orderChanged();
        Q_EMIT linesChanged();
        if (view() == QLatin1StringView("open") && !m_refundedRequested) {
            m_refundedRequested = true;
            loadRefunded();
        }
    });
}

QCoro::Task<> RefundController::loadRefunded()
{
    const QPointer<RefundController> self(this);
    RefundRepository::GivenBack found;
    try {
        auto asking = m_services->refunds.givenBack(m_orderId);
        found = co_await std::move(asking);
    } catch (const std::exception &error) {
        // Nothing can be refunded without knowing what is left.
        if (self)
            Q_EMIT self->told(tr("Error") + QStringLiteral(": ") + self->scopeOf().errorText(error), errorKind);
        // m_refundedLoaded stays false, which keeps canProcess() false.
        co_return;
    }
    if (!self)
        co_return;
    // Counts and refund lines are both in place before the loaded flag goes up; linesChanged()
    // then renews the lines, the amounts and canProcess() together.
    self->m_counts = std::move(found.counts);
    self->m_refundLines = std::move(found.refundLines);
    self->m_refundedLoaded = true;
    Q_EMIT self->linesChanged();
}

QString RefundController::view() const
{
    // Must be tested before m_order, which is empty both before the read and when the order was
    // not found.
    if (!m_read)
        return QStringLiteral("loading");
    if (!m_order)
        return QStringLiteral("missing");
    if (m_order->order.orderStatus == QLatin1StringView("cancelled"))
        return QStringLiteral("cancelled");
    if (m_order->order.orderStatus == orderkind::refunded)
        return QStringLiteral("refunded");
    return QStringLiteral("open");
}

QString RefundController::numberText() const
{
    return orderNumberOf(m_orderId);
}

QString RefundController::dateText() const
{
    return m_order ? Formatters::dateTime(m_order->order.createdAt) : QString();
}

QString RefundController::grandTotalText() const
{
    return m_order ? Formatters::amount(m_order->order.orderAmount) : QString();
}

double RefundController::refunded(int index) const
{
    const OrderItem &line = m_order->items.at(index);
    // Counts are kept per product in pieces, so they are divided by the line's factor: 24 pieces
    // given back on a line with factor 12 show as 2. Two lines of one product both show that
    // product's total.
    return m_counts.value(line.productId).givenBack / giveback::factorOf(line);
}

int RefundController::available(int index) const
{
    const OrderItem &line = m_order->items.at(index);
    // Until what was given back is read, the line as sold (nothing can be refunded meanwhile).
    const auto counts = m_counts.constFind(line.productId);
    // The product's remainder may span several lines, so it is capped at what this line sold. With
    // 20 pieces left, 36 sold on the line and a factor of 12, the smaller is 20, and 20 / 12 =
    // 1.67 is cut to 1 whole unit.
    const double left =
        std::min(counts == m_counts.cend() ? giveback::piecesOf(line) : counts->left(), giveback::piecesOf(line));
    // The tolerance is added before cutting, so a remainder short of 12 pieces by a rounding error
    // still gives 1 unit and not 0.
    return int(std::trunc((left + giveback::tolerance) / giveback::factorOf(line)));
}

QVariantList RefundController::lines() const
{
    QVariantList shown;
    if (!m_order)
        return shown;
    for (int index = 0; index < m_order->items.size(); ++index) {
        const OrderItem &line = m_order->items.at(index);
        const int left = available(index);
        const double back = refunded(index);
        // Stored choices are fitted here without being changed: a chosen 5 with 3 left shows 3.
        // The upper bound is at least 1 because std::clamp requires it not to be below the lower
        // bound; with nothing left the line shows quantity 1, unticked.
        shown.append(QVariantMap{
            {QStringLiteral("productName"),
             orderlinenames::of(m_productNames, line.productId, line.productName, m_services->locale.isRtl())},
            {QStringLiteral("detailText"),
             tr("Quantity") + QStringLiteral(": ") + Formatters::plainNumber(line.quantity) + QStringLiteral(" x ")
                 + Formatters::unitPrice(line.price)},
            {QStringLiteral("refundedText"),
             back > 0 ? tr("Refund") + QStringLiteral(": ") + Formatters::plainNumber(back) : QString()},
            {QStringLiteral("refundable"), left > 0},
            {QStringLiteral("selected"), left > 0 && m_selected.value(line.id)},
            {QStringLiteral("quantity"), std::clamp(m_quantities.value(line.id, 1), 1, std::max(left, 1))},
            {QStringLiteral("available"), std::max(left, 0)}});
    }
    return shown;
}

void RefundController::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    Q_EMIT noteChanged();
}

void RefundController::setSelected(int index, bool selected)
{
    if (!m_order || index < 0 || index >= m_order->items.size() || available(index) < 1)
        return;
    const QString &id = m_order->items.at(index).id;
    // Unticking leaves the quantity stored, so a line ticked again comes back with the number
    // chosen before.
    m_selected.insert(id, selected);
    if (selected && !m_quantities.contains(id))
        m_quantities.insert(id, 1);
    Q_EMIT linesChanged();
}

void RefundController::setQuantity(int index, int quantity)
{
    if (!m_order || index < 0 || index >= m_order->items.size() || available(index) < 1)
        return;
    // The check above guarantees at least 1 available, which keeps the clamp's bounds in order.
    // With 3 left, 0 becomes 1 and 7 becomes 3. The line is not ticked by this.
    m_quantities.insert(m_order->items.at(index).id, std::clamp(quantity, 1, available(index)));
    Q_EMIT linesChanged();
}

QList<RefundItem> RefundController::selectedItems() const
{
    QList<RefundItem> items;
    if (!m_order)
        return items;
    for (int index = 0; index < m_order->items.size(); ++index) {
        const OrderItem &line = m_order->items.at(index);
        const int left = available(index);
        // What is left can shrink after a tick, once the earlier refunds are read, so the line is
        // tested again and its quantity clamped again: 3 chosen with 2 left gives 2.
        if (!m_selected.value(line.id) || left < 1)
            continue;
        items.append({.productId = line.productId,
                      .productName = line.productName,
                      .quantity = double(std::clamp(m_quantities.value(line.id, 1), 1, left)),
                      .price = line.price,
                      .tax = giveback::taxPerUnit(line),
                      .conversionFactor = giveback::factorOf(line)});
    }
    return items;
}

int RefundController::itemCount() const
{
    int count = 0;
    // The quantities come from an int clamp, so the cast loses nothing.
    for (const RefundItem &item : selectedItems())
        count += int(item.quantity);
    return count;
}

refundamount::Amounts RefundController::amountsOf(const QList<RefundItem> &items) const
{
    // Earlier refund lines go in beside the order's own, so the amounts take account of what was
    // already paid back.
    return m_order ? RefundRepository::amountsOf(m_order->items, m_refundLines, items) : refundamount::Amounts();
}

QString RefundController::taxText() const
{
    return Formatters::amount(amountsOf(selectedItems()).tax.toDouble());
}

QString RefundController::amountText() const
{
    return Formatters::amount(amountsOf(selectedItems()).total().toDouble());
}

bool RefundController::busy() const
{
    return state().busy();
}

bool RefundController::canProcess() const
{
    // Each part has a signal leading to canProcessChanged(): linesChanged() covers the loaded flag
    // and the items, RefundState the reason and the busy flag. A new condition needs such a link
    // too.
    return m_refundedLoaded && state().reason() && !state().busy() && !selectedItems().isEmpty();
}

void RefundController::process(QQuickItem *context)
{
    processTask(context);
}

QCoro::Task<> RefundController::processTask(QPointer<QQuickItem> context)
{
    if (!canProcess() || !context)
        co_return;
    const QPointer<RefundController> self(this);
    // Taken before the question and used for both the message and the refund, so the amount
    // confirmed belongs to the items refunded even if the ticks change meanwhile.
    const QList<RefundItem> items = selectedItems();
    const QString message = tr("Are you sure you want to process this refund? This action cannot be undone.")
        + QStringLiteral("\n\n") + tr("Refund Amount") + QStringLiteral(": ")
        + Formatters::amount(amountsOf(items).total().toDouble());
    auto asking = ConfirmDialog::ask(context, tr("Process Refund"), message, tr("Process Refund"), true);
    // canProcess() is asked again because the shared state may have changed while the dialog was
    // open: another screen may have started a refund or the reason may have been cleared.
    if (!co_await std::move(asking) || !self || !context || !self->canProcess())
        co_return;
    RefundState &state = this->state();
    // canProcess() has just confirmed that a reason is set, so the optional can be read.
    const RefundReason reason = *state.reason();
    // An empty note is passed on as no note.
    const std::optional<QString> note = m_note.isEmpty() ? std::nullopt : std::optional(m_note);
    state.setBusy(true);
    m_processing = true;
    std::optional<QString> failure;
    try {
        auto refunding = m_services->refunds.processRefund(m_orderId, items, reason, note);
        co_await std::move(refunding);
    } catch (const std::exception &error) {
        // Gone with its screen: the container may have gone too (the database closed).
        if (self)
            failure = tr("Error") + QStringLiteral(": ") + self->scopeOf().errorText(error);
    }
    if (!self)
        co_return; // the destructor freed the flag
    // Cleared before any signal goes out, so if a listener closes the screen, the destructor does
    // not lower a flag that another refund may have raised by then.
    self->m_processing = false;
    state.setBusy(false);
    if (failure)
        Q_EMIT self->told(*failure, errorKind);
    else
        Q_EMIT self->done(tr("Refund processed successfully"));
}
