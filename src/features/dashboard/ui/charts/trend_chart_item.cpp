/*
 * Maps values to points in a plot area and paints them as a filled curve, with a grid, a second
 * dashed series and a tooltip when not compact. plotArea and axisTop fix the geometry and the
 * scale, and pointsOf combines them; painting, hit testing and label selection all go through it,
 * so they agree on where a value lies. paintChart works from back to front: grid, previous series,
 * fill, line, touched point. Nothing is cached, so a changed size or property takes effect at the
 * next paint.
 */
#include "features/dashboard/ui/charts/trend_chart_item.h"

#include "core/utils/formatters.h"
#include "features/dashboard/ui/charts/curve_path.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr double kLeftAxis = 48;
constexpr double kBottomAxis = 28;
constexpr double kEdge = 8;
constexpr double kTouchReach = 10;
constexpr double kTooltipGap = 16;
constexpr double kTooltipMaxWidth = 120;
constexpr double kLabelPoints = 9;
constexpr double kLabelGap = 12;
constexpr double kTooltipPoints = 12;

// An empty list has no largest element and max_element would return the end iterator, which must
// not be read.
double largest(const QList<double> &values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QFont pointFont(double points, int weight)
{
    QFont font;
    font.setPointSizeF(points);
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

TrendChartItem::TrendChartItem(QQuickItem *parent) : ChartItem(parent)
{
    // The base constructor turns hover and the left button on. The compact property has no setter
    // of its own, so its change signal is where input is switched to match.
    connect(this, &TrendChartItem::changed, this, [this] {
        setAcceptHoverEvents(!m_compact);
        setAcceptedMouseButtons(m_compact ? Qt::NoButton : Qt::LeftButton);
    });
}

QVariantList TrendChartItem::previous() const
{
    return listOf(m_previous);
}

void TrendChartItem::setPrevious(const QVariantList &previous)
{
    m_previous = numbersOf(previous);
    Q_EMIT changed();
}

double TrendChartItem::axisTop() const
{
    if (m_compact) {
        // The previous series is not drawn in compact form and so does not affect the scale. A
        // largest value of 50 gives 60; 0.5 gives 1.
        const double top = largest(numbers());
        return top >= 1 ? top * 1.2 : 1;
    }
    // Largest values of 80 and 100 give 125. The floor of 1 also keeps pointsOf from dividing by
    // zero when all values are 0.
    return std::max(1.0, std::max(largest(numbers()), largest(m_previous)) * 1.25);
}

QRectF TrendChartItem::plotArea() const
{
    if (m_compact)
        return QRectF(1, 1, width() - 2, height() - 2);
    // An item of 300 by 200 leaves a plot of 244 by 164, with room for amounts on the left and x
    // labels below.
    return QRectF(kLeftAxis, kEdge, width() - kLeftAxis - kEdge, height() - kEdge - kBottomAxis);
}

QList<QPointF> TrendChartItem::pointsOf(const QList<double> &values) const
{
    const QRectF area = plotArea();
    // The step comes from the current values for both series, so equal indexes share an x. The
    // minimum of 1 avoids dividing by zero for a single value, which lands on the left edge.
    const double lastX = std::max<qsizetype>(numbers().size() - 1, 1);
    const double top = axisTop();
    QList<QPointF> points;
    // Item y grows downward, so a value is subtracted from the bottom: 0 lies on the bottom edge
    // and axisTop on the top one.
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append(QPointF(area.left() + area.width() * double(i) / lastX,
                              area.bottom() - area.height() * values.at(i) / top));
    return points;
}

int TrendChartItem::entryAt(const QPointF &point) const
{
    const double x = point.x();
    const QList<QPointF> points = pointsOf(numbers());
    int nearest = -1;
    double distance = kTouchReach;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const double away = std::abs(points.at(i).x() - x);
        // Only the horizontal distance counts, so the pointer may be at any height. A point
        // exactly 10 px away is still in reach, and a tie goes to the later point.
        if (away <= distance) {
            distance = away;
            nearest = int(i);
        }
    }
    return nearest;
}

void TrendChartItem::paintChart(QPainter *painter)
{
    if (!m_compact)
        paintGrid(painter);
    const QRectF area = plotArea();
    const QList<QPointF> points = pointsOf(numbers());
    const double smoothness = m_compact ? 0.4 : 0.35;

    if (!m_compact && !m_previous.isEmpty()) {
        QPen dashed(withAlpha(m_previousColor, 0.3), 1.5);
        // Dash lengths are counted in pen widths; dividing by the width of 1.5 gives dashes of 6
        // px and gaps of 4 px.
        dashed.setDashPattern({6 / 1.5, 4 / 1.5});
        painter->setPen(dashed);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(charts::smoothCurve(pointsOf(m_previous), smoothness, false));
    }
    // Without current values the grid and the previous series are still shown; the fill below
    // needs a first and a last point.
    if (points.isEmpty())
        return;

    const QPainterPath line = charts::smoothCurve(points, smoothness, true);
    QPainterPath fill = line;
    // Dropping to the bottom at the last point and returning under the first closes the curve into
    // an area. It works on a copy, so the line drawn later does not include these edges.
    fill.lineTo(points.last().x(), area.bottom());
    fill.lineTo(points.first().x(), area.bottom());
    fill.closeSubpath();
    QLinearGradient gradient(0, area.top(), 0, area.bottom());
    gradient.setColorAt(0, withAlpha(m_color, m_compact ? 0.2 : 0.25));
    if (!m_compact)
        gradient.setColorAt(0.6, withAlpha(m_color, 0.08));
    gradient.setColorAt(1, withAlpha(m_color, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawPath(fill);

    QPen pen(m_color, m_compact ? 1.8 : 2.5);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(line);

    // The touched index can be set from QML to any number, so it is checked here before
    // paintTouched uses it to read the lists.
    if (!m_compact && touchedIndex() >= 0 && touchedIndex() < points.size())
        paintTouched(painter, points);
}

void TrendChartItem::paintGrid(QPainter *painter) const
{
    const QRectF area = plotArea();
    const double top = axisTop();
    QPen grid(withAlpha(m_gridColor, 0.15), 1);
    grid.setDashPattern({4, 4});
    painter->setFont(pointFont(kLabelPoints, QFont::Medium));
    const QColor label = withAlpha(m_labelColor, 0.6);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        // With a scale top of 125 the lines stand for 31.25, 62.5, 93.75 and 125.
        const double y = area.bottom() - area.height() * quarter / 4;
        painter->setPen(grid);
        painter->drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter->setPen(label);
        painter->drawText(QRectF(0, y - 8, kLeftAxis - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                          Formatters::compactAmount(m_symbol, top * quarter / 4));
    }
    const QList<QPointF> points = pointsOf(numbers());
    // The indexes returned are valid for both the points and the labels. Pen and font are still
    // those set for the amounts.
    for (const int i : shownXLabels()) {
        painter->drawText(QRectF(points.at(i).x() - 30, area.bottom() + 6, 60, kBottomAxis - 6),
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, m_xLabels.at(i));
    }
}

QList<int> TrendChartItem::shownXLabels() const
{
    const QFontMetricsF metrics(pointFont(kLabelPoints, QFont::Medium));
    const QList<QPointF> points = pointsOf(numbers());
    QList<int> shown;
    // Minus infinity lets the first label that is not empty pass the gap test.
    double end = -std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < points.size() && i < m_xLabels.size(); ++i) {
        if (m_xLabels.at(i).isEmpty())
            continue;
        const double half = metrics.horizontalAdvance(m_xLabels.at(i)) / 2;
        // Labels 30 px wide at x 48, 78 and 108: the first ends at 63, so the next may start from
        // 75. The second would start at 63 and is skipped; the third starts at 93 and is kept.
        if (points.at(i).x() - half < end + kLabelGap)
            continue;
        shown.append(int(i));
        end = points.at(i).x() + half;
    }
    return shown;
}

void TrendChartItem::paintTouched(QPainter *painter, const QList<QPointF> &points) const
{
    const QRectF area = plotArea();
    const QPointF point = points.at(touchedIndex());
    QPen marker(withAlpha(m_color, 0.3), 1);
    marker.setDashPattern({4, 4});
    painter->setPen(marker);
    painter->drawLine(QPointF(point.x(), area.top()), QPointF(point.x(), area.bottom()));
    painter->setPen(QPen(m_ringColor, 2));
    painter->setBrush(m_color);
    painter->drawEllipse(point, 5, 5);

    // The amount, always laid out left to right.
    const QFont font = pointFont(kTooltipPoints, QFont::Bold);
    const QString text = Formatters::amount(numbers().at(touchedIndex()), 2, m_symbol);
    const QFontMetricsF metrics(font);
    // The text is held to 96 px, which with 12 px of padding on each side keeps the box within
    // 120.
    const double textWidth = std::min(metrics.horizontalAdvance(text), kTooltipMaxWidth - 24);
    QRectF box(0, 0, textWidth + 24, metrics.height() + 16);
    // The bottom of the box sits 16 px above the point.
    box.moveCenter(QPointF(point.x(), point.y() - kTooltipGap - box.height() / 2));
    // The box is pushed back inside the item at either side. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow, when the item is narrower than the
    // box.
    box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - box.width())));
    box.moveTop(std::max(0.0, box.top()));
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawRoundedRect(box, 12, 12);
    painter->setFont(font);
    painter->setPen(m_tooltipTextColor);
    painter->setLayoutDirection(Qt::LeftToRight);
    painter->drawText(box, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, textWidth));
}
