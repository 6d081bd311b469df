/*
 * Builds the error and encodes its English text once as UTF-8, so what() can return a lasting
 * pointer.
 */
#include "core/utils/app_error.h"

AppError::AppError(QString messageEn, QString messageAr) :
    m_messageEn(std::move(messageEn)),
    m_messageAr(std::move(messageAr)),
    m_what(m_messageEn.toUtf8())
{
}
