/*
 * Gives each refused account write its fixed message, English first and then Arabic. The
 * repository throws these before it writes anything: the parent cycle from update, the other two
 * from deleteAccount.
 */
#include "features/accounts/data/account_errors.h"

AccountIsSystemException::AccountIsSystemException() :
    AppError(QStringLiteral("System accounts cannot be deleted."), QStringLiteral("لا يمكن حذف حسابات النظام."))
{
}

AccountHasChildrenException::AccountHasChildrenException() :
    AppError(QStringLiteral("Cannot delete an account that has sub-accounts. Please delete the sub-accounts first."),
             QStringLiteral("لا يمكن حذف حساب يحتوي على حسابات فرعية. يرجى حذف الحسابات الفرعية أولاً."))
{
}

AccountParentCycleException::AccountParentCycleException() :
    AppError(QStringLiteral("An account cannot be its own parent or sit under one of its sub-accounts."),
             QStringLiteral("لا يمكن أن يكون الحساب أباً لنفسه أو أن يقع تحت أحد حساباته الفرعية."))
{
}
