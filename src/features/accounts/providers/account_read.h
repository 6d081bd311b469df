#pragma once

#include "core/providers/future_state.h"

// A read of one account's data that a screen owns: the account's local id, and reload(),
// which every new id runs.
class AccountRead : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the account reads")
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY accountIdChanged)

public:
    const QString &accountId() const { return m_accountId; }
    void setAccountId(const QString &accountId);

    Q_INVOKABLE virtual void reload() = 0;

Q_SIGNALS:
    void accountIdChanged();

protected:
    explicit AccountRead(QObject *parent) : FutureState(parent) { }

private:
    QString m_accountId;
};
