/*
 * Gives the reason of a manual adjustment its wire name, and a refused adjustment its message in
 * English and Arabic.
 */
#include "features/stock/data/stock_adjustment.h"

#include <QMetaEnum>

QString wireForm(StockAdjustmentReason reason)
{
    // The key is the enumerator's name, so ReturnReason becomes returnReason. The reason must be a
    // declared enumerator: another value has no key and so no first letter to lower.
    QString name = QString::fromLatin1(QMetaEnum::fromType<StockAdjustmentReason>().valueToKey(int(reason)));
    name[0] = name[0].toLower();
    return name;
}

namespace {

AppError messageOf(StockAdjustmentRefused::Reason reason)
{
    if (reason == StockAdjustmentRefused::Reason::ProductNotFound)
        return {QStringLiteral("Product not found"), QStringLiteral("المنتج غير موجود")};
    return {QStringLiteral("Cannot decrease stock below 0"), QStringLiteral("لا يمكن تقليل المخزون إلى أقل من صفر")};
}

} // namespace

StockAdjustmentRefused::StockAdjustmentRefused(Reason reason) : AppError(messageOf(reason)), m_reason(reason) { }
