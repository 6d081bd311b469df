#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

class QPainter;

// A slip for a roll of thermal paper in the small type and tight rows of a till: headings,
// wrapped texts, label and amount rows, a table and rules, from the top, laid out by start and
// end in the slip's direction. A wrapped text breaks at its words (a word wider than its column
// anywhere); an amount, a table's other cells and a row's value never break: the texts beside
// them give way, and where they would be left too narrow they take lines of their own. Any
// printed slip (a receipt, a shift's report) is made of these.
class RollSlip
{
public:
    enum class Type { Body, Bold, Heading };

    explicit RollSlip(Qt::LayoutDirection direction = Qt::LeftToRight) : m_direction(direction) { }

    // Centred, wrapped.
    void centred(const QString &text, Type type = Type::Body);
    // From the start side, wrapped.
    void text(const QString &text, Type type = Type::Body);
    // `label` at the start, wrapped; `value` whole at the end.
    void row(const QString &label, const QString &value, Type type = Type::Body);
    // The first column's texts wrap; the other columns, each as wide as its widest text, stand
    // whole at the end side. Where they would leave the first column less than a third of the
    // paper, each row's first text takes the whole width, the others on the line below it.
    void table(const QStringList &headings, const QList<QStringList> &rows);
    // A thin line across the paper.
    void rule();
    void gap(int dots);

    // One line of text as laid out on paper `dots` wide: the text, where it stands and the
    // column it must stay inside.
    struct Placed
    {
        QString text;
        QRectF box;
        QRectF column;
    };
    QList<Placed> placed(int dots) const;
    // The slip's length in dots on paper `dots` wide.
    int length(int dots) const;
    // The slip on paper `dots` wide, black on white, at 8 dots a millimetre.
    QImage render(int dots) const;
    // Draws the slip, laid out for paper `dots` wide, from the painter's origin, one dot a unit
    // (a page scales and pages it through the painter).
    void paint(QPainter &painter, int dots) const;
    // The texts from the top, one entry per heading, text, row or table row; a row's texts are
    // joined by " | ".
    QStringList lines() const;

private:
    enum class Kind { Centred, Text, Row, Table, Rule, Gap };
    struct Element
    {
        Kind kind;
        Type type = Type::Body;
        // A table's headings first, then its rows.
        QList<QStringList> cells = {};
        int dots = 0;
    };
    class Writer;

    QList<Element> m_elements;
    Qt::LayoutDirection m_direction;
};
