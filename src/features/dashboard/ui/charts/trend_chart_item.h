#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A curved area line of values at x = 0, 1, 2, ... painted on the item, in two forms:
// - compact (a stat card's sparkline): no axes, grid or touch; the scale runs from 0 to
//   1.2 × the largest value when that is 1 or more, else to 1;
// - full (the sales trend): a dashed grid line and an amount label every quarter of the
//   scale (0 × 1.25 of the largest current or previous value, at least 1; the label at 0
//   left out), the x labels below, the previous values as a thin dashed line, and the
//   touched point marked with its amount above it.
class TrendChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TrendChart)
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY changed)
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
    Q_PROPERTY(int touchedIndex READ touchedIndex WRITE setTouchedIndex NOTIFY touchedIndexChanged)

public:
    explicit TrendChartItem(QQuickItem *parent = nullptr);

    QVariantList values() const;
    void setValues(const QVariantList &values);
    QVariantList previous() const;
    void setPrevious(const QVariantList &previous);
    // The top of the vertical scale (its bottom is 0).
    double axisTop() const;
    int touchedIndex() const { return m_touched; }
    void setTouchedIndex(int index);

    // Where the curve's points lie inside the item.
    QRectF plotArea() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();
    void touchedIndexChanged();

protected:
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    QList<QPointF> pointsOf(const QList<double> &values) const;
    int pointNear(double x) const;
    void paintGrid(QPainter *painter) const;
    void paintTouched(QPainter *painter, const QList<QPointF> &points) const;

    QList<double> m_values;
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
    int m_touched = -1;
};
