#pragma once

#include "core/providers/future_state.h"
#include "features/stock_take/data/stock_take_with_items.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>

class StockTakeModule;

// One stock take with its items, read once when `stockTakeId` is set (the report reads it
// when it opens and is not refreshed); reload() reads again.
class StockTakeDetail : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString stockTakeId READ stockTakeId WRITE setStockTakeId NOTIFY stockTakeIdChanged)
    // False while loading, when it failed and when no take has that id.
    Q_PROPERTY(bool found READ found NOTIFY detailChanged)
    // The header's columns by member name (`reference`, `scopeType`), empty when not found.
    Q_PROPERTY(QVariantMap stockTake READ stockTakeMap NOTIFY detailChanged)
    // The items by product name, each a map of its columns by member name.
    Q_PROPERTY(QVariantList items READ itemMaps NOTIFY detailChanged)
    Q_PROPERTY(int totalItems READ totalItems NOTIFY detailChanged)
    Q_PROPERTY(int matchedItems READ matchedItems NOTIFY detailChanged)
    Q_PROPERTY(int varianceItems READ varianceItems NOTIFY detailChanged)

public:
    explicit StockTakeDetail(QObject *parent = nullptr);
    StockTakeDetail(StockTakeModule &module, QObject *parent);

    const QString &stockTakeId() const { return m_stockTakeId; }
    void setStockTakeId(const QString &id);
    const std::optional<StockTakeWithItems> &detail() const { return m_detail; }
    bool found() const { return m_detail.has_value(); }
    QVariantMap stockTakeMap() const;
    QVariantList itemMaps() const;
    int totalItems() const;
    int matchedItems() const;
    int varianceItems() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void stockTakeIdChanged();
    void detailChanged();

private:
    StockTakeModule &m_module;
    QString m_stockTakeId;
    std::optional<StockTakeWithItems> m_detail;
};
