/*
 * Describes a receipt as a flat list of blocks, then measures, scales and paints them from top to
 * bottom. blocksOf decides the content and its order; PageWriter turns points into device pixels
 * and gives each block a height for a width; paint fits the blocks to the page. Measuring and
 * painting must agree on font, width and padding, or text is cut off or overlaps. A long receipt
 * is first shrunk, and only what still does not fit goes on to further pages.
 */
#include "features/receipts/printing/receipt_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/receipts/printing/print_errors.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <numeric>

namespace ReceiptPage {

namespace {

constexpr double marginPoints = 40;
// A page shrunk to half size still prints its 11-point body at 5.5 points, and holds about 45
// lines.
constexpr double smallestScale = 0.5;
constexpr double bodySize = 11;
// The writer's default stroke: table borders and dividers of no stated thickness.
constexpr double defaultStroke = 1;
constexpr double thickStroke = 1.5;
constexpr double cellPadding = 5;
constexpr double totalRowPadding = 2;
// Item, Qty, Price, Total.
constexpr std::array<double, 4> columnShares = {0.46, 0.14, 0.2, 0.2};

const QColor ink(Qt::black);
const QColor faded(117, 117, 117);
const QColor rule(158, 158, 158);

// A new kind needs a case in both PageWriter::height and PageWriter::paint.
enum class Kind { Space, Divider, Centred, Start, TotalRow, TableHeader, TableRow };

// One full-width strip of the page. Blocks are stacked without gaps, so white space is a block of
// its own.
struct Block
{
    Kind kind;
    // A space's height or a divider's thickness, in points.
    double points = 0;
    // One text for Centred and Start, label and value for TotalRow, one per column for the table
    // kinds; empty for spaces and dividers. The painting code indexes by these counts without
    // checking.
    QStringList texts;
    double fontSize = bodySize;
    bool bold = false;
    QColor color = ink;

