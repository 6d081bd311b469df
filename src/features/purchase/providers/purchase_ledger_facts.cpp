#include "features/purchase/providers/purchase_ledger_facts.h"

#include "core/utils/money.h"
#include "core/utils/number_text.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/vouchers/providers/voucher_facts.h"

#include <QCoreApplication>

namespace {

// LStatusBadge's statuses, in its order.
enum class Badge { pending = 0, cancelled = 3, draft = 5, approved = 6 };

constexpr QRgb grey = 0xFF64748B;

struct Pill
{
    const char *status;
    const char *source; // a named text of AppLocalizations: its English and its name
    const char *name;
    QRgb colour;
    QRgb text; // the colour's dark shade
};

constexpr Pill pills[] = {{"draft", "Draft", "draft", VoucherFacts::amber, 0xFFB45309},
                          {"approved", "Approved", "approved", VoucherFacts::green, 0xFF15803D},
                          {"reversed", "Reversed", "reversed", VoucherFacts::red, 0xFFB91C1C}};

QString named(const char *source, const char *name)
{
    return QCoreApplication::translate("AppLocalizations", source, name);
}

QString pillLabel(const Pill &pill)
{
    return named(pill.source, pill.name);
}

QVariantMap map(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    QVariantMap shown;
    for (const auto &[key, value] : entries)
        shown.insert(QString::fromLatin1(key), value);
    return shown;
}

} // namespace

QVariantList PurchaseLedgerFacts::invoiceChips()
{
    return {map({{"value", QString()}, {"label", QCoreApplication::translate("PurchaseLedgerFacts", "All")}}),
            map({{"value", QStringLiteral("draft")}, {"label", pillLabel(pills[0])}}),
            map({{"value", QStringLiteral("approved")}, {"label", pillLabel(pills[1])}})};
}

QVariantMap PurchaseLedgerFacts::invoicePill(const QString &status)
{
    for (const Pill &pill : pills) {
        if (status == QLatin1StringView(pill.status))
            return map({{"label", pillLabel(pill)},
                        {"colour", QColor::fromRgba(pill.colour)},
                        {"textColour", QColor::fromRgba(pill.text)}});
    }
    return map({{"label", status}, {"colour", QColor::fromRgba(grey)}, {"textColour", QColor::fromRgba(0xFF334155)}});
}

QVariantMap PurchaseLedgerFacts::paymentCard(const QString &status)
{
    const QString label = invoicePill(status).value(QStringLiteral("label")).toString();
    const auto card = [&label](QRgb colour, Badge badge) {
        return map({{"colour", QColor::fromRgba(colour)}, {"badge", int(badge)}, {"label", label}});
    };
    if (status == u"draft")
        return card(VoucherFacts::amber, Badge::draft);
    if (status == u"approved")
        return card(VoucherFacts::green, Badge::approved);
    if (status == u"reversed")
        return card(VoucherFacts::slate, Badge::cancelled);
    return card(VoucherFacts::slate, Badge::pending);
}

QVariantMap PurchaseLedgerFacts::dueState(double balance)
{
    const qint64 cents = Money::fromDouble(balance).cents();
    if (cents > 1)
        return map({{"colour", QColor::fromRgba(VoucherFacts::red)}, {"tag", named("Owes", "owes")}});
    if (cents < -1)
        return map({{"colour", QColor::fromRgba(VoucherFacts::blue)},
                    {"tag", QCoreApplication::translate("PurchaseLedgerFacts", "Overpaid")}});
    return map({{"colour", QColor::fromRgba(VoucherFacts::green)}, {"tag", named("Settled", "settled")}});
}

QString PurchaseLedgerFacts::invoiceDateText(const QDateTime &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString PurchaseLedgerFacts::invoiceAmountText(double amount)
{
    const RoundedDecimal rounded = roundedDecimal(amount, 2);
    return (rounded.negative ? QStringLiteral("-") : QString()) + rounded.integerDigits + u'.' + rounded.fractionDigits;
}

QColor PurchaseLedgerFacts::typeColour(const QString &type)
{
    return QColor::fromRgba(type == u"PV" ? VoucherFacts::red : VoucherFacts::blue);
}

bool PurchaseLedgerFacts::offered(const QString &status, const QString &invoiceStatus)
{
    return status != purchaseorders::cancelled
        && (status != purchaseorders::received || purchaseorders::invoiceable(status, invoiceStatus));
}

int PurchaseLedgerFacts::rank(const QString &status, const QString &invoiceStatus)
{
    return opensInvoice(status, invoiceStatus) ? 0 : status == purchaseorders::draft ? 1 : 2;
}

bool PurchaseLedgerFacts::opensInvoice(const QString &status, const QString &invoiceStatus)
{
    return (status == purchaseorders::approved || status == purchaseorders::received)
        && purchaseorders::invoiceable(status, invoiceStatus);
}

QString PurchaseLedgerFacts::routeOf(const QString &status, const QString &invoiceStatus)
{
    return opensInvoice(status, invoiceStatus) ? QStringLiteral("purchase-invoice")
                                               : QStringLiteral("purchase-order-detail");
}
