#pragma once

#include "core/providers/future_state.h"

// A read of one record's data that a screen owns: the record's local id, and reload(),
// which every new id runs. Each feature's base names the id for QML with a property on
// recordId (`accountId`, `contactId`).
class RecordRead : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the record reads")

public:
    const QString &recordId() const { return m_recordId; }
    void setRecordId(const QString &recordId);

    Q_INVOKABLE virtual void reload() = 0;

Q_SIGNALS:
    void recordIdChanged();

protected:
    using FutureState::FutureState;

private:
    QString m_recordId;
};
