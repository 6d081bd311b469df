#pragma once

#include "core/providers/record_read.h"

// A read of one account's data that a screen owns, by the account's local id.
class AccountRead : public RecordRead
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the account reads")
    Q_PROPERTY(QString accountId READ recordId WRITE setRecordId NOTIFY recordIdChanged)

public:
    const QString &accountId() const { return recordId(); }

protected:
    using RecordRead::RecordRead;
};