    bool hasText() const { return !texts.isEmpty(); }
};

QString amountText(double amount)
{
    return Money::fromDouble(amount).text();
}

// The table header is added even when the receipt has no items; paint relies on finding it.
QList<Block> blocksOf(const ReceiptData &data)
{
    QList<Block> blocks;
    const auto space = [&blocks](double points) { blocks.append({Kind::Space, points, {}, bodySize, false, ink}); };
    const auto divider = [&blocks](double thickness = defaultStroke) {
        blocks.append({Kind::Divider, thickness, {}, bodySize, false, ink});
    };
    const auto text = [&blocks](Kind kind, const QString &content, double size, bool bold = false, QColor color = ink) {
        blocks.append({kind, 0, {content}, size, bold, color});
    };
    const auto totalRow = [&blocks](const QString &label, const QString &value, bool bold = false,
                                    double size = bodySize) {
        blocks.append({Kind::TotalRow, 0, {label, value}, size, bold, ink});
    };

    space(16);
    divider(thickStroke);
    space(8);
    text(Kind::Centred, QStringLiteral("Receipt #") + data.receiptNumber, 16, true);
    space(4);
    text(Kind::Centred, Formatters::dateTime(data.date), bodySize);
    if (data.customerName) {
        space(4);
        text(Kind::Start, QStringLiteral("Customer: ") + *data.customerName, bodySize);
    }
    space(12);
    blocks.append({Kind::TableHeader,
                   0,
                   {QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Total")},
                   bodySize,
                   true,
                   ink});
    // The unit follows the quantity after a space, as in "2 Box"; without a unit the number stands
    // alone.
    for (const ReceiptItem &item : data.items)
        blocks.append({Kind::TableRow,
                       0,
                       {item.name, Formatters::count(item.quantity) + (item.unit ? u' ' + *item.unit : QString()),
                        Formatters::unitPrice(item.unitPrice), amountText(item.total)},
                       bodySize,
                       false,
                       ink});
    space(12);
    divider();
    space(6);

    const Money grandTotal = Money::fromDouble(data.grandTotal);
    const Money tax = Money::fromDouble(data.tax);
    const Money discount = Money::fromDouble(data.discount);
    // Worked back from the grand total, not taken from data.subtotal, which is already net of
    // discounts. With a total of 103.50, tax 13.50 and discount 10.00 it prints 100.00, so the tax
    // and discount rows below lead back to the total.
    totalRow(QStringLiteral("Subtotal"), (grandTotal - tax + discount).text());
    if (tax.isPositive())
        totalRow(QStringLiteral("Tax"), tax.text());
    if (discount.isPositive())
        totalRow(QStringLiteral("Discount"), QStringLiteral("-") + discount.text());
    divider(thickStroke);
    totalRow(QStringLiteral("Grand Total"), grandTotal.text(), true, 14);

    space(12);
    divider();
    space(6);
    totalRow(QStringLiteral("Payment Method"), data.paymentMethod);
    // Received is printed even at 0, while a change of 0 is left out.
    if (data.receivedAmount)
        totalRow(QStringLiteral("Received"), amountText(*data.receivedAmount));
    if (data.change && Money::fromDouble(*data.change).isPositive())
        totalRow(QStringLiteral("Change Due"), amountText(*data.change));
    if (data.couponCode)
        totalRow(QStringLiteral("Coupon"), *data.couponCode);

    space(24);
    divider();
    space(8);
    text(Kind::Centred, QStringLiteral("Thank you for your purchase!"), 12, true);
    space(4);
    text(Kind::Centred, QStringLiteral("Powered by Ledrova"), 10, false, faded);
    return blocks;
}

// Must run before anything is measured: a substituted font has other widths and would wrap
// differently.
void ensureBundledFonts()
{
    if (!QFontDatabase::hasFamily(AppTheme::fontFamily))
        FontLoader::loadBundledFonts();
}

// Lays blocks out on one device, in its pixels, and paints them.
class PageWriter
{
public:
    // A point is 1/72 inch, so at 144 dpi one point is 2 pixels. Thicknesses and paddings are
    // multiplied by this; font sizes are not, as Qt scales point sizes to the device itself.
    PageWriter(QPaintDevice &device, QPainter &painter) :
        m_device(device),
        m_painter(painter),
        m_pixelsPerPoint(device.logicalDpiY() / 72.0)
    {
    }

    // The height includes the block's own padding, and paint expects exactly this value for the
    // same width.
    double height(const Block &block, double width) const
    {
        switch (block.kind) {
        case Kind::Space:
        case Kind::Divider:
            return block.points * m_pixelsPerPoint;
        case Kind::Centred:
        case Kind::Start:
            return textHeight(block, width, block.texts.first());
        case Kind::TotalRow:
            // Label and value are measured as one joined text, so the row grows when the two
            // together need more than one line.
            return textHeight(block, width, block.texts.join(QLatin1Char(' ')))
                + 2 * totalRowPadding * m_pixelsPerPoint;
        case Kind::TableHeader:
        case Kind::TableRow:
            break;
        }
        // The cell that wraps to the most lines sets the height of the whole row, so the borders
        // line up.
        double tallest = 0;
        for (qsizetype column = 0; column < block.texts.size(); ++column)
            tallest = std::max(tallest, textHeight(block, cellTextWidth(width, column), block.texts[column]));
        return tallest + 2 * cellPadding * m_pixelsPerPoint;
    }

    void paint(const Block &block, double top, double width, double height) const
    {
        m_painter.setFont(fontOf(block));
        m_painter.setPen(block.color);
        const QRectF area(0, top, width, height);
        switch (block.kind) {
        case Kind::Space:
            return;
        case Kind::Divider:
            m_painter.fillRect(area, rule);
            return;
        case Kind::Centred:
            m_painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, block.texts.first());
            return;
        case Kind::Start:
            m_painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, block.texts.first());
            return;
        case Kind::TotalRow: {
            const double padding = totalRowPadding * m_pixelsPerPoint;
            // The label and the value share this rectangle, one aligned to each side.
            const QRectF inner = area.adjusted(0, padding, 0, -padding);
            m_painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, block.texts[0]);
            m_painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, block.texts[1]);
            return;
        }
        case Kind::TableHeader:
        case Kind::TableRow:
            paintCells(block, area);
            return;
        }
    }

