#pragma once

#include "devices/camera/camera_source.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QVideoFrame>

// A camera for tests: none until given pictures, then one camera that plays them in turn,
// one frame every `frameMs`, into the sink it is started with.
class PlayedImagesCamera final : public CameraSource
{
    Q_OBJECT

public:
    static constexpr int frameMs = 30;

    explicit PlayedImagesCamera(QObject *parent = nullptr);

    // The pictures played from now on; none: no camera.
    void play(QList<QImage> images);
    // The next start fails at once, as a camera whose access is refused does.
    void refuseAccess() { m_refused = true; }
    // The frames sent so far.
    int framesSent() const { return m_sent; }
    bool running() const { return m_timer.isActive(); }
    QString startedWith() const { return m_startedWith; }

    QList<CameraInfo> cameras() const override;
    bool start(const QString &cameraId, QVideoSink *sink) override;
    void stop() override;

    // A picture as a camera's frame.
    static QVideoFrame frameOf(const QImage &image);

private:
    QList<QVideoFrame> m_frames;
    QTimer m_timer;
    QVideoSink *m_sink = nullptr;
    QString m_startedWith;
    int m_next = 0;
    int m_sent = 0;
    bool m_refused = false;
};
