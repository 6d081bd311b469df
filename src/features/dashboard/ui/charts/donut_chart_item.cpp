/*
 * Paints values as ring sections and finds the section under a point, both from the same list of
 * angles. sweeps turns the values into start and span in degrees clockwise from the top;
 * paintChart feeds these to ringPart, and sectionAt compares the pointer's angle with them. The
 * base class calls both, through paint and entryAt. The angles are worked out afresh on each call,
 * so nothing has to be kept in step when the values change.
 */
#include "features/dashboard/ui/charts/donut_chart_item.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr double kHole = 52;
constexpr double kWidth = 24;
constexpr double kTouchedWidth = 32;
constexpr double kSpace = 3;
constexpr double kBorder = 4;
constexpr double kTitleAt = 0.55;
constexpr double kTitlePoints = 11;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// A point at `radius` from the centre, `degrees` clockwise from the top.
QPointF onCircle(const QPointF &centre, double radius, double degrees)
{
    return centre + QPointF(radius * std::sin(radians(degrees)), -radius * std::cos(radians(degrees)));
}

// Qt sweeps clockwise for a negative angle, so the outer arc runs clockwise and the inner arc
// comes back. The second arcTo draws the straight edge between them and closeSubpath the other
// one. A start of 0 becomes 90, Qt's angle for the top.
QPainterPath ringPart(const QPointF &centre, double inner, double outer, double start, double span)
{
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // QPainterPath angles run counter-clockwise from three o'clock.
    const double qtStart = 90 - start;
    QPainterPath path;
    path.arcMoveTo(outerBox, qtStart);
    path.arcTo(outerBox, qtStart, -span);
    path.arcTo(innerBox, qtStart - span, span);
    path.closeSubpath();
    return path;
}

} // namespace

DonutChartItem::DonutChartItem(QQuickItem *parent) : ChartItem(parent) { }

QVariantList DonutChartItem::colors() const
{
    QVariantList list;
    for (const QColor &color : m_colors)
        list.append(color);
    return list;
}

void DonutChartItem::setColors(const QVariantList &colors)
{
    m_colors.clear();
    for (const QVariant &color : colors)
        m_colors.append(color.value<QColor>());
    Q_EMIT changed();
}

QList<DonutChartItem::Sweep> DonutChartItem::sweeps() const
{
    double total = 0;
    for (double value : numbers())
        total += std::max(0.0, value);
    QList<Sweep> result;
    // With no positive value there is nothing to divide by; the empty result means nothing is
    // painted or hit.
    if (total <= 0)
        return result;
    const double middle = kHole + kWidth / 2;
    // The gap in pixels becomes an angle at the middle of the ring: 3 / 64 of a radian, about 2.69
    // degrees. A lone section has no neighbour and gets none.
    const double space = numbers().size() > 1 ? kSpace / middle * 180 / std::numbers::pi : 0;
    double start = 0;
    for (double value : numbers()) {
        const double span = std::max(0.0, value) / total * 360;
        // Half the gap comes off each side. Values 1 and 3 get 90 and 270 degrees, so the first
        // section starts at about 1.34 and spans about 87.3. A span smaller than the gap becomes 0
        // instead of negative.
        result.append(Sweep{start + space / 2, std::max(0.0, span - space)});
        start += span;
    }
    return result;
}

int DonutChartItem::sectionAt(const QPointF &point) const
{
    const QPointF centre(width() / 2, height() / 2);
    const QPointF offset = point - centre;
    const double distance = std::hypot(offset.x(), offset.y());
    // The touched width bounds the hit area for every section, so an enlarged section stays
    // touched out to its painted edge.
    if (distance < kHole || distance > kHole + kTouchedWidth)
        return -1;
    // Passing x first and the negated y second makes 0 the top and clockwise positive. A point
    // straight to the left gives -90, which becomes 270 below.
    double degrees = std::atan2(offset.x(), -offset.y()) * 180 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360;
    const QList<Sweep> all = sweeps();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (degrees >= all.at(i).start && degrees <= all.at(i).start + all.at(i).span)
            return int(i);
    }
    return -1;
}

void DonutChartItem::paintChart(QPainter *painter)
{
    const QPointF centre(width() / 2, height() / 2);
    const QList<Sweep> all = sweeps();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const bool touched = i == touchedIndex();
        const double outer = kHole + (touched ? kTouchedWidth : kWidth);
        // A section without a colour of its own is painted grey; one without a title gets an empty
        // text below.
        const QColor color = m_colors.value(i, Qt::gray);
        // A lone section stops just short of a full turn, so its two ends do not coincide.
        const QPainterPath section = all.size() == 1 ? ringPart(centre, kHole, outer, 0, 359.999)
                                                     : ringPart(centre, kHole, outer, all.at(i).start, all.at(i).span);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawPath(section);
        if (!touched)
            continue;
        QColor border = color;
        border.setAlphaF(0.4f);
        painter->setPen(QPen(border, kBorder));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(section);
        QFont font;
        font.setPointSizeF(kTitlePoints);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Qt::white);
        // The title is centred on the middle angle of the section, 52 + 32 × 0.55 = 69.6 px from
        // the centre.
        const QPointF at = onCircle(centre, kHole + (outer - kHole) * kTitleAt, all.at(i).start + all.at(i).span / 2);
        painter->drawText(QRectF(at.x() - 30, at.y() - 10, 60, 20), Qt::AlignCenter, m_titles.value(i));
    }
}
