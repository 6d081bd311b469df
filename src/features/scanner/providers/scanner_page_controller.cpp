/*
 * Runs the camera for a page until one code is read. start() goes ahead only with a usable camera,
 * a video sink and no code told yet; sink changes and the application's state call it and stop().
 * Frames flow from the sink to the reader, whose first code stops the camera and is passed on.
 * m_started makes repeated calls of either harmless.
 */
#include "features/scanner/providers/scanner_page_controller.h"

#include "core/providers/app_scope.h"
#include "core/storage/preferences.h"
#include "devices/camera/camera_source.h"
#include "devices/camera/frame_reader.h"
#include "features/scanner/scanner_module.h"

#include <QGuiApplication>

ScannerPageController::ScannerPageController(QObject *parent) : QmlScoped(parent), m_reader(new FrameReader(this))
{
    connect(m_reader, &FrameReader::codeRead, this, [this](const QString &code) {
        // One code per page: the page closes with it.
        if (m_told)
            return;
        // Set before anything else, so a further code is dropped and a return to the application
        // does not start the camera again.
        m_told = true;
        stop();
        Q_EMIT codeRead(code);
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            start();
        else
            stop();
    });
}

ScannerPageController::ScannerPageController(CameraSource *camera, Preferences &preferences, QObject *parent) :
    ScannerPageController(parent)
{
    use(camera, preferences);
}

void ScannerPageController::begin()
{
    use(scope().module<ScannerModule>().camera(), scope().preferences());
}

void ScannerPageController::use(CameraSource *camera, Preferences &preferences)
{
    m_camera = camera;
    m_preferences = &preferences;
    m_shown = m_camera && !m_camera->cameras().isEmpty();
    // A failure while running hides the camera, and start() refuses as long as it is hidden.
    if (m_camera)
        connect(m_camera, &CameraSource::failed, this, [this] {
            stop();
            setShown(false);
        });
}

ScannerPageController::~ScannerPageController()
{
    // The camera is not made here, so it has to be stopped explicitly when the page goes.
    stop();
}

void ScannerPageController::setVideoSink(QVideoSink *sink)
{
    if (sink == m_sink)
        return;
    // Stopped while m_sink is still the old sink, since stop() disconnects the reader from it.
    stop();
    m_sink = sink;
    Q_EMIT videoSinkChanged();
    start();
}

void ScannerPageController::start()
{
    if (m_started || !m_shown || !m_sink || m_told)
        return;
    const QString chosen = m_preferences->text(cameraKey);
    // Set before the camera starts, because stop() does nothing without it and a failed start must
    // undo the connection below.
    m_started = true;
    connect(m_sink, &QVideoSink::videoFrameChanged, m_reader, &FrameReader::offer);
    if (!m_camera->start(chosen, m_sink)) {
        stop();
        setShown(false);
    }
}

void ScannerPageController::stop()
{
    if (!m_started)
        return;
    // Cleared first, so a stop() reached again from the camera's own stopping returns at once.
    m_started = false;
    if (m_sink)
        disconnect(m_sink, &QVideoSink::videoFrameChanged, m_reader, &FrameReader::offer);
    if (m_camera)
        m_camera->stop();
}

void ScannerPageController::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT cameraShownChanged();
}
