#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A donut of sections painted on the item, one per value, starting at the top and running
// clockwise, 3 px apart around an empty centre of 52 px radius. Each section is 24 px wide
// and the touched one (pressed, or under the mouse) 32 px, bordered in its colour at 40 % and
// titled with its text; lifting the pointer or leaving the chart ends the touch.
class DonutChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DonutChart)
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY changed)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY changed)
    Q_PROPERTY(QStringList titles MEMBER m_titles NOTIFY changed)
    Q_PROPERTY(int touchedIndex READ touchedIndex WRITE setTouchedIndex NOTIFY touchedIndexChanged)

public:
    explicit DonutChartItem(QQuickItem *parent = nullptr);

    QVariantList values() const;
    void setValues(const QVariantList &values);
    QVariantList colors() const;
    void setColors(const QVariantList &colors);
    int touchedIndex() const { return m_touched; }
    void setTouchedIndex(int index);

    // The section under a point of the item, or -1.
    Q_INVOKABLE int sectionAt(const QPointF &point) const;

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
    struct Sweep
    {
        double start;
        double span;
    };
    // Degrees clockwise from the top of each section, the space between them taken out.
    QList<Sweep> sweeps() const;

    QList<double> m_values;
    QList<QColor> m_colors;
    QStringList m_titles;
    int m_touched = -1;
};
