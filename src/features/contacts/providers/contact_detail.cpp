/*
 * Follows the contact's record in the application database taken from its scope.
 */
#include "features/contacts/providers/contact_detail.h"

#include "core/db/app_database.h"
#include "core/providers/app_scope.h"

ContactDetail::ContactDetail(QObject *parent) : WatchedRecord(parent) { }

void ContactDetail::reload()
{
    followIn(scope().appDatabase());
}
