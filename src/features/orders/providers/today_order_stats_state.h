#pragma once

#include "core/providers/future_state.h"
#include "features/orders/data/order_repository.h"

// The order list's banner: today's order count, revenue and average order (the month to
// date on a day without orders), read when made and again on reload(). The texts read "0"
// while the figures are unknown (a failed read), so the banner never shows stale figures.
class TodayOrderStatsState : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString countText READ countText NOTIFY figuresChanged)
    Q_PROPERTY(QString revenueText READ revenueText NOTIFY figuresChanged)
    Q_PROPERTY(QString averageText READ averageText NOTIFY figuresChanged)

public:
    explicit TodayOrderStatsState(QObject *parent = nullptr);

    QString countText() const;
    QString revenueText() const;
    QString averageText() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void figuresChanged();

private:
    // Reads at once, QML having begun making it.
    void begin() override;
    void setFigures(std::optional<TodayOrderStats> figures);

    std::optional<TodayOrderStats> m_figures;
};
