/*
 * Joins neighbouring points with one cubic segment each, taking the direction at every joint from
 * the points on either side of it so that segments meet smoothly.
 */
#include "features/dashboard/ui/charts/curve_path.h"

#include <algorithm>

QPainterPath charts::smoothCurve(const QList<QPointF> &points, double smoothness, bool keepInside)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF &from = points.at(i - 1);
        const QPointF &to = points.at(i);
        // The first and last segments have no outer neighbour, so their own end stands in.
        const QPointF before = i >= 2 ? points.at(i - 2) : from;
        const QPointF after = i + 1 < points.size() ? points.at(i + 1) : to;
        // With smoothness 0.4, before (0, 0) and to (20, 10) put this control point (4, 2) past
        // from.
        QPointF first = from + (to - before) * smoothness / 2;
        QPointF second = to - (after - from) * smoothness / 2;
        if (keepInside) {
            const double low = std::min(from.y(), to.y());
            const double high = std::max(from.y(), to.y());
            first.setY(std::clamp(first.y(), low, high));
            second.setY(std::clamp(second.y(), low, high));
        }
        path.cubicTo(first, second, to);
    }
    return path;
}
