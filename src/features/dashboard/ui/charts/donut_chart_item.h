#pragma once

#include "features/dashboard/ui/charts/chart_item.h"

#include <QColor>
#include <QStringList>

// A donut of sections painted on the item, one per value, starting at the top and running
// clockwise, 3 px apart around an empty centre of 52 px radius. Each section is 24 px wide
// and the touched one (pressed, or under the mouse) 32 px, bordered in its colour at 40 % and
// titled with its text; lifting the pointer or leaving the chart ends the touch.
class DonutChartItem : public ChartItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DonutChart)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY changed)
    Q_PROPERTY(QStringList titles MEMBER m_titles NOTIFY changed)

public:
    explicit DonutChartItem(QQuickItem *parent = nullptr);

    QVariantList colors() const;
    void setColors(const QVariantList &colors);

    // The section under a point of the item, or -1.
    Q_INVOKABLE int sectionAt(const QPointF &point) const;

private:
    int entryAt(const QPointF &point) const override { return sectionAt(point); }
    void paintChart(QPainter *painter) override;

    struct Sweep
    {
        double start;
        double span;
    };
    // Degrees clockwise from the top of each section, the space between them taken out.
    QList<Sweep> sweeps() const;

    QList<QColor> m_colors;
    QStringList m_titles;
};
