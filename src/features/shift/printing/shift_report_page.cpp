#include "features/shift/printing/shift_report_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"
#include "features/receipts/printing/print_errors.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

// A thermal printer's 203 dots an inch.
constexpr int reportDotsPerMetre = 8000;
constexpr double reportPointSize = 9;

QFont reportFont(bool bold)
{
    if (!QFontDatabase::hasFamily(AppTheme::fontFamily))
        FontLoader::loadBundledFonts();
    QFont font(AppTheme::fontFamily);
    font.setPointSizeF(reportPointSize);
    font.setBold(bold);
    return font;
}

// The height of the report's lines on `device` at its width.
double heightOn(const QStringList &lines, QPaintDevice &device)
{
    const QFontMetricsF metrics(reportFont(true), &device);
    return metrics.lineSpacing() * (lines.size() + 1);
}

} // namespace

void ShiftReportPage::paint(const ShiftReport &report, const QString &languageCode, QPaintDevice &device)
{
    const QStringList lines = shiftreport::lines(report, languageCode);
    QPainter painter;
    if (!painter.begin(&device))
        throw PrintFailedError();
    const bool rightToLeft = languageCode == u"ar";
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const double width = device.width();
    double top = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The title and the report's kind bold, the rest plain.
        painter.setFont(reportFont(i < 2));
        const double height = QFontMetricsF(painter.font(), &device).lineSpacing();
        const QRectF row(0, top, width, height);
        const QStringList cells = lines.at(i).split(QStringLiteral(" | "));
        const Qt::Alignment start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        const Qt::Alignment end = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
        if (cells.size() == 1) {
            painter.drawText(row, (i < 2 ? Qt::AlignHCenter : start) | Qt::AlignVCenter, cells.constFirst());
        } else {
            painter.drawText(row, start | Qt::AlignVCenter, cells.constFirst());
            painter.drawText(row, end | Qt::AlignVCenter, cells.constLast());
        }
        top += height;
    }
    painter.end();
}

QImage ShiftReportPage::roll(const ShiftReport &report, const QString &languageCode, int dots)
{
    QImage probe(std::max(dots, 1), 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(reportDotsPerMetre);
    probe.setDotsPerMeterY(reportDotsPerMetre);
    const int height = int(std::ceil(heightOn(shiftreport::lines(report, languageCode), probe)));
    QImage image(std::max(dots, 1), std::max(height, 1), QImage::Format_RGB32);
    image.setDotsPerMeterX(reportDotsPerMetre);
    image.setDotsPerMeterY(reportDotsPerMetre);
    image.fill(Qt::white);
    paint(report, languageCode, image);
    return image;
}

void ShiftReportPage::writePdf(const ShiftReport &report, const QString &languageCode, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(40, 40, 40, 40), QPageLayout::Point));
    paint(report, languageCode, writer);
}
