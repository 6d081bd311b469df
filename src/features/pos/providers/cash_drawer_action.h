#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppScope;

// The sales screen's "Open Drawer": opens the cash drawer on the receipt printer of the
// settings, whatever was sold, and logs it in the activity log with the signed-in user and
// the time, also when the drawer did not open.
class CashDrawerAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)

public:
    explicit CashDrawerAction(QObject *parent = nullptr);
    CashDrawerAction(ScopeOf scope, QObject *parent);

    bool opening() const { return m_opening; }

    // Does nothing while the drawer is being opened.
    Q_INVOKABLE void open();
    QCoro::Task<> openTask();

Q_SIGNALS:
    void openingChanged();
    // In the active language.
    void opened(const QString &message);
    void failed(const QString &message);

private:
    ScopeOf m_scope;
    bool m_opening = false;
};
