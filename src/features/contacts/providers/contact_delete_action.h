#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ContactsModule;
class QQuickItem;

// The contact list's delete: asks to confirm over `context`, then deletes. Declining emits
// declined() (the swiped row closes again); a contact still named by an order or a waiting
// change is refused with refused(why, in the active language); any other failure is logged only.
class ContactDeleteAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ContactDeleteAction(QObject *parent = nullptr);
    ContactDeleteAction(ScopeOf scope, QObject *parent);

    Q_INVOKABLE void deleteContact(QQuickItem *context, const QString &id);
    QCoro::Task<> deleteTask(QPointer<QQuickItem> context, QString id);

Q_SIGNALS:
    void deleted();
    void declined();
    void refused(const QString &message);

private:
    ContactsModule &module() const;

    ScopeOf m_scope;
};
