/*
 * Lists the computer's cameras and runs one of them into a video sink. start() first stops what
 * ran before, then picks a device and joins a new QCamera to the sink through a capture session
 * that is kept between starts. stop() undoes the joining and destroys the camera.
 */
#include "devices/camera/system_camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

Q_LOGGING_CATEGORY(lcSystemCamera, "ledrova.devices.camera")

SystemCamera::SystemCamera(QObject *parent) : CameraSource(parent) { }

SystemCamera::~SystemCamera()
{
    // Done while the session still exists: as a child object it is deleted later, by QObject's
    // destructor.
    stop();
}

QList<CameraInfo> SystemCamera::cameras() const
{
    QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    // Stable, so the cameras after the default keep the system's order.
    std::stable_partition(devices.begin(), devices.end(),
                          [](const QCameraDevice &device) { return device.isDefault(); });
    QList<CameraInfo> cameras;
    for (const QCameraDevice &device : devices)
        cameras.append({QString::fromUtf8(device.id()), device.description()});
    return cameras;
}

bool SystemCamera::start(const QString &cameraId, QVideoSink *sink)
{
    stop();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty() || !sink)
        return false;
    const auto chosen = std::find_if(devices.cbegin(), devices.cend(), [&cameraId](const QCameraDevice &device) {
        return QString::fromUtf8(device.id()) == cameraId;
    });
    // An id that matches no device falls back to the system's default, and if that is null to the
    // first device listed.
    const QCameraDevice device = chosen != devices.cend() ? *chosen : QMediaDevices::defaultVideoInput();
    m_camera = std::make_unique<QCamera>(device.isNull() ? devices.constFirst() : device);
    // Told on a later turn: the page stops the camera when told, never inside its own call.
    connect(
        m_camera.get(), &QCamera::errorOccurred, this,
        [this](QCamera::Error, const QString &text) {
            qCWarning(lcSystemCamera) << "SystemCamera: the camera failed:" << text;
            Q_EMIT failed();
        },
        Qt::QueuedConnection);
    if (!m_session)
        m_session = new QMediaCaptureSession(this);
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(sink);
    m_camera->start();
    return true;
}

void SystemCamera::stop()
{
    // Only start() makes a camera, and it makes the session too, so past this check m_session is
    // not null.
    if (!m_camera)
        return;
    m_camera->stop();
    // The session does not own the camera, so it lets go of it before the reset destroys it.
    m_session->setCamera(nullptr);
    m_session->setVideoSink(nullptr);
    m_camera.reset();
}
