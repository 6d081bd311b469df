#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QPointer>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

class CameraSource;
class FrameReader;
class Preferences;

// The scanner page's camera: it shows the chosen camera (the first when none is chosen or
// the chosen one is gone) in the page's video output and reads its frames; the first code
// read is told (codeRead), for the page to hand back to its opener. Without a camera, or
// when the camera fails or its access is refused, `cameraShown` is false and the page says
// it cannot scan. The camera stops while the application is not active.
class ScannerPageController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // The page's video output's sink: the camera starts once it is given.
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(bool cameraShown READ cameraShown NOTIFY cameraShownChanged)

public:
    // The preference that holds the chosen camera's id.
    static inline const QString cameraKey = QStringLiteral("scanner_camera");

    // Made by QML: the camera and preferences of its engine's container, once QML begins it.
    explicit ScannerPageController(QObject *parent = nullptr);
    // `camera` null: none.
    ScannerPageController(CameraSource *camera, Preferences &preferences, QObject *parent = nullptr);
    ~ScannerPageController() override;

    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);
    bool cameraShown() const { return m_shown; }

Q_SIGNALS:
    void videoSinkChanged();
    void cameraShownChanged();
    void codeRead(const QString &code);

private:
    void begin() override;
    void use(CameraSource *camera, Preferences &preferences);
    void start();
    void stop();
    void setShown(bool shown);

    QPointer<CameraSource> m_camera;
    Preferences *m_preferences = nullptr;
    QPointer<QVideoSink> m_sink;
    FrameReader *m_reader;
    bool m_shown = false;
    bool m_started = false;
    bool m_told = false;
};