private:
    static QFont fontOf(const Block &block)
    {
        QFont font(AppTheme::fontFamily);
        font.setPointSizeF(block.fontSize);
        font.setBold(block.bold);
        return font;
    }

    double textHeight(const Block &block, double width, const QString &text) const
    {
        // Measured for the target device, since screen metrics would not match a printer's
        // resolution.
        const QFontMetricsF metrics(fontOf(block), &m_device);
        // The huge height leaves the width as the only limit, so the result is the full height of
        // the wrapped text.
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    // Adds up the shares before the column: column 2 starts at 0.46 + 0.14 = 0.60 of the width.
    // One past the last column is allowed and gives the table's right edge.
    double cellLeft(double width, qsizetype column) const
    {
        double share = 0;
        for (qsizetype i = 0; i < column; ++i)
            share += columnShares.at(std::size_t(i));
        return width * share;
    }

    double cellTextWidth(double width, qsizetype column) const
    {
        // Takes off the same padding on both sides as paintCells does. At one pixel per point and
        // a width of 500, the Qty column has 70 - 10 = 60 for its text.
        return width * columnShares.at(std::size_t(column)) - 2 * cellPadding * m_pixelsPerPoint;
    }

    void paintCells(const Block &block, const QRectF &row) const
    {
        const double padding = cellPadding * m_pixelsPerPoint;
        for (qsizetype column = 0; column < block.texts.size(); ++column) {
            const double left = cellLeft(row.width(), column);
            // The cell's right edge is computed as the next column's left edge, so neighbouring
            // borders coincide.
            const QRectF cell(left, row.top(), cellLeft(row.width(), column + 1) - left, row.height());
            // The border needs its own pen; the block's colour is set again before the text, for
            // each cell.
            m_painter.setPen(QPen(ink, defaultStroke * m_pixelsPerPoint));
            m_painter.drawRect(cell);
            m_painter.setPen(block.color);
            m_painter.drawText(cell.adjusted(padding, padding, -padding, -padding),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, block.texts[column]);
        }
    }

    QPaintDevice &m_device;
    QPainter &m_painter;
    const double m_pixelsPerPoint;
};

// The result is parallel to blocks: index i in one is index i in the other.
QList<double> heightsOf(const PageWriter &writer, const QList<Block> &blocks, double width)
{
    QList<double> heights;
    heights.reserve(blocks.size());
    for (const Block &block : blocks)
        heights.append(writer.height(block, width));
    return heights;
}

} // namespace

QPageLayout pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);
}

// Built from the same blocks as the printed page, so it gives the page's text without a device. A
// total row reads "Subtotal | 100.00"; spaces and dividers are skipped.
QStringList lines(const ReceiptData &data)
{
    QStringList lines;
    for (const Block &block : blocksOf(data))
        if (block.hasText())
            lines.append(block.texts.join(QStringLiteral(" | ")));
    return lines;
}

void paint(const ReceiptData &data, QPagedPaintDevice &device)
{
    // The paged device supplies its own page break; the other overload takes any paint device and
    // leaves the break to the callback.
    paint(data, device, [&device] { device.newPage(); });
}

void paint(const ReceiptData &data, QPaintDevice &device, const std::function<void()> &newPage)
{
    ensureBundledFonts();
    const QList<Block> blocks = blocksOf(data);
    QPainter painter;
    // Fails when the device cannot be drawn on, for instance a file that cannot be opened for
    // writing.
    if (!painter.begin(&device))
        throw PrintFailedError();
    // Qt mirrors left and right alignment in a right-to-left layout; fixing the direction keeps
    // labels left and amounts right in line with the column positions.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setRenderHint(QPainter::Antialiasing);
    const PageWriter writer(device, painter);

    const double pageWidth = device.width();
    const double pageHeight = device.height();
    QList<double> heights = heightsOf(writer, blocks, pageWidth);
    double scale = 1;
    // A receipt 1000 high on a page of 800 is scaled to 0.8. One of 3000 would need 0.27, is held
    // at 0.5 and flows over several pages.
    if (const double natural = std::accumulate(heights.begin(), heights.end(), 0.0); natural > pageHeight) {
        scale = std::max(pageHeight / natural, smallestScale);
        // Shrinking makes the page wider in the painter's units, 500 / 0.8 = 625, so text may wrap
        // into fewer lines and the first heights no longer hold.
        heights = heightsOf(writer, blocks, pageWidth / scale);
    }
    painter.scale(scale, scale);
    // From here on, width, capacity and top are in scaled units, the same ones the second
    // measuring used.
    const double width = pageWidth / scale;
    const double capacity = pageHeight / scale;
    const auto header =
        std::find_if(blocks.begin(), blocks.end(), [](const Block &block) { return block.kind == Kind::TableHeader; });
    // Never indexes past the end, because blocksOf puts a header into each receipt.
    const double headerHeight = heights.at(header - blocks.begin());

    double top = 0;
    // A break needs something already on the page: a block taller than a whole page is painted at
    // the top instead of leaving an empty page before it.
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        // A device pixel of slack: a page shrunk to fit exactly ends at its capacity.
        if (top > 0 && top + heights[i] > capacity + 1) {
            newPage();
            top = 0;
            // The column titles are repeated only when a table row opens the new page; totals
            // carried over go without them.
            if (blocks[i].kind == Kind::TableRow) {
                writer.paint(*header, top, width, headerHeight);
                top += headerHeight;
            }
        }
        writer.paint(blocks[i], top, width, heights[i]);
        top += heights[i];
    }
    // Ends the painting before returning, so a caller that then checks the printer's state sees
    // the outcome of the finished job.
    painter.end();
}

} // namespace ReceiptPage
