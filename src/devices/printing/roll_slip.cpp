/*
 * Turns a list of elements into lines of text and rules at fixed places on the paper, with or
 * without painting them. The adding methods just append to m_elements; placed(), length() and
 * paint() replay that list through a new Writer, whose m_top moves down the paper as it goes.
 * Measuring and painting share this path, so render() can size its image with length() and then
 * paint the same layout into it. Columns are worked out from the start side and mirrored for a
 * right-to-left slip when they become rectangles.
 */
#include "devices/printing/roll_slip.h"

#include "core/theme/app_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A till's small type: about 57 characters a line on 80 mm paper, 38 on 58 mm.
constexpr int bodyPixels = 20;
constexpr int headingPixels = 28;
constexpr int columnGap = 12;
constexpr int ruleDots = 2;
constexpr int ruleMargin = 5;
// A thermal printer's 203 dots an inch.
constexpr int dotsPerMetre = 8000;

QFont fontOf(RollSlip::Type type)
{
    QFont font(AppTheme::fontFamily);
    // Sized in pixels, one to a dot, so the size doesn't depend on the resolution of the device
    // painted on.
    font.setPixelSize(type == RollSlip::Type::Heading ? headingPixels : bodyPixels);
    font.setBold(type != RollSlip::Type::Body);
    return font;
}

// The tight rows of a receipt: 1.15 times the type's size. The face's own ascent leaves room
// for marks above capitals that a receipt's texts hardly have.
double pitchOf(const QFont &font)
{
    // Rounded up to whole dots: body type of 20 gives 23, a heading of 28 gives 32.2 and so 33.
    return std::ceil(font.pixelSize() * 1.15);
}

// How far below a row's top its text is drawn: its descenders end at the row's bottom.
double dropOf(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // Negative when the face is taller than the row: an ascent of 21 and a descent of 6 in a row
    // of 23 give -4, an upward shift.
    return pitchOf(font) - metrics.ascent() - metrics.descent();
}

// Each line's text takes the direction of its first strong character: an English name on an
// Arabic slip reads left to right, an amount's minus stays before its digits.
QTextOption optionFor(const QString &text, QTextOption::WrapMode wrap)
{
    // AlignAbsolute keeps left as left for right-to-left text too: line() works out the text's
    // place itself and needs it to begin at the left edge of its box.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(wrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}

double advanceOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.setTextOption(optionFor(text, QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double width = 0;
    if (line.isValid()) {
        line.setLineWidth(1e6);
        width = line.naturalTextWidth();
    }
    layout.endLayout();
    return std::ceil(width);
}

// The lines `text` breaks into within `width`: at its words, a word wider than that anywhere.
QStringList wrapped(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font);
    layout.setTextOption(optionFor(text, QTextOption::WrapAtWordBoundaryOrAnywhere));
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        // Trimmed, since a space left at a break would count in the width and push an end-aligned
        // or centred line off its place. A blank text gives no lines and so takes no height.
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (!part.isEmpty())
            lines.append(part);
    }
    layout.endLayout();
    return lines;
}

} // namespace

// Lays the elements out on paper `dots` wide from the top, painting them when given a painter.
class RollSlip::Writer
{
public:
    Writer(int dots, Qt::LayoutDirection direction, QPainter *painter) :
        m_dots(dots),
        m_rightToLeft(direction == Qt::RightToLeft),
        m_painter(painter)
    {
    }

    void write(const Element &element)
    {
        switch (element.kind) {
        case Kind::Centred:
        case Kind::Text:
            wrappedText(element.cells.first().first(), fontOf(element.type), 0, m_dots,
                        element.kind == Kind::Centred ? Align::Centre : Align::Start);
            return;
        case Kind::Row:
            row(element.cells.first(), fontOf(element.type));
            return;
        case Kind::Table:
            table(element.cells);
            return;
        case Kind::Rule:
            m_top += ruleMargin;
            if (m_painter)
                m_painter->fillRect(QRectF(0, m_top, m_dots, ruleDots), Qt::black);
            m_top += ruleDots + ruleMargin;
            return;
        case Kind::Gap:
            m_top += element.dots;
            return;
        }
    }

    double top() const { return m_top; }
    QList<Placed> placed;

private:
    enum class Align { Start, Centre, End };

    // A column from `start` dots off the start side, `width` wide, as it stands on paper.
    QRectF column(double start, double width, double height) const
    {
        // On 384 dots, a column 100 wide at start 0 has its left edge at 0, or at 284 when right
        // to left. Its top is the current m_top, so the order of calls matters.
        return QRectF(m_rightToLeft ? m_dots - start - width : start, m_top, width, height);
    }

    // One line of text in a column, at its start, centre or end.
    void line(const QString &text, const QFont &font, const QRectF &column, Align align, double top)
    {
        const double width = advanceOf(text, font);
        double left = column.left();
        // End is the right side of a left-to-right slip, Start the right side of a right-to-left
        // one.
        const bool atRight = (align == Align::End) != m_rightToLeft;
        if (align == Align::Centre)
            left += (column.width() - width) / 2;
        else if (atRight)
            left = column.right() - width;
        const QRectF box(left, top, width, pitchOf(font));
        placed.append({text, box, column});
        if (!m_painter)
            return;
        QTextLayout layout(text, font, m_painter->device());
        layout.setTextOption(optionFor(text, QTextOption::NoWrap));
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(width + 1);
        first.setPosition(QPointF(0, 0));
        layout.endLayout();
        layout.draw(m_painter, box.topLeft() + QPointF(0, dropOf(font)));
    }

