#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;
class StockTakeModule;
class WatchedListModel;

// The watched items of one stock take, by product name, for the screen that owns it: set
// `stockTakeId` and bind `items` (roles are the `StockTakeItem` members). Every stored
// count shows at once; the model goes with this object.
class StockTakeItemList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString stockTakeId READ stockTakeId WRITE setStockTakeId NOTIFY stockTakeIdChanged)
    // None until the id is set.
    Q_PROPERTY(QAbstractItemModel *items READ items NOTIFY itemsChanged)

public:
    explicit StockTakeItemList(QObject *parent = nullptr);
    StockTakeItemList(StockTakeModule &module, QObject *parent);

    const QString &stockTakeId() const { return m_stockTakeId; }
    void setStockTakeId(const QString &id);
    WatchedListModel *watchedItems() const { return m_items; }
    QAbstractItemModel *items() const;

Q_SIGNALS:
    void stockTakeIdChanged();
    void itemsChanged();

private:
    StockTakeModule &m_module;
    QString m_stockTakeId;
    WatchedListModel *m_items = nullptr;
};
