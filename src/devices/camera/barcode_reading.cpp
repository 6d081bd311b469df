#include "devices/camera/barcode_reading.h"

#include <QImage>
#include <QVideoFrame>

// Results give their text as UTF-8 (the library's next default).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

ZXing::DecodeHints hintsFor(ZXing::BarcodeFormats formats)
{
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setTryDownscale(false);
    return hints;
}

void addValid(QStringList &codes, const ZXing::Result &result)
{
    const QString code = QString::fromStdString(result.text());
    if (result.isValid() && !code.isEmpty() && !codes.contains(code))
        codes.append(code);
}

QStringList readView(const ZXing::ImageView &view)
{
    static const ZXing::DecodeHints matrix = hintsFor(ZXing::BarcodeFormat::QRCode);
    static const ZXing::DecodeHints linear =
        hintsFor(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA
                 | ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::Code39);
    QStringList codes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, matrix))
        addValid(codes, result);
    // Linear codes one at a time: ZXing-C++ 1.4 aborts on an assertion when one read of
    // several finds the same linear code twice (two packs of one product). The whole
    // picture first; when it holds one, each of nine overlapping quarters for more.
    const ZXing::Result whole = ZXing::ReadBarcode(view, linear);
    if (!whole.isValid())
        return codes;
    addValid(codes, whole);
    const int width = view.width();
    const int height = view.height();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            addValid(codes,
                     ZXing::ReadBarcode(view.cropped(x * width / 4, y * height / 4, width / 2, height / 2), linear));
    }
    return codes;
}

} // namespace

namespace barcodes {

QStringList read(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    return readView(ZXing::ImageView(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                     int(gray.bytesPerLine())));
}

QStringList read(QVideoFrame frame)
{
    // The Y plane comes first in these formats, one byte a pixel (in YUYV every other byte,
    // in UYVY every other from the second): no conversion needed.
    int offset = 0;
    int pixelStride = 1;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
        break;
    case QVideoFrameFormat::Format_YUYV:
        pixelStride = 2;
        break;
    case QVideoFrameFormat::Format_UYVY:
        offset = 1;
        pixelStride = 2;
        break;
    default:
        return read(frame.toImage());
    }
    if (!frame.map(QVideoFrame::ReadOnly))
        return read(frame.toImage());
    const QStringList codes = readView(ZXing::ImageView(frame.bits(0) + offset, frame.width(), frame.height(),
                                                        ZXing::ImageFormat::Lum, frame.bytesPerLine(0), pixelStride));
    frame.unmap();
    return codes;
}

} // namespace barcodes
