#pragma once

#include "features/shift/data/shift_report.h"

class QImage;
class QPaintDevice;

// The shift report printed: shiftreport::lines() from the top, a label at the line's start and
// its value at its end, right to left in Arabic, in the bundled font. Its own painter beside
// the receipt's, over the same printer transport; the language is the caller's ("ar" or
// English).
namespace ShiftReportPage {

// Paints the report from the device's top at a size that fits its width; throws
// PrintFailedError when the device takes no painter.
void paint(const ShiftReport &report, const QString &languageCode, QPaintDevice &device);

// The report on a roll of thermal paper `dots` wide, as long as it needs.
QImage roll(const ShiftReport &report, const QString &languageCode, int dots);

// The report as an A4 PDF file at `path`.
void writePdf(const ShiftReport &report, const QString &languageCode, const QString &path);

} // namespace ShiftReportPage
