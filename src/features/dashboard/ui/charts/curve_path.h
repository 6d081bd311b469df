#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

namespace charts {

// A smooth curve through the points (cubic segments whose control points lie `smoothness`
// of the neighbour distance along the neighbours' direction). With `keepInside` no control
// point leaves the height range of its segment's two ends, so the curve never swings past
// a peak or below a valley it joins.
QPainterPath smoothCurve(const QList<QPointF> &points, double smoothness, bool keepInside);

} // namespace charts
