// The camera's decoding: pictures made by ZXing's writer in each format the counter reads,
// turned, blurred, small and several in one picture, as images and as a camera's frames in
// the formats cameras send; the frame reader reading one frame at a time and telling a
// code once until 1.5 s have passed; the system camera making nothing before it starts.

#include "devices/camera/barcode_reading.h"
#include "devices/camera/frame_reader.h"
#include "devices/camera/system_camera.h"
#include "support/barcode_pictures.h"
#include "support/played_images_camera.h"
#include "support/test_environment.h"

#include <QFile>
#include <QSemaphore>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <atomic>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Out of focus: down to half and back, smoothly.
QImage blurred(const QImage &image)
{
    return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture as a frame of a YUV format, brightness in the Y plane (the colours grey).
QVideoFrame yuvFrame(const QImage &image, QVideoFrameFormat::PixelFormat format)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(gray.size(), format));
    frame.map(QVideoFrame::WriteOnly);
    for (int plane = 0; plane < frame.planeCount(); ++plane)
        std::memset(frame.bits(plane), 128, size_t(frame.mappedBytes(plane)));
    for (int y = 0; y < gray.height(); ++y) {
        uchar *line = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0);
        const uchar *source = gray.constScanLine(y);
        if (format == QVideoFrameFormat::Format_YUYV || format == QVideoFrameFormat::Format_UYVY) {
            const int at = format == QVideoFrameFormat::Format_UYVY ? 1 : 0;
            for (int x = 0; x < gray.width(); ++x)
                line[2 * x + at] = source[x];
        } else {
            std::memcpy(line, source, size_t(gray.width()));
        }
    }
    frame.unmap();
    return frame;
}

struct Sample
{
    ZXing::BarcodeFormat format;
    const char *name;
    QString text;
};

const QList<Sample> &samples()
{
    static const QList<Sample> all{
        {ZXing::BarcodeFormat::EAN13, "EAN-13", u"4006381333931"_s},
        {ZXing::BarcodeFormat::EAN8, "EAN-8", u"96385074"_s},
        {ZXing::BarcodeFormat::UPCA, "UPC-A", u"036000291452"_s},
        {ZXing::BarcodeFormat::UPCE, "UPC-E", u"01234565"_s},
        {ZXing::BarcodeFormat::Code128, "Code 128", u"LED-128/x9"_s},
        {ZXing::BarcodeFormat::Code39, "Code 39", u"SHOP-39 A"_s},
        {ZXing::BarcodeFormat::QRCode, "QR", u"https://shop.example/p/42"_s},
    };
    return all;
}

} // namespace

class TestBarcodeReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each format, straight, turned, out of focus and small, in a camera-sized picture.
    void eachFormatReads_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("angle");
        QTest::addColumn<bool>("blur");
        QTest::addColumn<int>("scale");
        for (const Sample &sample : samples()) {
            const auto row = [&sample](const char *how) -> QTestData & {
                return QTest::newRow(qPrintable(QLatin1StringView(sample.name) + u' ' + QLatin1StringView(how)))
                    << int(sample.format) << sample.text;
            };
            row("straight") << 0.0 << false << 3;
            row("turned right") << 90.0 << false << 3;
            row("upside down") << 180.0 << false << 3;
            row("turned left") << 270.0 << false << 3;
            row("blurred") << 0.0 << true << 3;
            row("small") << 0.0 << false << 1;
        }
        QTest::newRow("QR at an angle") << int(ZXing::BarcodeFormat::QRCode) << samples().last().text << 30.0 << false
                                        << 3;
    }

    void eachFormatReads()
    {
        QFETCH(int, format);
        QFETCH(QString, text);
        QFETCH(double, angle);
        QFETCH(bool, blur);
        QFETCH(int, scale);
        QImage picture =
            cameraScene({{writtenBarcode(ZXing::BarcodeFormat(format), text, scale), QPointF(640, 360)}}, angle);
        if (blur)
            picture = blurred(picture);
        QCOMPARE(barcodes::read(picture), QStringList{text});
    }

    // A picture of shelves holds several codes: each is read, once.
    void severalCodesInOnePicture()
    {
        const QImage picture =
            cameraScene({{writtenBarcode(ZXing::BarcodeFormat::EAN13, u"4006381333931"_s), QPointF(250, 150)},
                         {writtenBarcode(ZXing::BarcodeFormat::QRCode, u"QR-ONE"_s), QPointF(1000, 200)},
                         {writtenBarcode(ZXing::BarcodeFormat::Code128, u"C128-TWO"_s), QPointF(640, 560)}});
        QStringList codes = barcodes::read(picture);
        codes.sort();
        QCOMPARE(codes, (QStringList{u"4006381333931"_s, u"C128-TWO"_s, u"QR-ONE"_s}));
        // The same code twice in a picture is one code.
        const QImage twice =
            cameraScene({{writtenBarcode(ZXing::BarcodeFormat::EAN8, u"96385074"_s), QPointF(300, 360)},
                         {writtenBarcode(ZXing::BarcodeFormat::EAN8, u"96385074"_s), QPointF(980, 360)}});
        QCOMPARE(barcodes::read(twice), QStringList{u"96385074"_s});
    }

    // Nothing to read gives nothing: an empty picture, noise, a null image.
    void nothingToRead()
    {
        QImage plain(1280, 720, QImage::Format_RGB32);
        plain.fill(Qt::gray);
        QVERIFY(barcodes::read(plain).isEmpty());
        QVERIFY(barcodes::read(QImage()).isEmpty());
        QImage noise(640, 480, QImage::Format_Grayscale8);
        quint32 seed = 7;
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise.scanLine(y)[x] = uchar(seed >> 24);
            }
        }
        QVERIFY(barcodes::read(noise).isEmpty());
    }

    // A camera's frame is read in the formats cameras send: YUV from its Y plane, RGB
    // through its image.
    void framesInCameraFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("NV12") << int(QVideoFrameFormat::Format_NV12);
        QTest::newRow("YUV420P") << int(QVideoFrameFormat::Format_YUV420P);
        QTest::newRow("YUYV") << int(QVideoFrameFormat::Format_YUYV);
        QTest::newRow("UYVY") << int(QVideoFrameFormat::Format_UYVY);
        QTest::newRow("Y8") << int(QVideoFrameFormat::Format_Y8);
        QTest::newRow("BGRA") << int(QVideoFrameFormat::Format_BGRA8888);
    }

    void framesInCameraFormats()
    {
        QFETCH(int, format);
        const QImage picture =
            cameraScene({{writtenBarcode(ZXing::BarcodeFormat::EAN13, u"4006381333931"_s), QPointF(500, 300)}});
        const auto pixelFormat = QVideoFrameFormat::PixelFormat(format);
        const QVideoFrame frame = pixelFormat == QVideoFrameFormat::Format_BGRA8888
            ? PlayedImagesCamera::frameOf(picture)
            : yuvFrame(picture, pixelFormat);
        QCOMPARE(frame.pixelFormat(), pixelFormat);
        QCOMPARE(barcodes::read(frame), QStringList{u"4006381333931"_s});
    }

    // One read at a time: frames offered meanwhile are dropped, not queued; the next frame
    // after a read is read again.
    void oneFrameAtATime()
    {
        QSemaphore inside;
        QSemaphore release;
        std::atomic<int> reads = 0;
        FrameReader reader([] { return qint64(0); },
                           [&](QVideoFrame) {
                               ++reads;
                               inside.release();
                               release.acquire();
                               return QStringList{u"123"_s};
                           });
        QSignalSpy told(&reader, &FrameReader::codeRead);
        QSignalSpy done(&reader, &FrameReader::frameDone);
        QVERIFY(reader.offer(QVideoFrame()));
        QVERIFY(inside.tryAcquire(1, 30000));
        QVERIFY(reader.busy());
        QVERIFY(!reader.offer(QVideoFrame()));
        QVERIFY(!reader.offer(QVideoFrame()));
        QCOMPARE(reader.dropped(), 2);
        release.release();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(reads.load(), 1);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().first().toString(), u"123"_s);
        release.release();
        QVERIFY(reader.offer(QVideoFrame()));
        QTRY_COMPARE(done.size(), 2);
        QCOMPARE(reads.load(), 2);
    }

    // A code held before the camera is one result; it is told again from 1.5 s after it was
    // last told, and another code at once.
    void aCodeOnceUntilItsTimeHasPassed()
    {
        qint64 now = 1000;
        QStringList seen{u"A"_s};
        FrameReader reader([&now] { return now; }, [&seen](QVideoFrame) { return seen; });
        QSignalSpy told(&reader, &FrameReader::codeRead);
        QSignalSpy done(&reader, &FrameReader::frameDone);
        const auto readAt = [&](qint64 at, QStringList codes) {
            now = at;
            seen = std::move(codes);
            const qsizetype before = done.size();
            QVERIFY(reader.offer(QVideoFrame()));
            QTRY_COMPARE(done.size(), before + 1);
        };
        readAt(1000, {u"A"_s});
        readAt(1100, {u"A"_s});
        readAt(2499, {u"A"_s, u"B"_s});
        readAt(2500, {u"A"_s, u"B"_s});
        readAt(3999, {u"B"_s});
        readAt(4000, {u"B"_s});
        QStringList codes;
        for (const QList<QVariant> &signal : std::as_const(told))
            codes.append(signal.first().toString());
        QCOMPARE(codes, (QStringList{u"A"_s, u"B"_s, u"A"_s, u"B"_s}));
    }

    // The application makes its camera at start: nothing of the media backend may be made
    // before a camera starts, and the packages a webcam needs are in the list the README's
    // commands install.
    void theCameraWaitsForTheScannerPage()
    {
        SystemCamera camera;
        QVERIFY(camera.findChildren<QObject *>().isEmpty());
        QFile list(sourcePath(u"scripts/packages.txt"_s));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QStringList packages = QString::fromUtf8(list.readAll()).split(u'\n');
        for (const QString &package : {u"gstreamer1.0-plugins-base"_s, u"gstreamer1.0-plugins-good"_s})
            QVERIFY2(packages.contains(package), qPrintable(package));
    }
};

LEDROVA_TEST_MAIN(TestBarcodeReading)
#include "tst_barcode_reading.moc"
