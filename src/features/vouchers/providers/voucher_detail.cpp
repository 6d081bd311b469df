#include "features/vouchers/providers/voucher_detail.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/providers/voucher_facts.h"

VoucherDetail::VoucherDetail(QObject *parent) : DocumentDetail(parent)
{
    setKindName(voucherkind::entityType);
}

QVariantMap VoucherDetail::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    shown.insert(QStringLiteral("debitText"),
                 VoucherFacts::lineAmountText(line.value(QStringLiteral("debit")).toDouble()));
    shown.insert(QStringLiteral("creditText"),
                 VoucherFacts::lineAmountText(line.value(QStringLiteral("credit")).toDouble()));
    shown.insert(QStringLiteral("description"), line.value(QStringLiteral("description")).toString());
    return shown;
}

std::pair<double, double> VoucherDetail::totals() const
{
    const QVariantList shown = lines();
    const auto sum = [&shown](const QString &column) {
        return money::sumOf(shown, [&column](const QVariant &line) { return line.toMap().value(column).toDouble(); })
            .toDouble();
    };
    return {sum(QStringLiteral("debit")), sum(QStringLiteral("credit"))};
}

QString VoucherDetail::totalDebitText() const
{
    return Formatters::amount(totals().first);
}

QString VoucherDetail::totalCreditText() const
{
    return Formatters::amount(totals().second);
}

QColor VoucherDetail::totalsColour() const
{
    const auto [debit, credit] = totals();
    return QColor::fromRgba(VoucherFacts::totalsAgree(debit, credit) ? VoucherFacts::green : VoucherFacts::red);
}

QString VoucherDetail::failureText(const std::exception &error) const
{
    if (dynamic_cast<const VoucherEngineError *>(&error))
        return DocumentDetail::failureText(error);
    return tr("Error") + QStringLiteral(": ") + DocumentDetail::failureText(error);
}
