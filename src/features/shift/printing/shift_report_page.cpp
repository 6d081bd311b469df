/*
 * Lays the shift report out as a slip and draws it as an image for the roll or on A4 pages. Both
 * outputs go through slipOf(), so they show the same lines. The PDF paints the whole slip again on
 * each page, shifted and clipped to that page's part.
 */
#include "features/shift/printing/shift_report_page.h"

#include "features/receipts/printing/print_errors.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// The roll's 203 dots an inch, so that a PDF shows the slip as an 80 mm roll prints it.
constexpr int rollDotsPerInch = 203;
// At 203 dots an inch this is about 72 mm.
constexpr int pdfSlipDots = 576;

} // namespace

RollSlip ShiftReportPage::slipOf(const ShiftReport &report, PrintLanguage language)
{
    using Kind = shiftreport::Line::Kind;
    RollSlip slip(printlanguage::direction(language));
    for (const shiftreport::Line &line : shiftreport::lines(report, printlanguage::code(language))) {
        switch (line.kind) {
        case Kind::Title:
            slip.centred(line.label, RollSlip::Type::Heading);
            break;
        case Kind::Subtitle:
            slip.centred(line.label, RollSlip::Type::Bold);
            slip.rule();
            break;
        case Kind::Heading:
            slip.gap(8);
            slip.text(line.label, RollSlip::Type::Bold);
            break;
        case Kind::Row:
            slip.row(line.label, line.value);
            break;
        case Kind::Total:
            slip.rule();
            slip.row(line.label, line.value, RollSlip::Type::Bold);
            break;
        }
    }
    return slip;
}

QImage ShiftReportPage::roll(const ShiftReport &report, PrintLanguage language, int dots)
{
    // A width of zero or less becomes one dot, so render() gets a positive width.
    return slipOf(report, language).render(std::max(dots, 1));
}

void ShiftReportPage::writePdf(const ShiftReport &report, PrintLanguage language, const QString &path)
{
    const RollSlip slip = slipOf(report, language);
    QPdfWriter writer(path);
    writer.setResolution(rollDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        throw PrintFailedError();
    // Resolution and margins are set before this, as width() depends on them.
    const int dots = std::min(pdfSlipDots, writer.width());
    const double left = (writer.width() - dots) / 2.0;
    const QList<RollSlip::Placed> placed = slip.placed(dots);
    const double length = slip.length(dots);
    double pageTop = 0;
    for (;;) {
        // A page ends above the first line that would cross its foot.
        const double foot = pageTop + writer.height();
        // A line from 2120 to 2150 with the foot at 2134 moves the end up to 2120, where the next
        // page starts. A line already at the page's top is exempt: ending there would never
        // advance, so one taller than a page is cut.
        double end = foot;
        for (const RollSlip::Placed &line : placed) {
            if (line.box.top() > pageTop && line.box.top() < end && line.box.bottom() > foot)
                end = line.box.top();
        }
        painter.save();
        painter.translate(left, -pageTop);
        painter.setClipRect(QRectF(0, pageTop, dots, end - pageTop));
        slip.paint(painter, dots);
        painter.restore();
        // Stops once the slip's end is reached, so no blank page follows.
        if (end >= length)
            break;
        writer.newPage();
        pageTop = end;
    }
    if (!painter.end())
        throw PrintFailedError();
}
