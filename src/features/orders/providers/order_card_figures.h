#pragma once

#include "core/providers/future_state.h"

// The three figures an order card shows besides the order's row, read together from the
// order's lines when the card is made and dropped with it: the first line's product, the
// quantity sold and the profit.
class OrderCardFigures : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    // "" while loading, on failure and for an order without lines. The name the first line was
    // sold under, or its product's name and Arabic name where the product has both (the card
    // shows the one of the screen's language through DisplayName).
    Q_PROPERTY(QString productName READ productName NOTIFY figuresChanged)
    Q_PROPERTY(QString productNameAr READ productNameAr NOTIFY figuresChanged)
    // The quantity sold cut to a whole number; 0 also for a refund's negative quantities.
    Q_PROPERTY(int itemCount READ itemCount NOTIFY figuresChanged)
    // -1, 0 or 1: loss, none (also while unknown) or profit.
    Q_PROPERTY(int profitSign READ profitSign NOTIFY figuresChanged)
    Q_PROPERTY(QString profitText READ profitText NOTIFY figuresChanged)

public:
    explicit OrderCardFigures(QObject *parent = nullptr);

    const QString &orderId() const { return m_orderId; }
    void setOrderId(const QString &id);
    const QString &productName() const { return m_productName; }
    const QString &productNameAr() const { return m_productNameAr; }
    int itemCount() const;
    int profitSign() const;
    QString profitText() const;

Q_SIGNALS:
    void orderIdChanged();
    void figuresChanged();

private:
    QString m_orderId;
    QString m_productName;
    QString m_productNameAr;
    double m_itemCount = 0;
    double m_profit = 0;
};
