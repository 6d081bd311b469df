/*
 * Builds the English and Arabic messages of the refusals a sale can meet and keeps the raw values
 * for callers. The base class is initialised before the members, so each message is made before
 * its text is moved away.
 */
#include "features/orders/data/order_errors.h"

#include "core/utils/number_text.h"

SyncRequiredException::SyncRequiredException(QStringList unsyncedNames) :
    AppError(QStringLiteral("Please sync data before placing orders. Unsynced: ") + unsyncedNames.join(u", "),
             QStringLiteral("يرجى مزامنة البيانات قبل إتمام الطلبات. غير متزامن: ") + unsyncedNames.join(u"، ")),
    m_names(std::move(unsyncedNames))
{
}

// The three-argument arg() fills all places in one pass, so a product name containing "%2" stays
// as written.
InsufficientStockException::InsufficientStockException(QString productName, double available, double requested) :
    AppError(QStringLiteral("Insufficient stock for %1 (available: %2, requested: %3)")
                 .arg(productName, plainNumberText(available), plainNumberText(requested)),
             QStringLiteral("المخزون غير كافٍ لـ %1 (المتوفر: %2، المطلوب: %3)")
                 .arg(productName, plainNumberText(available), plainNumberText(requested))),
    m_productName(std::move(productName)),
    m_available(available),
    m_requested(requested)
{
}

// The status goes in first and the server's text last, so a "%1" inside that text is not replaced.
ServerRejectionException::ServerRejectionException(int status, QString serverMessage) :
    AppError(QStringLiteral("Server rejected order (%1): %2").arg(status).arg(serverMessage),
             QStringLiteral("رفض الخادم الطلب (%1): %2").arg(status).arg(serverMessage)),
    m_status(status),
    m_serverMessage(std::move(serverMessage))
{
}
