#pragma once

#include "core/providers/qml_scope.h"
#include "features/stock_take/data/pending_quantities.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppDatabase;
class OpeningInventoryRepository;
class OpeningInventoryRows;
class QAbstractItemModel;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The opening inventory screen's state: the watched active products narrowed by the
// search, the quantities typed and not yet saved, and Save All. Typed quantities live as
// long as the screen; a failed save keeps every one of them.
class OpeningInventoryController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *products READ products CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit OpeningInventoryController(QObject *parent = nullptr);
    // Follows the products of `database`, saving through `inventory`.
    OpeningInventoryController(AppDatabase &database, OpeningInventoryRepository &inventory, QObject *parent);
    ~OpeningInventoryController() override;

    QAbstractItemModel *products() const;
    bool loaded() const;
    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    int pendingCount() const { return int(m_pending.size()); }
    const PendingQuantities &pending() const { return m_pending; }
    bool saving() const { return m_saving; }

    // A quantity typed for a product: a number of 0 or more becomes its pending quantity,
    // or drops it when it equals the stored one; anything else (an empty field) changes nothing.
    Q_INVOKABLE void quantityTyped(const QString &productId, const QString &text);
    // Stores every pending quantity; does nothing while a save runs or none is pending.
    Q_INVOKABLE void saveAll();
    QCoro::Task<> saveAllTask();

Q_SIGNALS:
    void loadedChanged();
    void searchChanged();
    void pendingChanged();
    void savingChanged();
    void saved();
    // The error's text in the active language.
    void failed(const QString &message);

private:
    void begin() override;
    void follow(AppDatabase &database, OpeningInventoryRepository &inventory);
    void setSaving(bool saving);
    void notifyPending();

    OpeningInventoryRepository *m_inventory = nullptr;
    WatchedListModel *m_source = nullptr;
    OpeningInventoryRows *m_rows = nullptr;
    PendingQuantities m_pending;
    QString m_search;
    bool m_saving = false;
};
