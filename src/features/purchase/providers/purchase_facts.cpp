#include "features/purchase/providers/purchase_facts.h"

#include "core/utils/number_text.h"
#include "features/purchase/data/purchase_order_kind.h"

QColor PurchaseFacts::approvalColour()
{
    return QColor::fromRgba(purchaseorders::approvalColour);
}

QString PurchaseFacts::quantityOfUnit(double quantity, const QString &unitName)
{
    return unitName.isEmpty() ? quantityText(quantity) : quantityText(quantity) + u' ' + unitName;
}

QString PurchaseFacts::quantityText(double quantity)
{
    const QString shortest = QString::number(quantity, 'g', 15);
    // Never in exponent form: a quantity that would take one is written out in full.
    if (shortest.contains(QLatin1Char('e')))
        return plainNumberText(quantity);
    return shortest.contains(QLatin1Char('.')) ? shortest : shortest + QStringLiteral(".0");
}
