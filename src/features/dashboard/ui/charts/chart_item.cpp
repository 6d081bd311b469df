/*
 * Turns hover and left-button input into a single touched index and repaints the item when the
 * data or that index changes. The pointer handlers ask the subclass's entryAt for the index under
 * the pointer and hand it to setTouchedIndex, whose signal schedules the repaint. Painting then
 * reaches the subclass through paintChart.
 */
#include "features/dashboard/ui/charts/chart_item.h"

#include <QPainter>

ChartItem::ChartItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(this, &ChartItem::changed, this, [this] { update(); });
    connect(this, &ChartItem::touchedIndexChanged, this, [this] { update(); });
}

void ChartItem::setValues(const QVariantList &values)
{
    m_values = numbersOf(values);
    m_touched = -1;
    Q_EMIT changed();
}

void ChartItem::setTouchedIndex(int index)
{
    // Moves within one entry bring the same index again; stopping here spares a repaint for each.
    if (index == m_touched)
        return;
    m_touched = index;
    Q_EMIT touchedIndexChanged();
}

void ChartItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    paintChart(painter);
}

QList<double> ChartItem::numbersOf(const QVariantList &list)
{
    QList<double> numbers;
    for (const QVariant &value : list)
        numbers.append(value.toDouble());
    return numbers;
}

QVariantList ChartItem::listOf(const QList<double> &numbers)
{
    QVariantList list;
    for (double number : numbers)
        list.append(number);
    return list;
}

void ChartItem::hoverMoveEvent(QHoverEvent *event)
{
    setTouchedIndex(entryAt(event->position()));
}

void ChartItem::hoverLeaveEvent(QHoverEvent *)
{
    setTouchedIndex(-1);
}

void ChartItem::mousePressEvent(QMouseEvent *event)
{
    setTouchedIndex(entryAt(event->position()));
    // Accepting the press keeps the mouse grab, so the later moves and the release arrive here
    // too.
    event->accept();
}

void ChartItem::mouseMoveEvent(QMouseEvent *event)
{
    setTouchedIndex(entryAt(event->position()));
}

void ChartItem::mouseReleaseEvent(QMouseEvent *)
{
    setTouchedIndex(-1);
}

void ChartItem::mouseUngrabEvent()
{
    // Once the grab is lost, say to a Flickable, no release follows, so the touch has to end here.
    setTouchedIndex(-1);
}
