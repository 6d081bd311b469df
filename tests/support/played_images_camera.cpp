/*
 * Plays a list of pictures as video: play() turns them into frames up front, start() sets the
 * timer going, and each tick hands one frame to the sink, looping at the end. stop() halts the
 * timer and drops the sink, and start() goes through it first, so a start that fails leaves
 * nothing playing.
 */
#include "played_images_camera.h"

#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstring>

PlayedImagesCamera::PlayedImagesCamera(QObject *parent) : CameraSource(parent)
{
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // play() with no pictures can empty the list while the timer runs; the modulo below would
        // then divide by zero.
        if (!m_sink || m_frames.isEmpty())
            return;
        m_sink->setVideoFrame(m_frames.at(m_next));
        m_next = (m_next + 1) % int(m_frames.size());
        ++m_sent;
    });
}

void PlayedImagesCamera::play(QList<QImage> images)
{
    m_frames.clear();
    for (const QImage &image : images)
        m_frames.append(frameOf(image));
    m_next = 0;
}

QList<CameraInfo> PlayedImagesCamera::cameras() const
{
    if (m_frames.isEmpty())
        return {};
    return {{QStringLiteral("played"), QStringLiteral("Played Images")}};
}

bool PlayedImagesCamera::start(const QString &cameraId, QVideoSink *sink)
{
    stop();
    if (m_frames.isEmpty() || !sink)
        return false;
    m_startedWith = cameraId;
    if (m_refused) {
        // Queued, so that failed() comes only after this call has returned true.
        QTimer::singleShot(0, this, &CameraSource::failed);
        return true;
    }
    m_sink = sink;
    m_timer.start();
    return true;
}

void PlayedImagesCamera::stop()
{
    m_timer.stop();
    m_sink = nullptr;
}

QVideoFrame PlayedImagesCamera::frameOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(argb.size(), QVideoFrameFormat::pixelFormatFromImageFormat(argb.format())));
    frame.map(QVideoFrame::WriteOnly);
    // Row by row, as a frame's lines may be padded beyond 4 bytes a pixel.
    for (int y = 0; y < argb.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), argb.constScanLine(y),
                    size_t(argb.width()) * 4);
    frame.unmap();
    return frame;
}
