/*
 * Derives what the supplier ledger screens show and where a picked order leads, from the balances
 * and statuses passed in; no state is kept between calls. One predicate, opensInvoice(), decides
 * both the first rank and the route, so the orders listed first are exactly those that lead to the
 * invoice screen.
 */
#include "features/purchase/providers/purchase_ledger_facts.h"

#include "core/utils/money.h"
#include "core/utils/number_text.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/vouchers/providers/voucher_facts.h"

#include <QCoreApplication>

namespace {

QString named(const char *source, const char *name)
{
    return QCoreApplication::translate("AppLocalizations", source, name);
}

QVariantMap map(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    QVariantMap shown;
    for (const auto &[key, value] : entries)
        shown.insert(QString::fromLatin1(key), value);
    return shown;
}

} // namespace

QVariantMap PurchaseLedgerFacts::dueState(double balance)
{
    // Compared in whole cents with one cent of tolerance either way: 0.01 is still settled, 0.02
    // is owed and -0.02 is overpaid.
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
    // The sign is delivered apart from the digits and has to be put back in front: -3.5 becomes
    // "-3.50".
    const RoundedDecimal rounded = roundedDecimal(amount, 2);
    return (rounded.negative ? QStringLiteral("-") : QString()) + rounded.integerDigits + u'.' + rounded.fractionDigits;
}

QColor PurchaseLedgerFacts::typeColour(const QString &type)
{
    return QColor::fromRgba(type == u"PV" ? VoucherFacts::red : VoucherFacts::blue);
}

bool PurchaseLedgerFacts::offered(const QString &status, const QString &invoiceStatus)
{
    // Being invoiceable matters here for received orders alone; an approved one is offered either
    // way.
    return status != purchaseorders::cancelled
        && (status != purchaseorders::received || purchaseorders::invoiceable(status, invoiceStatus));
}

int PurchaseLedgerFacts::rank(const QString &status, const QString &invoiceStatus)
{
    // Lower comes first. An approved order that is not invoiceable falls to rank 2, behind the
    // drafts.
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
