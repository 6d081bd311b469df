/*
 * Builds the errors for refused document actions, each handing AppError an English text and its
 * Arabic counterpart.
 */
#include "core/documents/document_errors.h"

#include <optional>

RefusalNotWithdrawnException::RefusalNotWithdrawnException() :
    AppError(QStringLiteral("The server never received this document: correct it and send it again"),
             QStringLiteral("لم يتسلّم الخادم هذا المستند: صحّحه وأرسله مجدداً"))
{
}

DocumentChangeRefusedException::DocumentChangeRefusedException() :
    AppError(QStringLiteral("The server refused a change of this document: send it again or withdraw it first"),
             QStringLiteral("رفض الخادم تغييراً في هذا المستند: أعد إرساله أو اسحبه أولاً"))
{
}

// An empty `status` means the document was not found, and `action` is then unused. With "edit" and
// "paid" the English text reads: "edit" is not allowed on a document that is paid. The Arabic
// names neither.
DocumentRefusedException::DocumentRefusedException(const QString &action, const std::optional<QString> &status) :
    AppError(status ? QStringLiteral("\"%1\" is not allowed on a document that is %2").arg(action, *status)
                    : QStringLiteral("Document not found"),
             status ? QStringLiteral("لا يمكن تنفيذ هذا الإجراء على المستند في حالته الحالية")
                    : QStringLiteral("المستند غير موجود"))
{
}
