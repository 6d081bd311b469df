#pragma once

#include "core/providers/future_state.h"
#include "features/products/data/product_history.h"

#include <QVariantList>

#include <optional>

// One of the three histories of a product for the detail screen's tabs, read once when
// the product id is set (see ProductHistory): at most 50 records in line order. The
// screen owns it, so the next screen reads afresh.
class ProductHistoryList : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString productId READ productId WRITE setProductId NOTIFY productIdChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // One map per record: sales {date, quantity, price, total}; purchases {date, quantity,
    // unitPrice, total}; stock takes {date, systemQuantity, countedQuantity, variance}.
    Q_PROPERTY(QVariantList records READ records NOTIFY recordsChanged)
    // The records as the tab's table shows them: {cells (texts), tone of the last cell:
    // 1 gain, -1 loss, 0 plain}; and the sums of the quantities (whole) and the totals.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY recordsChanged)
    Q_PROPERTY(QString totalQuantityText READ totalQuantityText NOTIFY recordsChanged)
    Q_PROPERTY(QString totalAmountText READ totalAmountText NOTIFY recordsChanged)

public:
    enum Kind { Sales, Purchases, StockTakes };
    Q_ENUM(Kind)

    explicit ProductHistoryList(QObject *parent = nullptr);
    // Given its reader alone (its failures then read in English).
    ProductHistoryList(ProductHistory history, QObject *parent);

    const QString &productId() const { return m_productId; }
    void setProductId(const QString &productId);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    const QVariantList &records() const { return m_records; }
    const QVariantList &rows() const { return m_rows; }
    const QString &totalQuantityText() const { return m_totalQuantityText; }
    const QString &totalAmountText() const { return m_totalAmountText; }

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void productIdChanged();
    void kindChanged();
    void recordsChanged();

private:
    void begin() override;
    // Both properties are usually set together; one read follows them.
    void scheduleReload();

    // Made by QML: the database of its engine's container, once QML begins it.
    std::optional<ProductHistory> m_history;
    QString m_productId;
    Kind m_kind = Sales;
    QVariantList m_records;
    QVariantList m_rows;
    QString m_totalQuantityText;
    QString m_totalAmountText;
    bool m_reloadScheduled = false;
};
