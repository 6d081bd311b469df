// Decodes per second of the camera's reading on 1280x720 frames: a frame with an EAN-13,
// with a QR, and with no code (what the camera sees most of the time), each as an NV12
// frame (its Y plane read as it is) and as a BGRA frame (through its image); beside a plain
// baseline, ZXing-C++'s single read over the same grey pixels with its default hints (every
// format; its read of several codes with those hints aborts in 1.4).
// The page reads one frame at a time, so decodes per second bound the frames it reads.
// Run: build/bench/devices/bench_barcode_reading

#define ZX_USE_UTF8

#include "../bench_environment.h"
#include "devices/camera/barcode_reading.h"
#include "support/barcode_pictures.h"
#include "support/played_images_camera.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVideoFrameFormat>

#include <ZXing/ReadBarcode.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int runs = 40;

QVideoFrame nv12Frame(const QImage &picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(gray.size(), QVideoFrameFormat::Format_NV12));
    frame.map(QVideoFrame::WriteOnly);
    std::memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    for (int y = 0; y < gray.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), gray.constScanLine(y), size_t(gray.width()));
    frame.unmap();
    return frame;
}

// Decodes per second of `read` over `runs` runs, and what the last run read.
template <typename Read> std::pair<double, int> perSecond(Read read)
{
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (int run = 0; run < runs; ++run)
        found = read();
    return {runs * 1000.0 / (double(timer.nsecsElapsed()) / 1e6), found};
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    QImage nothing(1280, 720, QImage::Format_RGB32);
    nothing.fill(QColor(200, 200, 200));
    const QList<std::pair<const char *, QImage>> pictures{
        {"EAN-13",
         cameraScene(
             {{writtenBarcode(ZXing::BarcodeFormat::EAN13, QStringLiteral("6291041500213")), QPointF(640, 360)}})},
        {"QR",
         cameraScene({{writtenBarcode(ZXing::BarcodeFormat::QRCode, QStringLiteral("https://shop.example/p/42")),
                       QPointF(640, 360)}})},
        {"no code", nothing},
    };
    std::printf("decodes per second on 1280x720 frames (%d runs each)\n", runs);
    for (const auto &[name, picture] : pictures) {
        const QVideoFrame nv12 = nv12Frame(picture);
        const QVideoFrame bgra = PlayedImagesCamera::frameOf(picture);
        const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
        const auto [nv12Rate, nv12Found] = perSecond([&] { return int(barcodes::read(nv12).size()); });
        const auto [bgraRate, bgraFound] = perSecond([&] { return int(barcodes::read(bgra).size()); });
        const auto [plainRate, plainFound] = perSecond([&] {
            const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                        int(gray.bytesPerLine()));
            return int(ZXing::ReadBarcode(view).isValid());
        });
        std::printf("%-8s  NV12 %7.1f/s (%d read)  BGRA %7.1f/s (%d read)  plain ZXing %7.1f/s (%d read)\n", name,
                    nv12Rate, nv12Found, bgraRate, bgraFound, plainRate, plainFound);
    }
    return 0;
}
