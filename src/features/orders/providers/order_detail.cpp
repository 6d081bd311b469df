/*
 * Turns a stored order or refund into the texts, sums and actions of its detail screen. When the
 * document changes, the constructor's handler switches a refund to its own kind and starts reading
 * the customer, product and unit names; once they are in, the same signal is sent again so the
 * views are built with them. Until then the views fall back to stored values. Status changes run
 * as a coroutine that may outlast the screen, so it checks that the object still exists after
 * waiting.
 */
#include "features/orders/providers/order_detail.h"

#include "core/db/database.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_line_names.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/data/refund_kind.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/order_facts.h"

#include <cmath>

namespace {

QString key(const char *member)
{
    return QString::fromLatin1(member);
}

double number(const QVariantMap &map, const char *member)
{
    return map.value(key(member)).toDouble();
}

// Used by both lineView() and summary(), so the profit on the lines and in the bill follows one
// formula.
Money lineProfit(const QVariantMap &line)
{
    return OrderRepository::profitOf(number(line, "price"), number(line, "purchasePrice"), number(line, "quantity"),
                                     number(line, "discount"));
}

int signOf(Money amount)
{
    return amount.cents() > 0 ? 1 : (amount.cents() < 0 ? -1 : 0);
}

// The sale a refund gives back goods of, by its `customer_id` ("refund:" + the sale's id); none
// for a sale.
std::optional<QString> refundedSaleOf(const QString &customerId)
{
    // The link made for an empty id is the bare prefix, so it need not be spelled out again here:
    // "refund:A7" gives "A7", while "A7" gives none.
    const QString link = RefundRepository::refundLink(QString());
    return customerId.startsWith(link) ? std::optional(customerId.mid(link.size())) : std::nullopt;
}

// The contact by its local id, else by its server id (a pulled order names the server's
// contact); a refund's is its sale's.
std::optional<Contact> customerOf(db::Connection &connection, const QString &id)
{
    if (const std::optional<QString> sale = refundedSaleOf(id)) {
        const OrdersTable &orders = OrdersTable::instance();
        const std::optional<Order> sold = connection.select(orders).where(orders.id.equals(*sale)).getSingleOrNull();
        // A refund is followed to its sale one step only. If the sale's customer id is itself a
        // refund link the answer is none, so a refund that points at itself cannot make this
        // recurse without end.
        return sold && sold->customerId && !refundedSaleOf(*sold->customerId)
            ? customerOf(connection, *sold->customerId)
            : std::nullopt;
    }
    const ContactsTable &contacts = ContactsTable::instance();
    if (auto byId = connection.select(contacts).where(contacts.id.equals(id)).getSingleOrNull())
        return byId;
    const QList<Contact> byServerId = connection.select(contacts).where(contacts.serverId.equals(id)).limit(1).get();
    return byServerId.isEmpty() ? std::nullopt : std::optional(byServerId.first());
}

} // namespace

OrderDetail::OrderDetail(QObject *parent, AppScope *scope) : DocumentDetail(parent, scope)
{
    setKindName(orderkind::name);
    // This also runs for the signal readNames() sends itself. The kind test fails once the refund
    // kind is set, so the switch is not repeated, and readNames() returns early for names it has
    // already asked for.
    connect(this, &DocumentDetail::documentChanged, this, [this] {
        // A refund is a document of its own kind (its refusal, its withdrawal) in the orders.
        if (kindName() == orderkind::name && found()
            && refundedSaleOf(DocumentDetail::document().value(key("customerId")).toString()))
            setKindName(refundkind::name);
        readNames();
    });
}

QString OrderDetail::numberText() const
{
    return orderNumberOf(documentId());
}

