#pragma once

#include <QStringList>

class QImage;
class QVideoFrame;

// Barcodes read from a picture with ZXing-C++: EAN-13, EAN-8, UPC-A, UPC-E, Code 128,
// Code 39 and QR, turned any way, several in one picture. Each function gives the codes
// found, each once, in the order read; none when nothing is read. Safe on any thread.
namespace barcodes {

QStringList read(const QImage &image);
// A camera's frame: the brightness plane of a YUV frame is read as it is, any other
// format through its image.
QStringList read(QVideoFrame frame);

} // namespace barcodes
