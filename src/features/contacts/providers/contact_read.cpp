/*
 * Announces a changed contact id first, then reads its data again.
 */
#include "features/contacts/providers/contact_read.h"

void ContactRead::setContactId(const QString &contactId)
{
    if (contactId == m_contactId)
        return;
    m_contactId = contactId;
    Q_EMIT contactIdChanged();
    reload();
}