QVariantMap OrderDetail::headerView(const QVariantMap &header) const
{
    // Works on a copy, so the stored fields stay available beside the added texts.
    QVariantMap shown = header;
    const QString source = header.value(key("source")).toString();
    const bool counter = source == QLatin1StringView("pos");
    const QString method = header.value(key("paymentMethod")).toString();
    const QString customerId = header.value(key("customerId")).toString();
    shown.insert(key("status"), header.value(key("orderStatus")).toString());
    shown.insert(key("dateText"), Formatters::dateTime(header.value(key("createdAt")).toDateTime()));
    shown.insert(key("sourceText"), counter ? tr("Point of Sale") : tr("Online Store"));
    shown.insert(key("sourceIcon"), counter ? key("pointOfSale") : key("language"));
    const std::optional<QString> sale = refundedSaleOf(customerId);
    // The name is used only when it was read for this very customer id; after a change of document
    // the names held may still be the previous one's. Without it a sale shows the id, but a refund
    // shows nothing, because its id is just the link to the sale.
    shown.insert(key("customerText"),
                 customerId.isEmpty() || customerId != m_customerId || !m_customer
                     ? (sale ? QString() : customerId)
                     : DisplayName::of(m_customer->name, m_customer->nameAr, scope().locale().isRtl()));
    shown.insert(key("refundOfText"), sale ? tr("Order #") + orderNumberOf(*sale) : QString());
    shown.insert(key("couponText"), header.value(key("couponCode")).toString());
    shown.insert(key("paymentText"), OrderFacts::paymentLabel(method));
    shown.insert(key("paymentIcon"), OrderFacts::paymentIcon(method));
    return shown;
}

QVariantMap OrderDetail::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    // The name stored on the line is passed along for a product whose names have not been read.
    shown.insert(key("productName"),
                 orderlinenames::of(m_productNames, line.value(key("productId")).toString(),
                                    line.value(key("productName")).toString(), scope().locale().isRtl()));
    const double quantity = number(line, "quantity");
    const double price = number(line, "price");
    const double tax = number(line, "tax");
    const Money profit = lineProfit(line);
    // A line sold in a unit names it: "2 Box", "0.5 kg".
    QString quantityText = Formatters::count(quantity);
    // A line without a unit, or whose unit's name is not read yet, shows the bare quantity.
    const auto unit = m_unitNames.constFind(line.value(key("unitId")).toString());
    if (unit != m_unitNames.constEnd())
        quantityText += QStringLiteral(" ") + DisplayName::of(unit->name, unit->nameAr, scope().locale().isRtl());
    shown.insert(key("quantityText"), quantityText);
    shown.insert(key("priceText"), Formatters::unitPrice(price));
    shown.insert(key("totalText"), money::times(price, quantity).text());
    shown.insert(key("taxText"), tax > 0 ? Formatters::amount(tax) : QString());
    shown.insert(key("profitText"), signOf(profit) == 0 ? QString() : Formatters::amount(profit.toDouble()));
    shown.insert(key("profitSign"), signOf(profit));
    return shown;
}

QVariantMap OrderDetail::summary() const
{
    if (!found())
        return {};
    const QVariantMap header = document();
    Money subtotal;
    Money tax;
    Money discount;
    Money profit;
    for (const QVariant &row : lines()) {
        const QVariantMap line = row.toMap();
        subtotal += money::times(number(line, "price"), number(line, "quantity"));
        tax += Money::fromDouble(number(line, "tax"));
        discount += Money::fromDouble(number(line, "discount"));
        profit += lineProfit(line);
    }
    // Lines pulled without their tax or discount: the order's own figures.
    if (tax.cents() <= 0)
        tax = Money::fromDouble(number(header, "totalTax"));
    // Tested apart from the tax, so an order can take one figure from its lines and the other from
    // its header. With line taxes adding up to 0 and a totalTax of 2.50, the bill shows 2.50 even
    // if the discounts come from the lines.
    if (discount.cents() <= 0)
        discount = Money::fromDouble(number(header, "totalDiscount"));
    // A refund's lines hold a unit's tax, and what it paid is rounded once: its own figures.
    if (refundedSaleOf(header.value(key("customerId")).toString())) {
        // The tax must be replaced first, as the subtotal is worked out from it: an orderAmount of
        // 115 with a totalTax of 15 gives a subtotal of 100.
        tax = Money::fromDouble(number(header, "totalTax"));
        subtotal = Money::fromDouble(number(header, "orderAmount")) - tax;
        discount = Money();
    }
    const Money coupon = Money::fromDouble(number(header, "couponDiscount"));
    // Gives an empty text for zero or a negative amount, so the minus sign appears only before a
    // real deduction.
    const auto minus = [](Money amount) {
        return amount.cents() > 0 ? QStringLiteral("-") + Formatters::amount(amount.toDouble()) : QString();
    };
    // The grand total is the order's stored amount, not a sum of the rows above it. The profit
    // comes from the lines, for refunds as well.
    return {{key("subtotalText"), Formatters::amount(subtotal.toDouble())},
            {key("taxText"), Formatters::amount(tax.toDouble())},
            {key("discountText"), minus(discount)},
            {key("couponText"), minus(coupon)},
            {key("grandTotalText"), Formatters::amount(number(header, "orderAmount"))},
            {key("profitText"), signOf(profit) == 0 ? QString() : Formatters::amount(profit.toDouble())},
            {key("profitSign"), signOf(profit)}};
}

