#pragma once

#include "devices/camera/camera_source.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;

// The computer's cameras through Qt Multimedia. Nothing of the media backend is made until a
// camera starts: a capture session builds the backend's pipeline, which every start of the
// application would pay for, and complain of where the backend lacks its elements.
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
    // Made at the first start, as a child (so a test can see none is made before).
    QMediaCaptureSession *m_session = nullptr;
    std::unique_ptr<QCamera> m_camera;
};
