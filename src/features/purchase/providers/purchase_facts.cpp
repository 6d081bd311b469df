#include "features/purchase/providers/purchase_facts.h"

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
    return shortest.contains(QLatin1Char('.')) || shortest.contains(QLatin1Char('e')) ? shortest
                                                                                      : shortest + QStringLiteral(".0");
}
