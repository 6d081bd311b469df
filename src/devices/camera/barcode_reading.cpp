#include "devices/camera/barcode_reading.h"

#include <QImage>
#include <QVideoFrame>

// Results give their text as UTF-8 (the library's next default).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

ZXing::DecodeHints hints()
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA
                     | ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code128 | ZXing::BarcodeFormat::Code39
                     | ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // ZXing-C++ 1.4 asserts (aborts) when reading several codes of a picture it also reads
    // downscaled: a linear code found twice is compared in a way it does not allow.
    hints.setTryDownscale(false);
    return hints;
}

QStringList readView(const ZXing::ImageView &view)
{
    static const ZXing::DecodeHints decodeHints = hints();
    QStringList codes;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, decodeHints)) {
        const QString code = QString::fromStdString(result.text());
        if (result.isValid() && !code.isEmpty() && !codes.contains(code))
            codes.append(code);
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
