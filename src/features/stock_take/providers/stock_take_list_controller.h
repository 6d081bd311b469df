#pragma once

#include "core/providers/module_of.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQuickItem;
class StockTakeModule;

// The stock take list screen's actions: the status filter (kept for the run in the shared list
// state), opening a take by its status, and the confirmed delete.
class StockTakeListController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // "" for every status.
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)

public:
    explicit StockTakeListController(QObject *parent = nullptr);
    StockTakeListController(ModuleOf<StockTakeModule> module, QObject *parent);

    QString statusFilter() const;
    void setStatusFilter(const QString &status);

    // A completed take opens its report, one in progress its count; any other does nothing.
    Q_INVOKABLE void open(const QString &takeId, const QString &status);
    // Asks over `screen`, naming the reference, then deletes; deleted() or failed(text).
    Q_INVOKABLE void confirmDelete(QQuickItem *screen, const QString &takeId, const QString &reference);
    QCoro::Task<> confirmDeleteTask(QPointer<QQuickItem> screen, QString takeId, QString reference);
    // Deletes without asking.
    QCoro::Task<> deleteConfirmed(QString takeId);

Q_SIGNALS:
    void statusFilterChanged();
    void deleted();
    // The failure's text.
    void failed(const QString &message);

private:
    void begin() override;
    ModuleOf<StockTakeModule> m_module;
};
