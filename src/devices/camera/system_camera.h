#pragma once

#include "devices/camera/camera_source.h"

#include <QMediaCaptureSession>

#include <memory>

class QCamera;

// The computer's cameras through Qt Multimedia.
class SystemCamera final : public CameraSource
{
    Q_OBJECT

public:
    explicit SystemCamera(QObject *parent = nullptr);
    ~SystemCamera() override;

    QList<CameraInfo> cameras() const override;
    bool start(const QString &cameraId, QVideoSink *sink) override;
    void stop() override;

private:
    QMediaCaptureSession m_session;
    std::unique_ptr<QCamera> m_camera;
};
