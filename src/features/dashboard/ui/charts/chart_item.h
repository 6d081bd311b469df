#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A chart of values painted on the item whose entries (sections, points) can be touched:
// the entry under the mouse or a pressed pointer is the touched one, and lifting the pointer,
// leaving the chart or new values end the touch. Every change repaints.
class ChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the charts")
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(int touchedIndex READ touchedIndex WRITE setTouchedIndex NOTIFY touchedIndexChanged)

public:
    QVariantList values() const { return listOf(m_values); }
    void setValues(const QVariantList &values);
    int touchedIndex() const { return m_touched; }
    void setTouchedIndex(int index);

    void paint(QPainter *painter) final;

Q_SIGNALS:
    void changed();
    void touchedIndexChanged();

protected:
    explicit ChartItem(QQuickItem *parent);

    const QList<double> &numbers() const { return m_values; }
    // The entry under a point of the item, or -1.
    virtual int entryAt(const QPointF &point) const = 0;
    // Paints on an antialiased painter.
    virtual void paintChart(QPainter *painter) = 0;

    static QList<double> numbersOf(const QVariantList &list);
    static QVariantList listOf(const QList<double> &numbers);

    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    QList<double> m_values;
    int m_touched = -1;
};
