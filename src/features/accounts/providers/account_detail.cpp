/*
 * Points the watched record at the app's database whenever a reload is asked for.
 */
#include "features/accounts/providers/account_detail.h"

#include "core/db/app_database.h"
#include "core/providers/app_scope.h"

AccountDetail::AccountDetail(QObject *parent) : WatchedRecord(parent) { }

void AccountDetail::reload()
{
    followIn(scope().appDatabase());
}
