#include "features/vouchers/providers/voucher_entry_facts.h"

#include "core/utils/number_check.h"
#include "core/utils/number_text.h"

#include <QColor>
#include <QVariantMap>

double VoucherEntryFacts::amountOf(const QString &text)
{
    return NumberCheck::amount(text) == NumberCheck::NoProblem ? parseNumber(text).value_or(0.0) : 0.0;
}

QString VoucherEntryFacts::fieldTextOf(double amount)
{
    return amount > 0 ? plainNumberText(amount) : QString();
}

QString VoucherEntryFacts::followedFieldText(double previous, double current, const QString &fieldText)
{
    if (current == previous || amountOf(fieldText) == current)
        return fieldText;
    return fieldTextOf(current);
}

QVariantList VoucherEntryFacts::journalTypeOptions()
{
    struct Option
    {
        const char *code;
        QRgb colour;
        const char *labelName;
    };
    static constexpr Option options[] = {{"JV", 0x3B82F6, "journalVoucher"},
                                         {"RV", 0x22C55E, "receiptVoucher"},
                                         {"PV", 0xEF4444, "paymentVoucher"},
                                         {"CV", 0x8B5CF6, "contraVoucher"}};
    QVariantList list;
    for (const Option &option : options) {
        list.append(QVariantMap{{QStringLiteral("code"), QString::fromLatin1(option.code)},
                                {QStringLiteral("colour"), QColor(option.colour)},
                                {QStringLiteral("labelName"), QString::fromLatin1(option.labelName)}});
    }
    return list;
}
