#pragma once

#include "core/providers/record_read.h"

// A read of one contact's data that a screen owns, by the contact's local id.
class ContactRead : public RecordRead
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the contact reads")
    Q_PROPERTY(QString contactId READ recordId WRITE setRecordId NOTIFY recordIdChanged)

public:
    const QString &contactId() const { return recordId(); }

protected:
    using RecordRead::RecordRead;
};