    // The lines of `text` in the column `start` and `width` give, from the top down.
    void wrappedText(const QString &text, const QFont &font, double start, double width, Align align)
    {
        const double pitch = pitchOf(font);
        const QStringList lines = wrapped(text, font, width);
        // Taken before m_top moves; it covers the whole block, so the column recorded for each
        // line is as tall as all of them together.
        const QRectF area = column(start, width, pitch * double(lines.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            line(lines[i], font, area, align, m_top + pitch * double(i));
        m_top += pitch * double(lines.size());
    }

    void row(const QStringList &texts, const QFont &font)
    {
        const double pitch = pitchOf(font);
        const double valueWidth = advanceOf(texts[1], font);
        // On 384 dots a value 100 wide leaves the label 272, enough to stand beside it. A value
        // 250 wide leaves 122, under the third of 128, so the label takes the full width and the
        // value the row below.
        const double labelWidth = m_dots - valueWidth - columnGap;
        if (labelWidth < m_dots / 3.0) {
            wrappedText(texts[0], font, 0, m_dots, Align::Start);
            line(texts[1], font, column(0, m_dots, pitch), Align::End, m_top);
            m_top += pitch;
            return;
        }
        const double rowTop = m_top;
        // The value goes first because wrappedText() moves m_top, which column() reads.
        line(texts[1], font, column(m_dots - valueWidth, valueWidth, pitch), Align::End, rowTop);
        wrappedText(texts[0], font, 0, labelWidth, Align::Start);
        // A label of several lines sets the height; a blank one still leaves a row for the value.
        m_top = std::max(m_top, rowTop + pitch);
    }

    void table(const QList<QStringList> &rows)
    {
        const QFont bold = fontOf(Type::Bold);
        const QFont body = fontOf(Type::Body);
        // The headings fix the number of columns: further cells in a row are left out, absent ones
        // count as empty. The headings and each row need at least a first cell.
        const qsizetype columns = rows.first().size();
        QList<double> widths(columns, 0.0);
        for (qsizetype r = 0; r < rows.size(); ++r)
            for (qsizetype c = 1; c < columns; ++c)
                widths[c] = std::max(widths[c], advanceOf(rows[r].value(c), r == 0 ? bold : body));
        // Where each whole column starts, from the start side.
        QList<double> starts(columns, 0.0);
        // Placed from the end side inwards. On 576 dots with widths of 80 and 60, the last column
        // starts at 516 and the one before it at 424, which leaves the first column 412.
        double end = m_dots;
        for (qsizetype c = columns - 1; c >= 1; --c) {
            starts[c] = end - widths[c];
            end = starts[c] - columnGap;
        }
        const double first = end;
        const bool stacked = first < m_dots / 3.0;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QFont &font = r == 0 ? bold : body;
            const double pitch = pitchOf(font);
            // In a stacked table the headings still share one line when the first of them fits
            // beside the others. The space left can be negative here, and then it doesn't fit.
            const bool ownLine = stacked && !(r == 0 && advanceOf(rows[r].first(), font) <= first);
            const double rowTop = m_top;
            if (ownLine)
                wrappedText(rows[r].first(), font, 0, m_dots, Align::Start);
            const double cellsTop = m_top;
            for (qsizetype c = 1; c < columns; ++c)
                line(rows[r].value(c), font, column(starts[c], widths[c], pitch), Align::End, cellsTop);
            if (ownLine) {
                m_top += pitch;
                continue;
            }
            m_top = rowTop;
            wrappedText(rows[r].first(), font, 0, std::max(first, 1.0), Align::Start);
            m_top = std::max(m_top, rowTop + pitch);
        }
    }

    const int m_dots;
    const bool m_rightToLeft;
    QPainter *m_painter;
    // The top of what comes next, in dots; line() leaves it alone and its callers move it.
    double m_top = 0;
};

void RollSlip::centred(const QString &text, Type type)
{
    m_elements.append({Kind::Centred, type, {{text}}});
}

void RollSlip::text(const QString &text, Type type)
{
    m_elements.append({Kind::Text, type, {{text}}});
}

void RollSlip::row(const QString &label, const QString &value, Type type)
{
    m_elements.append({Kind::Row, type, {{label, value}}});
}

void RollSlip::table(const QStringList &headings, const QList<QStringList> &rows)
{
    // The headings become row 0, which table() sets in bold.
    m_elements.append({Kind::Table, Type::Body, QList<QStringList>{headings} + rows});
}

void RollSlip::rule()
{
    m_elements.append({Kind::Rule});
}

void RollSlip::gap(int dots)
{
    m_elements.append({Kind::Gap, Type::Body, {}, dots});
}

QList<RollSlip::Placed> RollSlip::placed(int dots) const
{
    Writer writer(dots, m_direction, nullptr);
    for (const Element &element : m_elements)
        writer.write(element);
    return writer.placed;
}

int RollSlip::length(int dots) const
{
    Writer writer(dots, m_direction, nullptr);
    for (const Element &element : m_elements)
        writer.write(element);
    // At least 1, even for an empty slip: an image with no height would be null and could not be
    // painted on.
    return std::max(1, int(std::ceil(writer.top())));
}

QImage RollSlip::render(int dots) const
{
    QImage image(dots, length(dots), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, dots);
    return image;
}

void RollSlip::paint(QPainter &painter, int dots) const
{
    painter.setPen(Qt::black);
    Writer writer(dots, m_direction, &painter);
    for (const Element &element : m_elements)
        writer.write(element);
}

QStringList RollSlip::lines() const
{
    QStringList lines;
    // Rules and gaps hold no cells and so add no entry.
    for (const Element &element : m_elements)
        for (const QStringList &cells : element.cells)
            lines.append(cells.join(QStringLiteral(" | ")));
    return lines;
}
