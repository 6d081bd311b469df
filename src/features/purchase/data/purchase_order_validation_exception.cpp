/*
 * Builds the error from one message, also kept as UTF-8 text behind the type's name.
 */
#include "features/purchase/data/purchase_order_validation_exception.h"

PurchaseOrderValidationException::PurchaseOrderValidationException(const QString &message) :
    AppError(message, message),
    m_textForm((QStringLiteral("PurchaseOrderValidationException: ") + message).toUtf8())
{
}