// While a change of the order is refused, nothing builds on it.
QStringList OrderDetail::targets() const
{
    return found() && refusal().isEmpty() ? orderkind::targetsFrom(document().value(key("orderStatus")).toString())
                                          : QStringList();
}

// Applies the same refusal test as targets(), so a refused change withholds both the status moves
// and the refund.
bool OrderDetail::refundable() const
{
    const QString status = document().value(key("orderStatus")).toString();
    return found() && refusal().isEmpty()
        && (status == QLatin1StringView("confirmed") || status == QLatin1StringView("delivered"));
}

void OrderDetail::changeStatus(const QString &target)
{
    // The task is not awaited: a QCoro task starts at once and carries on after its handle is
    // dropped. Its outcome reaches the screen through signals.
    changeStatusTask(target);
}

// The target is taken by value so that the coroutine keeps its own copy; a reference from the
// caller could dangle after the first wait.
QCoro::Task<> OrderDetail::changeStatusTask(QString target)
{
    // The flag stops a second change while one is under way. The target is checked against the
    // current status again, because the order may have moved on since the screen offered it.
    if (m_changingStatus || !targets().contains(target))
        co_return;
    // The screen may delete this object during the wait, so members are reached through this
    // pointer afterwards.
    const QPointer<OrderDetail> self(this);
    m_changingStatus = true;
    Q_EMIT changingStatusChanged();
    std::optional<QString> failure;
    try {
        auto changing = scope().module<OrdersModule>().orderRepository().updateStatus(documentId(), target);
        co_await std::move(changing);
    } catch (const std::exception &error) {
        // Gone with its screen: the container may have gone too (the database closed).
        if (self)
            failure = tr("Error") + QStringLiteral(": ") + self->scopeOf().errorText(error);
    }
    // Only the report is dropped here; leaving the screen does not take back the status change.
    if (!self)
        co_return;
    // Cleared before either outcome is told, so a failed change can be tried again.
    self->m_changingStatus = false;
    Q_EMIT self->changingStatusChanged();
    if (failure) {
        Q_EMIT self->told(*failure, Error);
        co_return;
    }
    // Only a success reads the order again, to show the new status and the moves it allows.
    self->reload();
    Q_EMIT self->told(tr("Status updated successfully"), Success);
}

QCoro::Task<> OrderDetail::readNames()
{
    if (!found())
        co_return;
    const QString customerId = document().value(key("customerId")).toString();
    QStringList productIds;
    QStringList unitIds;
    for (const QVariant &line : lines()) {
        productIds.append(line.toMap().value(key("productId")).toString());
        unitIds.append(line.toMap().value(key("unitId")).toString());
    }
    // One string stands for everything to be looked up. Customer C1 with products P1 and P2 and
    // units U1 and U2 gives C1|P1|P2|U1|U2, where | stands for the separator character. A
    // different customer, product or unit makes a new string and so a new read.
    const QString wanted = customerId + u'\x1f' + productIds.join(u'\x1f') + u'\x1f' + unitIds.join(u'\x1f');
    if (wanted == m_namesOf)
        co_return;
    // Set before the wait, so another documentChanged during the read does not start the same read
    // again.
    m_namesOf = wanted;
    const QPointer<OrderDetail> self(this);
    std::optional<Contact> customer;
    QHash<QString, orderlinenames::Names> productNames;
    QHash<QString, orderlinenames::Names> unitNames;
    try {
        // The ids are captured by value and the three lookups share one database call, so their
        // results arrive together.
        auto reading = scope().appDatabase().run([customerId, productIds, unitIds](db::Connection &connection) {
            return std::tuple(customerId.isEmpty() ? std::nullopt : customerOf(connection, customerId),
                              orderlinenames::read(connection, productIds), orderlinenames::units(connection, unitIds));
        });
        std::tie(customer, productNames, unitNames) = co_await std::move(reading);
    } catch (const std::exception &) {
        // The id stays in place of the customer's name, the stored names on the lines.
        co_return;
    }
    if (!self)
        co_return;
    // Remembered with the contact so that headerView() can tell whose name it holds.
    self->m_customerId = customerId;
    self->m_customer = std::move(customer);
    self->m_productNames = std::move(productNames);
    self->m_unitNames = std::move(unitNames);
    // Makes the views be built again, now with the names.
    Q_EMIT self->documentChanged();
}
