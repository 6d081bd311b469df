#pragma once

#include "core/providers/module_of.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)

class AccountsModule;

// The chart's delete of one account: a system account is refused at once; any other is
// deleted once the user confirms over `context`. Each outcome the user is told of comes as
// finished(message, success): "Delete" after a deletion, the refusal's words for a system
// account or one with sub-accounts. Another failure is logged only.
class AccountDeleteAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AccountDeleteAction(QObject *parent = nullptr);
    AccountDeleteAction(ModuleOf<AccountsModule> module, QObject *parent);

    Q_INVOKABLE void deleteAccount(QQuickItem *context, const QString &id, bool isSystem);
    QCoro::Task<> deleteTask(QPointer<QQuickItem> context, QString id, bool isSystem);

Q_SIGNALS:
    void finished(const QString &message, bool success);

private:
    ModuleOf<AccountsModule> m_module;
};
