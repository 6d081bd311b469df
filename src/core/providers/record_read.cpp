/*
 * Stores the id, announces it, then reloads, skipping an unchanged id.
 */
#include "core/providers/record_read.h"

void RecordRead::setRecordId(const QString &recordId)
{
    if (recordId == m_recordId)
        return;
    m_recordId = recordId;
    Q_EMIT recordIdChanged();
    reload();
}
