/*
 * Builds the ESC/POS commands as byte arrays and judges the status byte a printer sends back.
 * pageJob() joins three of the commands into one job, while the drawer pulse and the status
 * request stand alone; no function keeps any state.
 */
#include "devices/printing/escpos.h"

#include <algorithm>

namespace escpos {

QByteArray initialize()
{
    return QByteArrayLiteral("\x1b\x40");
}

QByteArray raster(const QImage &page)
{
    const QImage grey = page.convertToFormat(QImage::Format_RGB32);
    const int width = grey.width();
    // Rounded up to whole bytes: 576 dots take 72 bytes, 577 take 73, with the last seven bits
    // left unprinted.
    const int rowBytes = (width + 7) / 8;
    QByteArray out;
    out.reserve(grey.height() / bandRows * 8 + rowBytes * grey.height() + 8);
    for (int top = 0; top < grey.height(); top += bandRows) {
        const int rows = std::min(bandRows, grey.height() - top);
        // The length is given because the command ends in a zero byte, which would otherwise be
        // taken for the end of the string.
        out.append("\x1d\x76\x30\x00", 4);
        out.append(char(rowBytes & 0xff)).append(char(rowBytes >> 8));
        out.append(char(rows & 0xff)).append(char(rows >> 8));
        for (int y = top; y < top + rows; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(grey.constScanLine(y));
            for (int byte = 0; byte < rowBytes; ++byte) {
                unsigned char bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = byte * 8 + bit;
                    if (x < width && printsDot(line[x]))
                        bits |= 0x80 >> bit;
                }
                out.append(char(bits));
            }
        }
    }
    return out;
}

QByteArray feedAndCut()
{
    return QByteArray("\x1d\x56\x42\x00", 4);
}

QByteArray pageJob(const QImage &page)
{
    return initialize() + raster(page) + feedAndCut();
}

QByteArray drawerPulse()
{
    return QByteArray("\x1b\x70\x00\x19\xfa", 5);
}

QByteArray paperStatusRequest()
{
    return QByteArrayLiteral("\x10\x04\x04");
}

bool reportsPaperOut(char status)
{
    // Either of the two bits is enough: 0x12 gives false, 0x72 gives true.
    return (static_cast<unsigned char>(status) & 0x60) != 0;
}

bool printsDot(QRgb pixel)
{
    return qAlpha(pixel) > 127 && qGray(pixel) < 170;
}

} // namespace escpos
