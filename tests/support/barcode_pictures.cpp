/*
 * Draws barcodes with ZXing and sets them into a camera-sized frame; the images writtenBarcode
 * returns are what cameraScene places.
 */
#include "barcode_pictures.h"

#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

QImage writtenBarcode(ZXing::BarcodeFormat format, const QString &text, int scale)
{
    const bool matrixCode = format == ZXing::BarcodeFormat::QRCode;
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(format).setMargin(10).encode(text.toStdString(), 0, 0);
    QImage image(matrix.width() * scale, matrixCode ? matrix.height() * scale : 80, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        // A linear code repeats matrix row 0 down its whole height; a QR code moves on every
        // `scale` pixels, so at scale 3 pixel rows 0 to 2 show row 0.
        const int row = matrixCode ? y / scale : 0;
        for (int x = 0; x < image.width(); ++x)
            line[x] = matrix.get(x / scale, row) ? 0 : 255;
    }
    return image;
}

QImage cameraScene(const QList<std::pair<QImage, QPointF>> &codes, double angle)
{
    QImage frame(1280, 720, QImage::Format_RGB32);
    frame.fill(QColor(200, 200, 200));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto &[code, centre] : codes) {
        painter.save();
        // Moving before turning makes each code spin about its own centre, which the half-size
        // offset below puts at the origin.
        painter.translate(centre);
        painter.rotate(angle);
        painter.drawImage(QPointF(-code.width() / 2.0, -code.height() / 2.0), code);
        painter.restore();
    }
    return frame;
}
