#pragma once

#include <QByteArray>
#include <QImage>

// The ESC/POS commands a receipt printer is sent: every byte the application writes to a
// printer comes from here.
namespace escpos {

// Rows of dots per raster command: printers take a band at a time into a small buffer.
constexpr int bandRows = 128;

// ESC @: back to the printer's defaults.
QByteArray initialize();
// The page as GS v 0 raster bands, one bit a dot, eight dots a byte from the left, as wide
// as the image; a pixel prints where printsDot() says so.
QByteArray raster(const QImage &page);
// GS V 66 0: feeds the last line past the cutter and cuts (a printer without one only feeds).
QByteArray feedAndCut();
// A whole page: initialize, the raster, feed and cut.
QByteArray pageJob(const QImage &page);
// ESC p 0: a pulse on the drawer kick-out connector's pin 2 (50 ms on, 500 ms off).
QByteArray drawerPulse();
// DLE EOT 4: the printer answers at once with one byte telling its paper roll sensor.
QByteArray paperStatusRequest();
// Whether that byte says the paper has run out.
bool reportsPaperOut(char status);
// A pixel darker than a light grey prints a dot: the receipt's grey rules and faded texts
// print, the paper's white does not.
bool printsDot(QRgb pixel);

} // namespace escpos
