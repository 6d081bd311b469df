#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class CategoriesModule;
class QQuickItem;

// The category screens' delete: asks to confirm over `context`, then deletes. A category
// that still has subcategories is refused with its message; other failures pass silently.
class CategoryDeleteAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CategoryDeleteAction(QObject *parent = nullptr);
    CategoryDeleteAction(ScopeOf scope, QObject *parent);

    Q_INVOKABLE void deleteCategory(QQuickItem *context, const QString &id);
    QCoro::Task<> deleteTask(QPointer<QQuickItem> context, QString id);
    // Deletes without asking.
    QCoro::Task<> deleteConfirmed(QString id);

Q_SIGNALS:
    void deleted();
    // The refusal's text in the active language.
    void refused(const QString &message);

private:
    CategoriesModule &module() const;

    ScopeOf m_scope;
};
