#pragma once

#include "features/dashboard/ui/charts/chart_item.h"

#include <QColor>
#include <QStringList>

// A curved area line of values at x = 0, 1, 2, ... painted on the item, in two forms:
// - compact (a stat card's sparkline): no axes, grid or touch; the scale runs from 0 to
//   1.2 × the largest value when that is 1 or more, else to 1;
// - full (the sales trend): a dashed grid line and an amount label every quarter of the
//   scale (0 × 1.25 of the largest current or previous value, at least 1; the label at 0
//   left out), the x labels below, the previous values as a thin dashed line, and the
//   touched point marked with its amount above it.
class TrendChartItem : public ChartItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TrendChart)
    Q_PROPERTY(QVariantList previous READ previous WRITE setPrevious NOTIFY changed)
    Q_PROPERTY(bool compact MEMBER m_compact NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor previousColor MEMBER m_previousColor NOTIFY changed)
    Q_PROPERTY(QColor gridColor MEMBER m_gridColor NOTIFY changed)
    Q_PROPERTY(QColor labelColor MEMBER m_labelColor NOTIFY changed)
    Q_PROPERTY(QColor ringColor MEMBER m_ringColor NOTIFY changed)
    Q_PROPERTY(QColor tooltipTextColor MEMBER m_tooltipTextColor NOTIFY changed)
    Q_PROPERTY(QStringList xLabels MEMBER m_xLabels NOTIFY changed)
    Q_PROPERTY(QString symbol MEMBER m_symbol NOTIFY changed)
    Q_PROPERTY(double axisTop READ axisTop NOTIFY changed)

public:
    explicit TrendChartItem(QQuickItem *parent = nullptr);

    QVariantList previous() const;
    void setPrevious(const QVariantList &previous);
    // The top of the vertical scale (its bottom is 0).
    double axisTop() const;

    // Where the curve's points lie inside the item.
    QRectF plotArea() const;
    // The x labels drawn, by index: from the first, each that keeps a gap to the one drawn
    // before it, so a narrow chart or wider labels (Arabic) leave some out instead of
    // running them together.
    QList<int> shownXLabels() const;

private:
    QList<QPointF> pointsOf(const QList<double> &values) const;
    // The point nearest to `point`'s x within reach, or -1.
    int entryAt(const QPointF &point) const override;
    void paintChart(QPainter *painter) override;
    void paintGrid(QPainter *painter) const;
    void paintTouched(QPainter *painter, const QList<QPointF> &points) const;

    QList<double> m_previous;
    bool m_compact = false;
    QColor m_color;
    QColor m_previousColor;
    QColor m_gridColor;
    QColor m_labelColor;
    QColor m_ringColor;
    QColor m_tooltipTextColor;
    QStringList m_xLabels;
    QString m_symbol;
};
