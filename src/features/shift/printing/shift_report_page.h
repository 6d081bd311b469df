#pragma once

#include "core/l10n/print_language.h"
#include "devices/printing/roll_slip.h"
#include "features/shift/data/shift_report.h"

class QImage;

// The shift report printed: shiftreport::lines() on a slip, wholly in one language (the
// receipt's), right to left in Arabic; on the receipt printer's roll, or as a PDF page with the
// slip at its printed size.
namespace ShiftReportPage {

RollSlip slipOf(const ShiftReport &report, PrintLanguage language);

// The report on a roll of thermal paper `dots` wide, as long as it needs.
QImage roll(const ShiftReport &report, PrintLanguage language, int dots);

// The report as an A4 PDF file at `path`, over as many pages as it takes; throws
// PrintFailedError when the file cannot be written.
void writePdf(const ShiftReport &report, PrintLanguage language, const QString &path);

} // namespace ShiftReportPage
